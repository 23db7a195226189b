// TfrmBaseOpt: the required fields of the option pages. The option handlers and the report window
// both set the window's required list; each keeps the other's entries, so neither drops the
// fields the other requires.
#include <string>
#include <vector>

#include "options/BaseOpt.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "ui/ComCtrls.h"

namespace {

// The tab sheet holding a control (the first one up its parents), or nullptr when a form comes
// first.
const ui::TTabSheet* SheetOf(const ui::TWinControl* control) {
    for (const ui::TWinControl* p = control; p; p = p->Parent()) {
        if (auto* sheet = dynamic_cast<const ui::TTabSheet*>(p)) return sheet;
        if (dynamic_cast<const ui::TCustomForm*>(p)) return nullptr;
    }
    return nullptr;
}

// Whether the list already holds an entry of that name. Whole names are compared: a name that
// only begins another (edDate and edDate02) is a field of its own and stays required.
bool ListedIn(const std::string& list, const std::string& name) {
    const int count = NumToken(list, ",");
    for (int i = 1; i <= count; ++i)
        if (plat::SameText(plat::Trim(GetToken(GetToken(list, ",", i), ";", 1)), name)) return true;
    return false;
}

}  // namespace

void TfrmBaseOpt::SetRequiredFields(const std::string& list) {
    std::string built = plat::Trim(list);
    const std::string current = RequiredFields;
    const int count = NumToken(current, ",");
    for (int i = 1; i <= count; ++i) {
        const std::string entry = plat::Trim(GetToken(current, ",", i));
        const std::string name = plat::Trim(GetToken(entry, ";", 1));
        if (name.empty() || ListedIn(built, name)) continue;
        auto* control = dynamic_cast<ui::TWinControl*>(FindComponent(name));
        if (!control) continue;
        const ui::TTabSheet* sheet = SheetOf(control);
        const bool onOptionPage = sheet && (sheet == tsOption2 || sheet == tsPeriodOption);
        std::string kept;
        if (OptionRequiredUpdate && !onOptionPage) {
            const std::string flag = GetToken(entry, ";", 2);
            kept = flag.empty() ? name : name + ";" + flag;
        } else if (!OptionRequiredUpdate && onOptionPage) {
            kept = name;
        } else {
            continue;
        }
        built += built.empty() ? kept : "," + kept;
    }
    TfrmBaseGene::SetRequiredFields(built);
}

void TfrmBaseOpt::UpdateOptionRequired(const std::vector<const std::string*>& fragments) {
    std::string list;
    for (const std::string* fragment : fragments) {
        const std::string text = plat::Trim(*fragment);
        if (!text.empty()) list += list.empty() ? text : "," + text;
    }
    OptionRequiredUpdate = true;
    try {
        SetRequiredFields(list);
    } catch (...) {
        OptionRequiredUpdate = false;
        throw;
    }
    OptionRequiredUpdate = false;
}

void TfrmBaseOpt::UpdateCycleRequired() {
    UpdateOptionRequired({&RequiredBase, &CycleRequired, &RangeRequired, &GenTimeRequired});
}
