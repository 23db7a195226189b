// The client profile the code-page tests install on their machine.
#pragma once

#include <string>

#include "RuntimeTestUtil.h"
#include "support/TempMachine.h"

namespace runtimetest {

// A client profile with the given screen code page on a machine of the given ANSI code page: the
// suite's key naming the client folder and its CorvaneC.ini; the conversion library is found on
// the machine's search path unless withLibrary is false.
inline void InstallClientProfile(testsupport::TempMachine& machine, const std::string& uiCodePage,
                                 unsigned acp, bool withLibrary = true) {
    machine.Machine().SetAnsiCodePage(acp);
    machine.WriteRegistry(CorvaneKey({{"ClientPath", "C:\\KRV\\Client\\"}}));
    machine.WriteFile("C:\\KRV\\Client\\CorvaneC.ini",
                      "[Server Information]\nComputerName=127.0.0.1\n[CodePage]\nUICodePage=" + uiCodePage +
                          "\nDBCodePage=936\n");
    if (withLibrary) machine.Machine().SetSearchPath({machine.Machine().WindowsPath(SUITE_BIN_DIR)});
}

}  // namespace runtimetest
