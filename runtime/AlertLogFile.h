// The one line an alert-log writer appends to its file.
#pragma once

#include <string>

// Creates folder (with its parents) when missing and appends line and CR LF to file; false when
// either fails. Never raises.
bool AppendLogLine(const std::string& folder, const std::string& file, const std::string& line);
