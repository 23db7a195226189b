// TTranslator: the code-page library Vxlanguage.dll, loaded by name, and its two conversions. The
// library's exports take one zero-terminated text and return the converted text, which stays valid
// until the library's next call on the thread; it is copied at once.
#pragma once

#include <string>

#include "platform/Library.h"

class TTranslator {
  public:
    // Loads the library; raises "Load Library Vxlanguage.dll Error!" when it cannot be loaded and
    // "Get Library Procedure Address Error!" when it lacks either conversion.
    TTranslator();
    ~TTranslator();
    TTranslator(const TTranslator&) = delete;
    TTranslator& operator=(const TTranslator&) = delete;

    // The input unchanged when the library lacks the entry point.
    std::string GBToBig5(const std::string& s) const;
    std::string Big5ToGB(const std::string& s) const;

  private:
    using TConvertProc = const char* (*)(const char*);

    plat::HMODULE library_ = 0;
    TConvertProc gbToBig5_ = nullptr;
    TConvertProc big5ToGB_ = nullptr;
    void* getBig5Data_ = nullptr;
    void* getGBData_ = nullptr;
    void* saveOrder_ = nullptr;
};
