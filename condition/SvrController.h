// The server controller of a program server package (the program ID followed by "S.DLL"): the
// package's export GetSvrController hands out one, the condition window runs the program through it
// in process and destroys it after use. Packages are built against this declaration: the order of
// the virtual operations is fixed (the window uses the third and the fourth).
#pragma once

#include <string>

#include "platform/Variant.h"

class TSvrController {
  public:
    virtual void Reserved1() {}                            // 1
    virtual void Reserved2() {}                            // 2
    virtual void GetResultText(std::u16string& text) = 0;  // 3: the result of the last run
    virtual void Run(const plat::Variant& arguments) = 0;  // 4: runs the program
    virtual ~TSvrController() = default;
};

extern "C" {
using TGetSvrControllerProc = TSvrController* (*)();
}
