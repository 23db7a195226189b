/*
 * Edits the alert recipients of an option window in a grid. A recipient list is XML text: one
 * element per row under Root, with ID, Name, Mob, Mail and Type attributes and a three-character
 * Y/N Msg. ChooseRecipients loads that text with LoadRecipients, shows the dialog modally and, on
 * OK, returns what BitBtn1Click built with RecipientsToXml. Pressing F2 or the edit button in an
 * ID cell fills the current row, either from the portal web service through the TfrmPortalUser
 * pick list or from the owning window's lookup. Lookups need the owner to be a TfrmBaseGene.
 */
#include "options/VxNotify.h"

#include <algorithm>
#include <exception>

#include "condition/BaseGene.h"
#include "options/PortalUser.h"
#include "platform/BuildEdition.h"
#include "platform/Markup.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/CallWebServiceU.h"
#include "ui/Aligrid.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/Windows.h"

using namespace plat::literals;

namespace {

// The grid's columns.
constexpr int kColID = 0, kColName = 1, kColMobile = 2, kColMail = 3, kColKind = 4, kColMessage = 5;
// Columns kColMessage to 7 are three check-box columns holding "Y" or "N". Their order matches the
// three characters of the Msg attribute.
constexpr int kColCount = 8;

// The first character of a kind text is what is stored as a recipient's Type, and KindText matches
// on it.
const std::string& SystemUserKind() {
    return "1.系统用户"_pt;
}

const std::string& PortalUserKind() {
    return "5.Portal用户"_pt;
}

// The header texts: language texts of TfrmNotify, "Cells" + column + "0".
std::vector<std::string> HeaderDefaults() {
    // There is one default per column, in column order. Each is used when no language text exists
    // for that header.
    return {"收件人"_pt, "姓名"_pt, "手机号码"_pt, "邮箱地址"_pt, "类型"_pt, "消息"_pt, "短信"_pt, "邮件"_pt};
}

// This is the prolog of every stored recipient list, and also the start of the empty document that
// RecipientsToXml fills.
const char* const kRecipientsHead = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
const char* const kPortalMethod = "PORTAL.getAllUser";
const char* const kPortalError = "Call portal webservice error! ";

// The portal's locale for a system code page.
std::string PortalLocale(const std::string& sysCodePage) {
    if (sysCodePage == "936") return "zh_CN";
    if (sysCodePage == "950") return "zh_TW";
    return "ch_US";
}

}  // namespace

// Markup characters are escaped, so a value containing a quote, "<" or "&" keeps its text inside
// an attribute.
std::string XmlAttributeValue(const std::string& text) {
    return plat::MarkupEscaped(text, plat::TMarkupKind::Xml);
}

// This builds a list with a single Type 5 recipient for the given user, with an empty name and
// only the first Msg flag set.
std::string DefaultRecipients(const std::string& userID) {
    return std::string(kRecipientsHead) + "<Root><R1 ID=\"" + XmlAttributeValue(userID) +
           "\" Name=\"\" Type=\"5\" Msg=\"YNN\"/></Root>";
}

// ---- TfrmNotify ----

UI_IMPLEMENT_CLASS(TfrmNotify)
void TfrmNotify::DefineClass(ui::TClassBuilder<TfrmNotify>& c) {
    c.Component("grReceive", &Self::grReceive);
    c.Component("BitBtn1", &Self::BitBtn1);
    c.Component("BitBtn2", &Self::BitBtn2);
    c.Method<&Self::FormCreate>("FormCreate");
    c.Method<&Self::FormKeyDown>("FormKeyDown");
    c.Method<&Self::grReceiveEditButtonClick>("grReceiveEditButtonClick");
    c.Method<&Self::grReceiveKeyDown>("grReceiveKeyDown");
    c.Method<&Self::grReceiveShowHintCell>("grReceiveShowHintCell");
    c.Method<&Self::BitBtn1Click>("BitBtn1Click");
}

TfrmNotify::TfrmNotify(ui::TComponent* owner, const std::string& portalStartup,
                       const std::string& portalAddress)
    : TVxForm(owner), portalStartup_(portalStartup), portalAddress_(portalAddress) {}

