// Alert recipients of a job.
#include "suite/appserver/JobAlerts.h"

#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/XmlDom.h"
#include "suite/appserver/JobStore.h"
#include "suite/common/DbText.h"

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

std::vector<AlertRecipient> AlertRecipientsOf(const plat::Variant& entry, const std::string& user,
                                              unsigned codePage) {
    if (entry.Type() == plat::varOleStr) {
        // The XML document reads and answers text of the machine's ANSI code page; the recipients
        // are kept as text of the company's database.
        const unsigned ansi = plat::GetACP();
        std::vector<AlertRecipient> recipients = ParseAlertRecipients(DbText(entry, ansi));
        if (ansi != codePage)
            for (AlertRecipient& r : recipients)
                for (std::string* text : {&r.ID, &r.Name, &r.Kind, &r.Ways})
                    *text = plat::WideToMultiByte(codePage, plat::MultiByteToWide(ansi, *text));
        return recipients;
    }
    if (!entry.IsNumeric()) return ParseAlertRecipients(DbText(entry, codePage));
    const double kind = entry.AsDouble();
    // The message box and the B.B.CALL box of the older editions' alert group.
    static const char* const kWays[] = {"YNN", "NYN", "YYN"};
    if (kind == 1) return {};
    if (kind == 2 || kind == 3 || kind == 4)
        return {AlertRecipient{plat::Trim(user), plat::Trim(user), "1", kWays[static_cast<int>(kind) - 2]}};
    throw EJobRefused("提醒方式 "_pt + DbText(entry) + " 不是 1 到 4"_pt);
}

}  // namespace suite
