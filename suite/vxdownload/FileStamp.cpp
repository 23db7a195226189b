// Comparing the server's stamp with the local file.
#include <cstdio>

#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "suite/vxdownload/Download.h"

namespace vxdownload {

std::optional<plat::TDateTime> ParseStamp(const std::string& stamp) {
    const std::string text = plat::Trim(stamp);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    char sep1 = 0, sep2 = 0;
    // Exactly five conversions are needed, with both separators the same and either "-" or "/";
    // "yyyy/mm-dd" is refused.
    if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d%n", &y, &sep1, &mo, &sep2, &d, &used) != 5 || sep1 != sep2 ||
        (sep1 != '-' && sep1 != '/'))
        return std::nullopt;
    std::string rest = text.substr(static_cast<size_t>(used));
    if (!rest.empty()) {
        int timeUsed = 0;
        // The time is optional leading blanks and then hh:nn:ss, and it must use up the whole
        // rest. Trailing text refuses the stamp, and an absent time means 00:00:00.
        if (std::sscanf(rest.c_str(), " %2d:%2d:%2d%n", &h, &mi, &s, &timeUsed) != 3 ||
            static_cast<size_t>(timeUsed) != rest.size())
            return std::nullopt;
    }
    plat::TDateTime date, time;
    // Impossible values such as month 13 or hour 25 are refused by the encoders.
    if (!plat::TryEncodeDate(y, mo, d, date) || !plat::TryEncodeTime(h, mi, s, 0, time)) return std::nullopt;
    return plat::TDateTime(date.Value + time.Value);
}

bool MustReplace(const std::string& serverStamp, const std::string& localFileName) {
    const auto local = plat::FileAge(localFileName);
    if (!local) return true;
    const auto server = ParseStamp(serverStamp);
    if (!server) return false;
    // The stamp has whole seconds; the file's time is cut to whole seconds before comparing.
    constexpr double kSecondsPerDay = 86400.0;
    // Values are in days: 0.5 days gives 43200 seconds. The 1e-6 keeps a product such as
    // 43199.9999999 from truncating to 43199.
    const auto seconds = [](double days) { return static_cast<std::int64_t>(days * kSecondsPerDay + 1e-6); };
    return seconds(local->Value) < seconds(server->Value);
}

}  // namespace vxdownload