// Returns null when the owner is not a TfrmBaseGene. Callers then skip the system lookup and send
// an empty user and company to the portal.
TfrmBaseGene* TfrmNotify::OptionWindow() const {
    return dynamic_cast<TfrmBaseGene*>(Owner());
}

// The startup flag must be exactly "Y", and there must be an address to call.
bool TfrmNotify::PortalInUse() const {
    return portalStartup_ == "Y" && !portalAddress_.empty();
}

// Only the first character of the type is compared. An empty type, or one matching neither kind,
// gives an empty kind cell.
std::string TfrmNotify::KindText(const std::string& type) {
    for (const std::string* kind : {&SystemUserKind(), &PortalUserKind()})
        if (!type.empty() && kind->front() == type.front()) return *kind;
    return {};
}

void TfrmNotify::FormCreate(ui::TObject* sender) {
    TVxForm::FormCreate(sender);
    // The pick list offers just one kind, portal users or system users. TakeRecipient stamps that
    // same kind on each looked-up row.
    kinds_ = {PortalInUse() ? PortalUserKind() : SystemUserKind()};
    grReceive->SetColEditStyle(kColID, ui::esEllipsis);
    grReceive->SetColEditStyle(kColKind, ui::esPickList);
    grReceive->PickList(kColKind)->Clear();
    for (const std::string& kind : kinds_)
        grReceive->PickList(kColKind)->Add(kind);
    for (int col = kColMessage; col < kColCount; ++col) {
        grReceive->SetColEditStyle(col, ui::esCheckBox);
        grReceive->SetCheckValues(col, "Y", "N");
    }
    TranslateWindow();
    // Header texts are set after TranslateWindow, with language texts keyed "Cells" plus the
    // column number plus "0", for example "Cells40" for the kind column.
    const std::vector<std::string> headers = HeaderDefaults();
    for (int col = 0; col < kColCount; ++col) {
        std::string text;
        GetLangMessage("TfrmNotify", "Cells" + std::to_string(col) + "0", text, true,
                       headers[static_cast<size_t>(col)]);
        grReceive->SetCells(col, 0, text);
    }
}

void TfrmNotify::LoadRecipients(const std::string& text) {
    const auto doc = LoadXmlText(text);
    // The grid is first reduced to one blank data row. If the text has no root element, that blank
    // row is all that remains.
    grReceive->SetRowCount(2);
    for (int col = 0; col < kColCount; ++col)
        grReceive->SetCells(col, 1, std::string());
    const TXmlNode root = doc->DocumentElement();
    // Every recipient element, in the order stored, one row each: a text whose rows were not
    // numbered 1..n (empty rows between) keeps all its recipients.
    const std::vector<TXmlNode> recipients = root ? root.SelectNodes("*") : std::vector<TXmlNode>{};
    // For example, three recipient elements give four rows, the header plus three. None gives two.
    grReceive->SetRowCount(1 + std::max<int>(1, static_cast<int>(recipients.size())));
    for (size_t i = 0; i < recipients.size(); ++i) {
        const TXmlNode& e = recipients[i];
        const int row = static_cast<int>(i) + 1;
        const std::pair<const char*, int> fields[] = {
            {"ID", kColID}, {"Name", kColName}, {"Mob", kColMobile}, {"Mail", kColMail}};
        for (const auto& [name, col] : fields)
            if (e.HasAttribute(name)) grReceive->SetCells(col, row, e.GetAttribute(name));
        if (e.HasAttribute("Type")) grReceive->SetCells(kColKind, row, KindText(e.GetAttribute("Type")));
        const std::string msg = e.GetAttribute("Msg");
        // Only the first three Msg characters are read, and only "Y" sets a cell. For example,
        // "YNY" checks the first and third check-box columns, and a missing Msg checks none.
        for (int k = 0; k < 3; ++k)
            if (static_cast<size_t>(k) < msg.size() && msg[static_cast<size_t>(k)] == 'Y')
                grReceive->SetCells(kColMessage + k, row, "Y");
    }
    grReceive->FocusCell(kColID, 1);
}

