/*
 * Implements ShowTree and its modal form. ShowTree checks the six-element argument and the nested
 * filter, then loads the accounts with LoadAccounts before any form exists. After that it creates
 * TfrmCodeWin, fills it with Load, shows it modally and reads ChosenAccount. The form is freed on
 * every path, including when Load or ShowModal raises. Every argument error is raised through
 * Malformed with the prefix "ShowTree: ".
 */
#include "suite/codewin/CodeWin.h"

#include <algorithm>
#include <cmath>

#include "platform/Exceptions.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/common/DbText.h"

namespace suite {

using namespace plat::literals;

namespace {

constexpr const char* kAccountTable = "ACTMA";

[[noreturn]] void Malformed(const std::string& what) {
    throw plat::EOleException("ShowTree: " + what);
}

// Rejects arrays and objects; any other value is converted with DbText and trimmed.
std::string TextElement(const plat::Variant& value, const char* what) {
    if (value.IsArray() || value.IsDispatch()) Malformed(std::string(what) + " is not a text");
    return plat::Trim(DbText(value));
}

// The filter array ["ACTMA", mode, [value]].
AccountFilter FilterOf(const plat::Variant& value) {
    if (!value.IsArray()) Malformed("the filter is not an array");
    const std::vector<plat::Variant> filter = ArrayElements(value, "The filter of ShowTree");
    // The filter must be exactly [table, mode, [value]], and each shape error is reported
    // separately.
    if (filter.size() != 3) Malformed("the filter does not have three elements");
    if (!plat::SameText(TextElement(filter[0], "the filter's table"), kAccountTable))
        Malformed("the filter names another table");
    const std::string mode = TextElement(filter[1], "the mode");
    if (!filter[2].IsArray()) Malformed("the filter's value is not an array");
    const std::vector<plat::Variant> values = ArrayElements(filter[2], "The filter value of ShowTree");
    if (values.size() != 1) Malformed("the filter's value does not have one element");
    // Mode "01" ignores the value's single element, but that element must still be present. The
    // mode is compared exactly, after TextElement has trimmed it.
    if (mode == "01") return {AccountFilter::Mode::LastLevel, 0};
    if (mode != "64") Malformed("unknown mode '" + mode + "'");
    double level = 0;
    const plat::Variant& v = values[0];
    // The level must be a scalar that parses as a finite number from 1 to 99. The cast truncates a
    // fraction, so "2.7" gives level 2.
    if (v.IsArray() || v.IsDispatch() || v.IsEmptyOrNull() ||
        !plat::TryStrToFloat(plat::Trim(DbText(v)), level) || !std::isfinite(level) || level < 1 ||
        level > 99)
        Malformed("the level is not a number from 1 to 99");
    return {AccountFilter::Mode::DownToLevel, static_cast<int>(level)};
}

}  // namespace

// ---- TfrmCodeWin ----

UI_IMPLEMENT_CLASS(TfrmCodeWin)
void TfrmCodeWin::DefineClass(ui::TClassBuilder<TfrmCodeWin>& c) {
    c.Component("lvAccounts", &Self::lvAccounts);
    c.Component("btnOk", &Self::btnOk);
    c.Component("btnCancel", &Self::btnCancel);
    c.Method<&Self::lvAccountsDblClick>("lvAccountsDblClick");
}

// Builds the form in code: a 420x360 dialog, centered on the screen, with the list above and two
// buttons below it.
TfrmCodeWin::TfrmCodeWin(ui::TComponent* owner) : ui::TForm(owner) {
    SetName("frmCodeWin");
    SetCaption("会计科目"_pt);
    SetBorderStyle(ui::bsDialog);
    SetPosition(ui::poScreenCenter);
    SetClientWidth(420);
    SetClientHeight(360);

    lvAccounts = new ui::TListView(this);
    lvAccounts->SetName("lvAccounts");
    lvAccounts->SetParent(this);
    lvAccounts->SetBounds(8, 8, 404, 304);
    lvAccounts->SetViewStyle(ui::vsReport);
    lvAccounts->SetRowSelect(true);
    lvAccounts->SetReadOnly(true);
    lvAccounts->SetHideSelection(false);
    // A double-click closes the form with OK only when a row is selected (lvAccountsDblClick).
    lvAccounts->OnDblClick = ui::TNotifyEvent::Of<&TfrmCodeWin::lvAccountsDblClick>(this);
    const struct {
        const char* caption;
        int width;
    } columns[] = {{"科目编号", 100}, {"科目名称", 240}, {"级次", 50}};
    for (const auto& c : columns) {
        ui::TListColumn* column = lvAccounts->Columns()->Add();
        column->SetCaption(plat::ProgramText(c.caption));
        column->SetWidth(c.width);
    }

    auto addButton = [this](const char* name, const std::string& caption, int left, ui::TModalResult result) {
        auto* button = new ui::TButton(this);
        button->SetName(name);
        button->SetParent(this);
        button->SetCaption(caption);
        // Both buttons sit at top 324, below the list, and their modal result closes the form. OK
        // is the default button and Cancel the cancel button.
        button->SetBounds(left, 324, 75, 25);
        button->SetModalResult(result);
        return button;
    };
    btnOk = addButton("btnOk", "确定"_pt, 256, ui::mrOk);
    btnOk->SetDefault(true);
    btnCancel = addButton("btnCancel", "取消"_pt, 337, ui::mrCancel);
    btnCancel->SetCancel(true);
}

void TfrmCodeWin::Load(const std::vector<AccountNode>& accounts, const std::string& current) {
    // BeginUpdate and EndUpdate batch the additions. Clear lets Load be called again on the same
    // form.
    lvAccounts->Items()->BeginUpdate();
    lvAccounts->Items()->Clear();
    ui::TListItem* start = nullptr;
    for (const AccountNode& account : accounts) {
        ui::TListItem* item = lvAccounts->Items()->Add();
        item->SetCaption(account.Number);
        // The name is indented by its level, so that the list reads as the tree it is.
        item->SubItems()->Add(std::string(static_cast<std::size_t>(std::max(0, account.Level - 1)) * 2, ' ') +
                              account.Name);
        item->SubItems()->Add(std::to_string(account.Level));
        // Only the first account whose number equals current byte for byte is preselected. An
        // empty current selects nothing.
        if (!start && !current.empty() && account.Number == current) start = item;
    }
    lvAccounts->Items()->EndUpdate();
    // Selecting, focusing and scrolling to the start item opens the list on the current account.
    // Without a match nothing is selected.
    if (start) {
        lvAccounts->SetSelected(start);
        lvAccounts->SetItemFocused(start);
        start->MakeVisible(false);
    }
    SetActiveControl(lvAccounts);
}

// With no selection the result is empty, which ShowTree treats as no choice.
std::string TfrmCodeWin::ChosenAccount() const {
    const ui::TListItem* item = lvAccounts->Selected();
    return item ? item->Caption() : std::string();
}

void TfrmCodeWin::lvAccountsDblClick(ui::TObject*) {
    if (lvAccounts->Selected()) SetModalResult(ui::mrOk);
}

// ---- CodeWin ----

void CodeWin::DefineDispatch(plat::DispatchTable<CodeWin>& t) {
    t.Method("ShowTree", &CodeWin::ShowTree);
}

plat::Variant CodeWin::ShowTree(plat::DispArgs& a) {
    a.Require(1, 1);
    // Arguments are checked in order (table, company, database, current text, filter, user), so
    // the first malformed one is reported. The user is checked for shape only and is not used
    // further.
    if (!a[0].IsArray()) Malformed("the argument is not an array");
    const std::vector<plat::Variant> args = ArrayElements(a[0], "The argument of ShowTree");
    if (args.size() != 6) Malformed("the argument does not have six elements");
    if (!plat::SameText(TextElement(args[0], "the table"), kAccountTable)) Malformed("unknown table");
    const std::string company = TextElement(args[1], "the company");
    const std::string dbName = TextElement(args[2], "the database");
    const plat::Variant& given = args[3];
    const std::string current = TextElement(given, "the current text");
    const AccountFilter filter = FilterOf(args[4]);
    TextElement(args[5], "the user");

    // Accounts load before the form is created, so a database or company error raises without any
    // window.
    const std::vector<AccountNode> accounts = LoadAccounts(dataFolder_, company, dbName, filter);
    auto* form = new TfrmCodeWin(nullptr);
    std::string chosen;
    // The form has no owner, so it is freed explicitly on both the normal path and the exception
    // path.
    try {
        form->Load(accounts, current);
        if (form->ShowModal() == ui::mrOk) chosen = form->ChosenAccount();
    } catch (...) {
        form->Free();
        throw;
    }
    form->Free();
    // With no choice, the given value is returned unchanged, and only an empty or null value
    // becomes an empty text. For example, Cancel with current " 1001" answers " 1001" untrimmed.
    if (chosen.empty()) return given.IsEmptyOrNull() ? plat::Variant(std::string()) : given;
    return plat::Variant(chosen);
}

}  // namespace suite
