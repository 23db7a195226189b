// TfrmUserDefOpt: the save dialog of user-defined conditions.
#include "condition/UserDefOptCF.h"

#include "controls/BtChkBox.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/Graphics.h"
#include "ui/StdCtrls.h"

using namespace plat::literals;

namespace {

// The colour of a field that must be filled.
constexpr ui::TColor kRequiredColor = static_cast<ui::TColor>(0x00AFFFFF);
// The rights group of super users.
constexpr const char* kSuperUserGroup = "000000";

}  // namespace

UI_IMPLEMENT_CLASS(TfrmUserDefOpt)
void TfrmUserDefOpt::DefineClass(ui::TClassBuilder<TfrmUserDefOpt>& c) {
    c.Component("UserLbl01", &Self::UserLbl01);
    c.Component("UserCbo01", &Self::UserCbo01);
    c.Component("UserGrp01", &Self::UserGrp01);
    c.Component("UserLbl02", &Self::UserLbl02);
    c.Component("Usered01", &Self::Usered01);
    c.Component("UserLbl03", &Self::UserLbl03);
    c.Component("Usered02", &Self::Usered02);
    c.Component("UserChk01", &Self::UserChk01);
    c.Component("UserbtnOk", &Self::UserbtnOk);
    c.Component("UserbtnCancel", &Self::UserbtnCancel);
    c.Method<&Self::FormCreate>("FormCreate");
    c.Method<&Self::FormShow>("FormShow");
    c.Method<&Self::UserCbo01Change>("UserCbo01Change");
    c.Method<&Self::UserbtnOkClick>("UserbtnOkClick");
    c.Method<&Self::UserbtnCancelClick>("UserbtnCancelClick");
}

TfrmUserDefOpt::TfrmUserDefOpt(ui::TComponent* owner, std::string rightsGroup,
                               std::vector<TUserDefEntry> entries)
    : TVxForm(owner), rightsGroup_(std::move(rightsGroup)), entries_(std::move(entries)) {}

TfrmUserDefOpt::~TfrmUserDefOpt() = default;

void TfrmUserDefOpt::FormCreate(ui::TObject* sender) {
    // The base FormCreate runs first; after it, both edits are coloured as required fields.
    TVxForm::FormCreate(sender);
    Usered01->SetColor(kRequiredColor);
    Usered02->SetColor(kRequiredColor);
}

void TfrmUserDefOpt::FormShow(ui::TObject*) {
    ui::TStrings* items = UserCbo01->Items();
    items->Clear();
    // Item 0 is the new-code entry, so item i (i ≥ 1) stands for entries_[i-1].
    items->Add("[新增]"_pt);
    for (const TUserDefEntry& entry : entries_)
        items->Add(entry.Code);
    UserCbo01->SetItemIndex(0);
    // The shared box is enabled only when the rights group equals the super-user group exactly.
    UserChk01->SetEnabled(rightsGroup_ == kSuperUserGroup);
    // With no listed codes, focus goes straight to the code field.
    if (entries_.empty() && Usered01->CanFocus()) Usered01->SetFocus();
}

void TfrmUserDefOpt::UserCbo01Change(ui::TObject*) {
    const int index = UserCbo01->ItemIndex();
    // Index 0 (new), -1 (nothing chosen) or an index past the list clears both fields and opens
    // the code for typing; choosing the third item, index 2, loads entries_[1].
    if (index <= 0 || index > static_cast<int>(entries_.size())) {
        Usered01->SetText("");
        Usered02->SetText("");
        Usered01->SetEnabled(true);
        if (Usered01->CanFocus()) Usered01->SetFocus();
        return;
    }
    const TUserDefEntry& entry = entries_[static_cast<size_t>(index - 1)];
    // The code of a listed condition is locked; only its name can be edited.
    Usered01->SetEnabled(false);
    Usered01->SetText(entry.Code);
    Usered02->SetText(entry.Name);
    if (Usered02->CanFocus()) Usered02->SetFocus();
}

void TfrmUserDefOpt::UserbtnOkClick(ui::TObject*) {
    // Text that is only whitespace counts as empty; the dialog stays open and focus moves to the
    // field.
    if (plat::Trim(Usered01->Text()).empty()) {
        ui::MessageDlg("[自訂代號] 欄位不可空白 !"_pt, ui::mtError, {ui::mbOK}, 0);
        if (Usered01->CanFocus()) Usered01->SetFocus();
        return;
    }
    if (plat::Trim(Usered02->Text()).empty()) {
        ui::MessageDlg("[自訂名稱] 欄位不可空白 !"_pt, ui::mtError, {ui::mbOK}, 0);
        if (Usered02->CanFocus()) Usered02->SetFocus();
        return;
    }
    // The texts are stored untrimmed.
    Result = plat::VarArrayOf({plat::Variant(Usered01->Text()), plat::Variant(Usered02->Text()),
                               plat::Variant(std::string(UserChk01->Checked() ? "Y" : "N"))});
    SetModalResult(ui::mrOk);
}

void TfrmUserDefOpt::UserbtnCancelClick(ui::TObject*) {
    Result = plat::Variant();
    SetModalResult(ui::mrCancel);
}

plat::Variant ShowUserDefDialog(ui::TComponent* owner, const std::string& rightsGroup,
                                const std::vector<TUserDefEntry>& entries) {
    auto* dialog = ui::Create<TfrmUserDefOpt>(owner, rightsGroup, entries);
    plat::Variant result;
    try {
        // Result is read before Free; a cancelled or closed dialog leaves result Unassigned.
        if (dialog->ShowModal() == ui::mrOk) result = dialog->Result;
    } catch (...) {
        // The dialog is freed on both paths; on an exception it is freed and the exception is
        // rethrown.
        dialog->Free();
        throw;
    }
    dialog->Free();
    return result;
}
