// The recipients of a job's completion alert: environment entry 12 of the job request. The current
// edition sends the recipients text of the alert dialog -- empty or "N" for nobody, otherwise
//   <?xml ...?><Root><R1 ID=".." Name=".." Mob=".." Mail=".." Type="1" Msg="YNN"/>...</Root>
// with one element per recipient. The classic and Traditional editions send an alert kind instead,
// an integer from the window's two alert boxes: 1 nobody, 2 a message, 3 a B.B.CALL page, 4 both,
// each to the user who submitted the job.
#pragma once

#include "suite/common/DbText.h"

#include <string>
#include <vector>

#include "platform/Variant.h"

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

// The recipients of environment entry 12 of a job the user submitted: an alert kind when the entry
// is a number (the user, with the ways "YNN" message, "NYN" page or "YYN" both; nobody for 1), the
// recipients text otherwise. Raises EJobRefused for a kind outside 1 to 4 and as
// ParseAlertRecipients does. A recipients text that came as wide text becomes text of the code page
// (that of the job's company database).
std::vector<AlertRecipient> AlertRecipientsOf(const plat::Variant& entry, const std::string& user,
                                              unsigned codePage = kDatabaseCodePage);

}  // namespace suite
