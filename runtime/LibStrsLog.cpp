// LibStrs: the rotating alert logs.
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "runtime/AlertLogFile.h"
#include "runtime/CalendarDate.h"
#include "runtime/CorvaneRegistry.h"
#include "runtime/LibStrs.h"

namespace {

using calendar::Pad;

// The date part of the file name by rotation: "M" a month, "Y" a year, anything else a day.
std::string RotationStamp(const calendar::Ymd& today, const std::string& rotation) {
    if (rotation == "Y") return Pad(today.Year, 4);
    if (rotation == "M") return Pad(today.Year, 4) + Pad(today.Month, 2);
    return Pad(today.Year, 4) + Pad(today.Month, 2) + Pad(today.Day, 2);
}

// "YYYY/MM/DD hh:nn:ss:zzz".
std::string LineStamp(const calendar::Ymd& today, plat::TDateTime now) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    plat::DecodeTime(now, hour, minute, second, msec);
    return Pad(today.Year, 4) + "/" + Pad(today.Month, 2) + "/" + Pad(today.Day, 2) + " " + Pad(hour, 2) +
           ":" + Pad(minute, 2) + ":" + Pad(second, 2) + ":" + Pad(msec, 3);
}

}  // namespace

std::string GetLogBasePath() {
    std::string folder = ReadInstallFolder();
    if (!folder.empty()) return folder;
    try {
        return plat::ExtractFileDir(plat::Machine::Current().ApplicationFileName());
    } catch (...) {
        return {};
    }
}

bool WriteAlertLog(const std::string& logName, const std::string& msg, const std::string& rotation) {
    try {
        return WriteAlertLogIn(GetLogBasePath(), logName, msg, rotation);
    } catch (...) {
        return false;
    }
}

bool WriteAlertLogIn(const std::string& baseFolder, const std::string& logName, const std::string& msg,
                     const std::string& rotation) {
    try {
        const plat::TDateTime now = plat::Now();
        const auto today = calendar::Decode(now);
        if (!today) return false;
        // The base folder is taken as stored: one that ends in a backslash gives a doubled separator.
        const std::string folder = baseFolder + "\\Log";
        std::string file = folder + "\\Alert_" + logName + "_" + RotationStamp(*today, rotation);
        if (logName.find('.') == std::string::npos) file += ".log";
        return AppendLogLine(folder, file, "[" + LineStamp(*today, now) + "] " + msg);
    } catch (...) {
        return false;
    }
}