std::string TfrmNotify::RecipientsToXml() {
    const auto doc = LoadXmlText(std::string(kRecipientsHead) + "<Root/>");
    TXmlNode root = doc->DocumentElement();
    bool added = false;
    // Rows with an empty ID are skipped. Elements are named after their grid row, so skipped rows
    // leave gaps such as R1, R3. LoadRecipients reads every child element for this reason.
    for (int row = 1; row < grReceive->RowCount(); ++row) {
        if (grReceive->Cells(kColID, row).empty()) continue;
        TXmlNode e = root.AppendElement("R" + std::to_string(row));
        e.SetAttribute("ID", grReceive->Cells(kColID, row));
        e.SetAttribute("Name", grReceive->Cells(kColName, row));
        if (!grReceive->Cells(kColMobile, row).empty())
            e.SetAttribute("Mob", grReceive->Cells(kColMobile, row));
        if (!grReceive->Cells(kColMail, row).empty()) e.SetAttribute("Mail", grReceive->Cells(kColMail, row));
        if (!grReceive->Cells(kColKind, row).empty())
            e.SetAttribute("Type", grReceive->Cells(kColKind, row).substr(0, 1));
        std::string msg;
        for (int col = kColMessage; col < kColCount; ++col)
            msg += grReceive->Cells(col, row) == "Y" ? "Y" : "N";
        e.SetAttribute("Msg", msg);
        added = true;
    }
    // Returns "N" when no row has an ID, rather than an empty Root.
    return added ? std::string(kRecipientsHead) + root.Xml() : std::string("N");
}

std::string TfrmNotify::GetPortalUsers() {
    // An empty result means there is nothing to list. LookupPortalUser then stops without showing
    // the pick list.
    if (portalAddress_.empty()) return {};
    const TfrmBaseGene* window = OptionWindow();
    const std::string user = window ? window->UserID : std::string();
    const std::string company = window ? window->CompanyID : std::string();
    // The values are escaped: an ID with a quote, "<" or "&" stays the text it is.
    const std::string request =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request>   <Access>     "
        "<Authentication user=\"" +
        XmlAttributeValue(user) + "\" password=\"\"/> " +
        "    <Connection application=\"TAVRO\" source=\"\"/> " + "    <Organization name=\"" +
        XmlAttributeValue(company) + "\"/> " + "    <Locale language=\"" + PortalLocale(SysCodePage()) +
        "\"/> " + "  </Access> " + "  <RequestContent/> " + "</Request>";
    std::string answer;
    try {
        answer = CallWebService(portalAddress_, kPortalMethod, request);
    } catch (const std::exception& e) {
        ui::ShowMessage(std::string(kPortalError) + e.what() + "\n\r" + "Result:" + answer);
        return {};
    }
    if (answer.empty()) return {};
    const auto doc = LoadNormalizedXml(answer);
    const std::string code = GetXmlAttribute(doc->SelectSingleNode("//Status[@code]"), "code");
    // The answer is accepted only when a Status element's code attribute is "0". Any other code,
    // or a missing one, shows the Description and returns nothing.
    if (code != "0") {
        ui::ShowMessage(std::string(kPortalError) + "\n\r" +
                        GetXmlAttribute(doc->SelectSingleNode("//Status[@Description]"), "Description"));
        return {};
    }
    // The whole answer text is returned, and LookupPortalUser parses it again to read the Record
    // elements.
    return answer;
}

// Fields go into columns 0 onward in order: ID, name, then the mobile and mail when given. The row
// also gets the single kind and a checked first flag.
void TfrmNotify::TakeRecipient(const std::vector<std::string>& fields) {
    const int row = grReceive->Row();
    for (size_t i = 0; i < fields.size(); ++i)
        grReceive->SetCells(static_cast<int>(i), row, fields[i]);
    grReceive->SetCells(kColKind, row, kinds_.front());
    grReceive->SetCells(kColMessage, row, "Y");
}

