// The one line an alert-log writer appends to its file.
#pragma once

#include <string>

// Creates folder (with its parents) when missing and appends line and CR LF to file; false when
// either fails. Never raises.
bool AppendLogLine(const std::string& folder, const std::string& file, const std::string& line);
// WriteAlertLog with the base folder given instead of looked up.
bool WriteAlertLogIn(const std::string& baseFolder, const std::string& logName, const std::string& msg,
                     const std::string& rotation);
