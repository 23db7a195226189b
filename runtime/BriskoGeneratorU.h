// BriskoGeneratorU: the report generator's alert log and the routine that writes an exception in full
// to it. Nothing here raises.
#pragma once

#include <exception>
#include <string>

// The registry value ClientPath of HKLM\Software\KRV\Corvane, else ServerPath, else the Windows
// temporary folder (when it fits in 255 characters), else "C:\Temp".
std::string GetGeneratorLogPath();
// Appends "[<short date> <long time>] msg" and CR LF to <base>\Log\Alert_BriskoGenerator_YYYYMMDD.log;
// false on any failure.
bool WriteGeneratorAlert(const std::string& msg);
// Writes a block describing e (nullptr when there is none) to the generator's log: a header naming
// where when it is not blank, the exception's records or message, and the programmer's message when
// it is not blank.
void LogGeneratorException(const std::exception* e, const std::string& where,
                           const std::string& programmerMessage);
