// TfrmBaseOpt: the control list of the condition schemes. A scheme keeps the values of the
// condition pages' controls; the system-options page and the periodic page are not part of it.
#include <algorithm>
#include <string>
#include <vector>

#include "condition/GeneConditionCF.h"
#include "controls/BtChkBox.h"
#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "controls/VxRadioButton.h"
#include "controls/VxRadioGroup.h"
#include "options/BaseOpt.h"
#include "platform/SysUtils.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

namespace {

// The property a scheme keeps of a control, by the first class that matches; empty for a control
// whose value is not kept (a memo, or a control of any other kind).
std::string SchemeSuffix(const ui::TControl* control) {
    if (dynamic_cast<const ui::TCustomMemo*>(control)) return {};
    if (dynamic_cast<const ui::TCustomEdit*>(control)) return ".text";
    if (dynamic_cast<const ui::TCustomComboBox*>(control)) return ".itemindex";
    if (dynamic_cast<const ui::TCustomCheckBox*>(control) || dynamic_cast<const TBitCheckBox*>(control) ||
        dynamic_cast<const ui::TRadioButton*>(control) || dynamic_cast<const TVxRadioButton*>(control))
        return ".checked";
    if (dynamic_cast<const TSelectPanel*>(control)) return ".style";
    if (dynamic_cast<const TVxRadioGroup*>(control)) return ".itemindex";
    return {};
}

// The windowed children of a control in tab order.
std::vector<ui::TWinControl*> TabOrdered(const ui::TWinControl* parent) {
    std::vector<ui::TWinControl*> children;
    for (ui::TControl* control : parent->ControlList())
        if (auto* windowed = dynamic_cast<ui::TWinControl*>(control)) children.push_back(windowed);
    std::stable_sort(
        children.begin(), children.end(),
        [](const ui::TWinControl* a, const ui::TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    return children;
}

}  // namespace

void TfrmBaseOpt::CollectSchemeControls() {
    SchemeControls.clear();
    // Each control after its parent; a selection panel and a radio group are kept as a whole.
    auto collect = [this](auto& self, const ui::TWinControl* parent) -> void {
        for (ui::TWinControl* control : TabOrdered(parent)) {
            const std::string name = plat::Trim(control->Name());
            const std::string suffix = SchemeSuffix(control);
            if (!name.empty() && !suffix.empty()) SchemeControls += name + suffix + ";";
            if (!dynamic_cast<TSelectPanel*>(control) && !dynamic_cast<TVxRadioGroup*>(control))
                self(self, control);
        }
    };
    for (int i = 0; i < pgOption->PageCount(); ++i) {
        ui::TTabSheet* page = pgOption->Pages(i);
        if (page == tsOption2 || page == tsPeriodOption) continue;
        collect(collect, page);
    }
}

void TfrmBaseOpt::AfterRightsLoaded() {
    TfrmBaseGene::AfterRightsLoaded();
    CollectSchemeControls();
    if (plat::Trim(SchemeControls).empty()) pnlCondition->SetVisible(false);
}

namespace {

// The names at the end of PrintDateFields that are the option level's own (job date, start date,
// end date, print date), not conditions of the report.
constexpr int kOptionDateFields = 4;

}  // namespace

void TfrmBaseOpt::btnInsertClick(ui::TObject*) {
    // Leaving the current control runs its exit checks; a failed one stops the save silently.
    ValidationFailed = false;
    if (pnlCondition->CanFocus()) pnlCondition->SetFocus();
    if (ValidationFailed) return;
    const TSchemeDialogResult chosen = ShowSchemeDialog(this, PrintDateFields, kOptionDateFields);
    if (!chosen.Ok) return;
    SaveScheme(SchemeControls, chosen.Name, chosen.Replace);
    RefreshSchemeList();
}
