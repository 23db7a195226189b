// The account-tree window "CodeWinC.Class1": ShowTree shows the company's accounts in a modal
// window (TfrmCodeWin) and answers the account the user chose.
//
//   ShowTree(["ACTMA", companyID, dbName, currentText, ["ACTMA", mode, [value]], userID]) -> text
//
// mode "01" lists the last-level accounts (value: an empty text), "64" the accounts down to the
// level given as a number (AccountTree.h). The window starts on the account of currentText. OK (or a
// double-click) answers the chosen account number; Cancel, or OK without a choice, answers
// currentText as it was given. A malformed argument, an unknown database or one that is not the
// company's raises EOleException before any window is shown.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/Dispatch.h"
#include "suite/codewin/AccountTree.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/StdCtrls.h"

namespace suite {

inline constexpr const char* kCodeWinProgID = "CodeWinC.Class1";

// The window: the accounts in a report list view (number, name indented by level, level), OK and
// Cancel.
class TfrmCodeWin : public ui::TForm {
    UI_CLASS(TfrmCodeWin, ui::TForm)
  public:
    explicit TfrmCodeWin(ui::TComponent* owner);

    void Load(const std::vector<AccountNode>& accounts, const std::string& current);
    // The chosen account number; empty when none is chosen.
    std::string ChosenAccount() const;

    ui::TListView* lvAccounts = nullptr;
    ui::TButton* btnOk = nullptr;
    ui::TButton* btnCancel = nullptr;

  private:
    void lvAccountsDblClick(ui::TObject* sender);
};

class CodeWin : public plat::AutoObject<CodeWin> {
  public:
    explicit CodeWin(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}
    static void DefineDispatch(plat::DispatchTable<CodeWin>& t);
    std::string DispatchClassName() const override { return kCodeWinProgID; }

    plat::Variant ShowTree(plat::DispArgs& a);

  private:
    std::filesystem::path dataFolder_;
};

}  // namespace suite
