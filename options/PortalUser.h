// TfrmPortalUser: the pick list of the portal's users (number and name), one row chosen by the
// user. ChoosePortalUser runs it modally.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "options/VxDialogCF.h"

namespace ui {
class TBitBtn;
class TStringGrid;
}  // namespace ui

using TPortalUserPair = std::pair<std::string, std::string>;  // ID, name

class TfrmPortalUser : public TfrmVxDialog {
    UI_CLASS(TfrmPortalUser, TfrmVxDialog)
  public:
    explicit TfrmPortalUser(ui::TComponent* owner) : TfrmVxDialog(owner) {}

    ui::TStringGrid* grUser = nullptr;
    ui::TBitBtn* BitBtn1 = nullptr;
    ui::TBitBtn* BitBtn2 = nullptr;

    // One row per pair under the header (one empty row for none).
    void SetUsers(const std::vector<TPortalUserPair>& users);
    // Closing by either button collects the current row's ID and name.
    void FormCloseQuery(ui::TObject* sender, bool& canClose);
    const TPortalUserPair& Chosen() const { return chosen_; }

  private:
    TPortalUserPair chosen_;
};

// Shows the pairs in the pick list owned by owner; true with the chosen pair on OK, false with an
// empty pair otherwise.
bool ChoosePortalUser(ui::TComponent* owner, const std::vector<TPortalUserPair>& users,
                      TPortalUserPair& chosen);
