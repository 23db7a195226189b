// The recipients of a job's completion alert: environment entry 12 of the job request, the
// recipients text of the alert dialog -- empty or "N" for nobody, otherwise
//   <?xml ...?><Root><R1 ID=".." Name=".." Mob=".." Mail=".." Type="1" Msg="YNN"/>...</Root>
// with one element per recipient.
#pragma once

#include <string>
#include <vector>

namespace suite {

struct AlertRecipient {
    std::string ID;
    std::string Name;
    std::string Kind;  // Type: "1" system user, "5" portal user
    std::string Ways;  // Msg: message, short message, mail, "Y"/"N" each
};

// The recipients of a recipients text, in stored order; elements without an ID are skipped. Raises
// EJobRefused for a text that is neither empty, "N" nor XML.
std::vector<AlertRecipient> ParseAlertRecipients(const std::string& text);

}  // namespace suite
