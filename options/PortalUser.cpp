/*
 * Shows a list of (ID, name) pairs in a two-column grid and returns the pair on the row that is
 * current when the dialog closes. ChoosePortalUser creates the dialog, fills it, runs it modally
 * and frees it, even when an exception escapes.
 */
#include "options/PortalUser.h"

#include <algorithm>

#include "platform/BuildEdition.h"
#include "ui/Buttons.h"
#include "ui/Grids.h"

UI_IMPLEMENT_CLASS(TfrmPortalUser)
void TfrmPortalUser::DefineClass(ui::TClassBuilder<TfrmPortalUser>& c) {
    c.Component("grUser", &Self::grUser);
    c.Component("BitBtn1", &Self::BitBtn1);
    c.Component("BitBtn2", &Self::BitBtn2);
    c.Method<&Self::FormCloseQuery>("FormCloseQuery");
}

void TfrmPortalUser::SetUsers(const std::vector<TPortalUserPair>& users) {
    // There is one header row plus one row per pair, and at least one data row. Row 1 is cleared
    // first, so an empty list shows a single blank row instead of stale text.
    grUser->SetRowCount(1 + std::max<int>(1, static_cast<int>(users.size())));
    grUser->SetCells(0, 1, std::string());
    grUser->SetCells(1, 1, std::string());
    for (size_t i = 0; i < users.size(); ++i) {
        grUser->SetCells(0, static_cast<int>(i) + 1, users[i].first);
        grUser->SetCells(1, static_cast<int>(i) + 1, users[i].second);
    }
}

void TfrmPortalUser::FormCloseQuery(ui::TObject*, bool&) {
    // This runs however the dialog closes, so it captures the row under any button.
    // ChoosePortalUser reads the result only on mrOk.
    chosen_ = {grUser->Cells(0, grUser->Row()), grUser->Cells(1, grUser->Row())};
}

bool ChoosePortalUser(ui::TComponent* owner, const std::vector<TPortalUserPair>& users,
                      TPortalUserPair& chosen) {
    // The pair is cleared first, so every false return and an OK on the blank row both leave it
    // empty.
    chosen = {};
    // Only the recipient dialog asks for portal users; the Traditional edition has neither.
    if constexpr (kBuildEdition == beTraditional) return false;
    auto* dialog = ui::Create<TfrmPortalUser>(owner);
    bool ok = false;
    try {
        dialog->SetUsers(users);
        ok = dialog->ShowModal() == ui::mrOk;
        if (ok) chosen = dialog->Chosen();
    } catch (...) {
        dialog->Free();
        throw;
    }
    dialog->Free();
    return ok;
}
