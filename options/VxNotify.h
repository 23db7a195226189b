// TfrmNotify: the recipient dialog of a job's completion alert. Its grid lists the people to alert
// -- recipient ID, name, mobile number, mail address, kind (system user or portal user) and the
// three ways of alerting them (message, short message, mail) -- found by ID through the lookup
// service (system users) or picked from the portal web service's user list (portal users).
//
// The recipients text is the dialog's input and result: empty, "N" (confirmed with nobody), or
//   <?xml version="1.0" encoding="GB2312"?><Root><R1 ID=".." Name=".." Mob=".." Mail=".." Type="1"
//   Msg="YNN"/>...</Root>
// one element per filled row, named "R" + the row's number; Mob, Mail and Type only when given.
#pragma once

#include <string>
#include <vector>

#include "runtime/VxForm.h"

namespace ui {
class TBitBtn;
class TStringAlignGrid;
}  // namespace ui
class TfrmBaseGene;

class TfrmNotify : public TVxForm {
    UI_CLASS(TfrmNotify, TVxForm)
  public:
    // The portal is in use when portalStartup is "Y" and portalAddress is not empty; the dialog
    // holds both before its OnCreate chooses the kind list.
    TfrmNotify(ui::TComponent* owner, const std::string& portalStartup, const std::string& portalAddress);

    ui::TStringAlignGrid* grReceive = nullptr;
    ui::TBitBtn* BitBtn1 = nullptr;
    ui::TBitBtn* BitBtn2 = nullptr;

    void FormCreate(ui::TObject* sender);
    void FormKeyDown(ui::TObject* sender, ui::Word& key, ui::TShiftState shift);
    void grReceiveEditButtonClick(ui::TObject* sender);
    void grReceiveKeyDown(ui::TObject* sender, ui::Word& key, ui::TShiftState shift);
    void grReceiveShowHintCell(ui::TObject* sender, int col, int row, std::string& hint);
    void BitBtn1Click(ui::TObject* sender);

    // Fills the grid from a recipients text; a text that is no XML leaves one empty row.
    void LoadRecipients(const std::string& text);
    // The recipients text of the grid ("N" when no row has a recipient).
    std::string RecipientsToXml();
    // Asks the portal web service for its users: the answer, or empty after telling the user why
    // there is none.
    std::string GetPortalUsers();

    bool PortalInUse() const;
    // The kind texts offered in column 4 (exactly one of them).
    const std::vector<std::string>& KindList() const { return kinds_; }
    // The recipients text of the last OK.
    const std::string& Result() const { return result_; }

  private:
    TfrmBaseGene* OptionWindow() const;
    // The lookup of the current cell (F2, the ellipsis button).
    void LookupRecipient();
    void LookupSystemUser();
    void LookupPortalUser();
    // Fills the current row with a recipient found by a lookup, of the kind in use.
    void TakeRecipient(const std::vector<std::string>& fields);
    // The kind text (system or portal user) whose first character is the stored kind.
    static std::string KindText(const std::string& type);

    std::string portalStartup_, portalAddress_;
    std::vector<std::string> kinds_;
    std::string result_;
};

// Runs the recipient dialog modally for the option window: the new recipients text on OK, the
// given one on Cancel.
std::string ChooseRecipients(TfrmBaseGene* owner, const std::string& recipients,
                             const std::string& portalStartup, const std::string& portalAddress);

// The recipients text put in when the completion alert is switched on with none: the user as a
// portal recipient alerted by message only.
std::string DefaultRecipients(const std::string& userID);

// Text made fit for an XML attribute value between double quotes.
std::string XmlAttributeValue(const std::string& text);
