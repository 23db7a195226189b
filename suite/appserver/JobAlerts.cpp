// Alert recipients of a job.
#include "suite/appserver/JobAlerts.h"

#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/XmlDom.h"
#include "suite/appserver/JobStore.h"

namespace suite {

using namespace plat::literals;

std::vector<AlertRecipient> ParseAlertRecipients(const std::string& text) {
    std::vector<AlertRecipient> recipients;
    const std::string trimmed = plat::Trim(text);
    if (trimmed.empty() || trimmed == "N") return recipients;
    TXmlDocument doc;
    if (!doc.LoadXML(trimmed)) throw EJobRefused("通知对象不是 XML: "_pt + doc.ParseErrorReason());
    const TXmlNode root = doc.DocumentElement();
    if (!root) throw EJobRefused("通知对象没有根元素!"_pt);
    for (const TXmlNode& e : root.SelectNodes("*")) {
        AlertRecipient r{e.GetAttribute("ID"), e.GetAttribute("Name"), e.GetAttribute("Type"),
                         e.GetAttribute("Msg")};
        if (!plat::Trim(r.ID).empty()) recipients.push_back(std::move(r));
    }
    return recipients;
}

}  // namespace suite
