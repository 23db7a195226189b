// TfrmUserDefOpt: the save dialog of user-defined conditions (Traditional edition). It offers
// "[新增]" (a new code) and the codes the window lists; choosing a listed code overwrites that
// condition under a new name. The shared box is open to super users only. Its result is empty
// (Cancel) or [code, name, shared flag].
#pragma once

#include <string>
#include <vector>

#include "runtime/VxForm.h"

namespace ui {
class TBitBtn;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
}  // namespace ui
class TBitCheckBox;

// A listed condition as the dialog offers it.
struct TUserDefEntry {
    std::string Code;
    std::string Name;
};

class TfrmUserDefOpt : public TVxForm {
    UI_CLASS(TfrmUserDefOpt, TVxForm)
  public:
    // rightsGroup: the user's rights group; entries: the codes and names the window lists.
    TfrmUserDefOpt(ui::TComponent* owner, std::string rightsGroup, std::vector<TUserDefEntry> entries);
    ~TfrmUserDefOpt() override;

    // ---- components of the stored layout (UserDefOptCF.dfm) ----
    ui::TLabel* UserLbl01 = nullptr;
    ui::TComboBox* UserCbo01 = nullptr;
    ui::TGroupBox* UserGrp01 = nullptr;
    ui::TLabel* UserLbl02 = nullptr;
    ui::TEdit* Usered01 = nullptr;
    ui::TLabel* UserLbl03 = nullptr;
    ui::TEdit* Usered02 = nullptr;
    TBitCheckBox* UserChk01 = nullptr;
    ui::TBitBtn* UserbtnOk = nullptr;
    ui::TBitBtn* UserbtnCancel = nullptr;

    // ---- handlers of the stored layout ----
    void FormCreate(ui::TObject* sender);
    void FormShow(ui::TObject* sender);
    void UserCbo01Change(ui::TObject* sender);
    void UserbtnOkClick(ui::TObject* sender);
    void UserbtnCancelClick(ui::TObject* sender);

    // The result of OK: [code, name, "Y"/"N"]; Unassigned until then.
    plat::Variant Result;

  private:
    std::string rightsGroup_;
    std::vector<TUserDefEntry> entries_;
};

// Shows the dialog modally; Unassigned when it was cancelled.
plat::Variant ShowUserDefDialog(ui::TComponent* owner, const std::string& rightsGroup,
                                const std::vector<TUserDefEntry>& entries);