void TfrmNotify::LookupSystemUser() {
    TfrmBaseGene* window = OptionWindow();
    if (!window) return;
    plat::Variant answer;
    window->FetchLookupData("KRVMA", "04", plat::Variant(""), false, "", answer);
    // An answer that is not an array, or is an empty array, leaves the row unchanged.
    if (!plat::VarIsArray(answer) || plat::VarArrayHighBound(answer, 1) < plat::VarArrayLowBound(answer, 1))
        return;
    const plat::Variant row = answer[plat::VarArrayLowBound(answer, 1)];
    if (!plat::VarIsArray(row)) return;
    std::vector<std::string> fields;
    const int low = plat::VarArrayLowBound(row, 1), high = plat::VarArrayHighBound(row, 1);
    // Only the first row of the answer is used, and at most its first four values, which fill ID,
    // name, mobile and mail.
    for (int i = low; i <= high && fields.size() < 4; ++i)
        fields.push_back(plat::VarToStr(row[i]));
    TakeRecipient(fields);
}

void TfrmNotify::LookupPortalUser() {
    const std::string answer = GetPortalUsers();
    if (answer.empty()) return;
    const auto doc = LoadNormalizedXml(answer);
    std::vector<TPortalUserPair> users;
    // Each Record gives one pair from the value attributes of its Field elements named Id and
    // Name. A missing field gives an empty text.
    for (const TXmlNode& record : doc->SelectNodes("//Record"))
        users.emplace_back(GetXmlAttribute(record.SelectSingleNode("Field[@name='Id']"), "value"),
                           GetXmlAttribute(record.SelectSingleNode("Field[@name='Name']"), "value"));
    TPortalUserPair chosen;
    // OK on an empty list chooses nobody.
    if (!ChoosePortalUser(this, users, chosen) || chosen.first.empty()) return;
    TakeRecipient({chosen.first, chosen.second});
}

void TfrmNotify::LookupRecipient() {
    // The lookup runs only while an ID cell below the fixed rows is being edited. F2 anywhere else
    // does nothing.
    if (!grReceive->EditorMode() || grReceive->Col() != kColID || grReceive->Row() < grReceive->FixedRows())
        return;
    if (PortalInUse())
        LookupPortalUser();
    else
        LookupSystemUser();
}

void TfrmNotify::FormKeyDown(ui::TObject*, ui::Word& key, ui::TShiftState) {
    if (key == ui::VK_F2) LookupRecipient();
}

void TfrmNotify::grReceiveEditButtonClick(ui::TObject*) {
    LookupRecipient();
}

void TfrmNotify::grReceiveKeyDown(ui::TObject*, ui::Word& key, ui::TShiftState shift) {
    // Pressing Down alone on the last row adds a new blank row.
    if (key == ui::VK_DOWN && shift.Empty() && grReceive->Row() == grReceive->RowCount() - 1) {
        grReceive->AppendRow();  // the grid then moves to it
    } else if (key == ui::VK_DELETE && shift.Contains(ui::ssCtrl)) {
        grReceive->DeleteRow(grReceive->Row());
        // Clearing the key stops the grid from also acting on Ctrl+Delete.
        key = 0;
    }
}

void TfrmNotify::grReceiveShowHintCell(ui::TObject*, int col, int row, std::string& hint) {
    if (col == kColID && row >= grReceive->FixedRows()) hint = "[F2]系统用户开窗"_pt;
}

void TfrmNotify::BitBtn1Click(ui::TObject*) {
    // The text is built before the modal result is set, so Result() holds it whenever ShowModal
    // returns mrOk.
    result_ = RecipientsToXml();
    SetModalResult(ui::mrOk);
}

std::string ChooseRecipients(TfrmBaseGene* owner, const std::string& recipients,
                             const std::string& portalStartup, const std::string& portalAddress) {
    // The Traditional edition alerts by kind, not by recipients, and its library holds no definition
    // of this dialog: the recipients stay as they are.
    if constexpr (kBuildEdition == beTraditional) return recipients;
    auto* dialog = ui::Create<TfrmNotify>(owner, portalStartup, portalAddress);
    // The incoming text is returned unchanged when the dialog is cancelled. On an exception the
    // dialog is freed and the exception passed on.
    std::string result = recipients;
    try {
        dialog->LoadRecipients(recipients);
        if (dialog->ShowModal() == ui::mrOk) result = dialog->Result();
    } catch (...) {
        dialog->Free();
        throw;
    }
    dialog->Free();
    return result;
}
