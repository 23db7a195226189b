/*
 * Implements the picker with two modal forms whose controls are built in code. FormPicker creates
 * a form through FormHolder, calls Load to fill it, shows it modally and reads the answer only
 * when it closed with OK. The holder frees the form however the call ends. TfrmInputDay keeps in
 * rocYear_ the year style that Load chose, so that ChosenDate can turn the typed year back into a
 * Gregorian one. Every component registered in DefineClass carries the same name that the
 * constructor gives it with SetName.
 */
#include "suite/workcenter/FormPicker.h"

#include <algorithm>
#include <memory>

#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/common/DbText.h"
#include "ui/Dialogs.h"

namespace suite {

using namespace plat::literals;

namespace {

// Added to a Republic-of-China year to get the Gregorian one: 113 + 1911 = 2024.
constexpr int kRocYearOffset = 1911;

// A form the picker shows once and frees on every way out.
template <class TFrm>
struct FormHolder {
    // Created without an owner so that only the destructor frees it, also when Load or ShowModal
    // raises.
    TFrm* form = new TFrm(nullptr);
    ~FormHolder() { form->Free(); }
};

ui::TButton* AddButton(ui::TForm* form, const char* name, const std::string& caption, int left, int top,
                       ui::TModalResult result) {
    // Owned by the form, so it is freed with it; every button is 75 by 25.
    auto* button = new ui::TButton(form);
    button->SetName(name);
    button->SetParent(form);
    button->SetCaption(caption);
    button->SetBounds(left, top, 75, 25);
    button->SetModalResult(result);
    return button;
}

}  // namespace

// ---- TfrmPickList ----

UI_IMPLEMENT_CLASS(TfrmPickList)
void TfrmPickList::DefineClass(ui::TClassBuilder<TfrmPickList>& c) {
    // These names match the SetName calls of the constructor.
    c.Component("lvRows", &Self::lvRows);
    c.Component("btnOk", &Self::btnOk);
    c.Component("btnCancel", &Self::btnCancel);
    c.Method<&Self::lvRowsDblClick>("lvRowsDblClick");
}

TfrmPickList::TfrmPickList(ui::TComponent* owner) : ui::TForm(owner) {
    SetName("frmPickList");
    SetBorderStyle(ui::bsDialog);
    SetPosition(ui::poScreenCenter);
    SetClientWidth(480);
    SetClientHeight(320);

    // The list ends at 272, above the buttons at 284 (284 + 25 = 309 of the 320-pixel height).
    lvRows = new ui::TListView(this);
    lvRows->SetName("lvRows");
    lvRows->SetParent(this);
    lvRows->SetBounds(8, 8, 464, 264);
    lvRows->SetViewStyle(ui::vsReport);
    lvRows->SetRowSelect(true);
    lvRows->SetReadOnly(true);
    lvRows->SetHideSelection(false);
    // Double-clicking a row closes the form like OK; see lvRowsDblClick.
    lvRows->OnDblClick = ui::TNotifyEvent::Of<&TfrmPickList::lvRowsDblClick>(this);

    btnOk = AddButton(this, "btnOk", "确定"_pt, 316, 284, ui::mrOk);
    // Default and Cancel let Enter press OK and Escape press Cancel.
    btnOk->SetDefault(true);
    btnCancel = AddButton(this, "btnCancel", "取消"_pt, 397, 284, ui::mrCancel);
    btnCancel->SetCancel(true);
}

void TfrmPickList::Load(const PickList& list) {
    SetCaption(list.Title);
    lvRows->SetMultiSelect(list.Multiple);
    lvRows->Columns()->Clear();
    for (const std::string& caption : list.Columns) {
        ui::TListColumn* column = lvRows->Columns()->Add();
        column->SetCaption(caption);
        // A column is as wide as its caption plus 16 pixels, but at least 64.
        column->SetWidth(std::max(64, ui::TextWidthOf(*Font(), caption) + 16));
    }
    // BeginUpdate and EndUpdate hold back repainting while the rows are added.
    lvRows->Items()->BeginUpdate();
    lvRows->Items()->Clear();
    for (const plat::Variant& row : list.Rows) {
        ui::TListItem* item = lvRows->Items()->Add();
        // A row that is no array shows its single value as the caption and has no sub-items.
        if (!row.IsArray()) {
            item->SetCaption(plat::VarToStr(row));
            continue;
        }
        const std::vector<plat::Variant> values = ArrayElements(row, "A row of the pick list");
        for (size_t i = 0; i < values.size(); ++i) {
            // Empty and null values show as blank; the first value is the caption and the rest
            // follow as sub-items in column order.
            const std::string text = values[i].IsEmptyOrNull() ? std::string() : plat::VarToStr(values[i]);
            if (i == 0)
                item->SetCaption(text);
            else
                item->SubItems()->Add(text);
        }
    }
    lvRows->Items()->EndUpdate();
    // An Initial outside the filled rows, such as the default -1, selects nothing.
    if (list.Initial >= 0 && list.Initial < lvRows->Items()->Count()) {
        ui::TListItem* initial = lvRows->Items()->Item(list.Initial);
        lvRows->SetSelected(initial);
        lvRows->SetItemFocused(initial);
        initial->MakeVisible(false);
    }
    // Focus starts in the list so that the keyboard moves through the rows at once.
    SetActiveControl(lvRows);
}

// Answers row indexes in list order; with single selection that is at most one index.
std::vector<int> TfrmPickList::ChosenRows() const {
    std::vector<int> rows;
    for (int i = 0; i < lvRows->Items()->Count(); ++i)
        if (lvRows->Items()->Item(i)->Selected()) rows.push_back(i);
    return rows;
}

void TfrmPickList::lvRowsDblClick(ui::TObject*) {
    // A double-click away from any row leaves the form open.
    if (lvRows->Selected()) SetModalResult(ui::mrOk);
}

// ---- TfrmInputDay ----

UI_IMPLEMENT_CLASS(TfrmInputDay)
void TfrmInputDay::DefineClass(ui::TClassBuilder<TfrmInputDay>& c) {
    c.Component("meDate", &Self::meDate);
    c.Component("btnOk", &Self::btnOk);
    c.Component("btnCancel", &Self::btnCancel);
    c.Method<&Self::btnOkClick>("btnOkClick");
}

TfrmInputDay::TfrmInputDay(ui::TComponent* owner) : ui::TForm(owner) {
    SetName("frmInputDay");
    SetBorderStyle(ui::bsDialog);
    SetPosition(ui::poScreenCenter);
    SetClientWidth(200);
    SetClientHeight(80);

    meDate = new ui::TMaskEdit(this);
    meDate->SetName("meDate");
    meDate->SetParent(this);
    meDate->SetBounds(8, 8, 184, 21);

    // OK is checked before the form closes, so it has no modal result of its own.
    btnOk = AddButton(this, "btnOk", "确定"_pt, 36, 44, ui::mrNone);
    btnOk->SetDefault(true);
    btnOk->OnClick = ui::TNotifyEvent::Of<&TfrmInputDay::btnOkClick>(this);
    btnCancel = AddButton(this, "btnCancel", "取消"_pt, 117, 44, ui::mrCancel);
    btnCancel->SetCancel(true);
}

void TfrmInputDay::Load(const std::string& initial, bool rocYear) {
    rocYear_ = rocYear;
    // The mask's literal slashes stay in the text, as ChosenDate expects, and unfilled positions
    // show as spaces.
    meDate->SetEditMask(rocYear ? "999/99/99;1; " : "9999/99/99;1; ");
    std::string shown;
    int year = 0, month = 0, day = 0;
    plat::TDateTime date;
    // The initial must be exactly eight characters that form a valid date; anything else leaves
    // the edit empty.
    if (initial.size() == 8 && plat::TryStrToInt(initial.substr(0, 4), year) &&
        plat::TryStrToInt(initial.substr(4, 2), month) && plat::TryStrToInt(initial.substr(6, 2), day) &&
        plat::TryEncodeDate(year, month, day, date)) {
        const int shownYear = rocYear ? year - kRocYearOffset : year;
        // For example, "20240305" with rocYear shows "113/03/05". "%.3d" pads 1912 to "001", and a
        // year before 1912 gives no positive year, so the edit stays empty.
        if (shownYear > 0) {
            shown = (rocYear ? plat::Format("%.3d", {shownYear}) : plat::Format("%.4d", {shownYear})) + "/" +
                    initial.substr(4, 2) + "/" + initial.substr(6, 2);
        }
    }
    meDate->SetText(shown);
    SetActiveControl(meDate);
}

std::string TfrmInputDay::ChosenDate() const {
    // The text keeps the separators: "2024/03/05" or "113/03/05".
    const std::string text = plat::Trim(meDate->Text());
    const auto first = text.find('/');
    const auto second = first == std::string::npos ? first : text.find('/', first + 1);
    // Without two slashes there is no date to read.
    if (second == std::string::npos) return "";
    int year = 0, month = 0, day = 0;
    // Parts are trimmed because unfilled mask positions are spaces.
    if (!plat::TryStrToInt(plat::Trim(text.substr(0, first)), year) ||
        !plat::TryStrToInt(plat::Trim(text.substr(first + 1, second - first - 1)), month) ||
        !plat::TryStrToInt(plat::Trim(text.substr(second + 1)), day))
        return "";
    // For example, "113/03/05" becomes 2024, 3, 5 and answers "20240305"; a day that does not
    // exist, such as 2024/02/30, answers empty.
    if (rocYear_) year += kRocYearOffset;
    plat::TDateTime date;
    if (!plat::TryEncodeDate(year, month, day, date)) return "";
    return plat::Format("%.4d%.2d%.2d", {year, month, day});
}

void TfrmInputDay::btnOkClick(ui::TObject*) {
    // The user stays in the form, with focus back in the edit, until the date is valid or they
    // cancel.
    if (ChosenDate().empty()) {
        ui::MessageDlg("\""_pt + plat::Trim(meDate->Text()) + "\" 不是正确的日期!"_pt, ui::mtError,
                       ui::TMsgDlgButtons{ui::mbOK});
        meDate->SetFocus();
        return;
    }
    SetModalResult(ui::mrOk);
}

// ---- FormPicker ----

std::vector<int> FormPicker::ChooseRows(const PickList& list) {
    FormHolder<TfrmPickList> holder;
    holder.form->Load(list);
    // Closing the form any way but OK answers no rows.
    if (holder.form->ShowModal() != ui::mrOk) return {};
    return holder.form->ChosenRows();
}

std::string FormPicker::ChooseDate(const std::string& initial, bool rocYear) {
    FormHolder<TfrmInputDay> holder;
    holder.form->Load(initial, rocYear);
    // A cancelled or closed form answers an empty date.
    if (holder.form->ShowModal() != ui::mrOk) return "";
    return holder.form->ChosenDate();
}

}  // namespace suite
