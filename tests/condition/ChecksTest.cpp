// The checks where the user types, driven as a user drives the window: date fields get the date
// mask when entered and are checked when left, required fields are coloured and checked when OK is
// clicked, codes are checked against the suite's validator; the fields' own handlers run behind
// the checks.
#include <gtest/gtest.h>

#include <algorithm>

#include "ConditionFixture.h"
#include "controls/ExtPage.h"
#include "platform/SysUtils.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"

using conditiontest::ConditionTest;
using plat::Variant;
using suitetest::Arr;
using suitetest::Gb;

namespace {

// The colour every control named in the required list takes on; the required-fields test compares
// each part against it, or against the colour edName05 had before any list was set.
constexpr ui::TColor kRequired = static_cast<ui::TColor>(0x00AFFFFF);

// Fixture that drives the window by focus, typed keys and clicks, and reads back the window's log
// of its own handler calls and the active control.
class ChecksTest : public ConditionTest {
  protected:
    // Shown at construction so that the focus moves, typed text and Tab presses in every test act
    // on a visible window whose posted messages have already been processed.
    ChecksTest() { Show(); }

    // The user types into the focused control and leaves it with Tab.
    void TypeAndLeave(ui::TWinControl* control, const std::string& text) {
        // Focusing first makes the typed text go into this control. Tab then moves the focus on,
        // which runs the control's exit checking; tests read where the focus ended up to see
        // whether the exit was accepted.
        FocusByUser(control);
        ui::TypeText(text);
        ui::PressKey(ui::VK_TAB);
    }
    // Counts how many times the handler name appears in window_->Calls. Tests clear Calls before
    // acting, so the count covers only the action under test.
    int CallsOf(const std::string& handler) const {
        return static_cast<int>(std::count(window_->Calls.begin(), window_->Calls.end(), handler));
    }
    // The screen's active control, which stays on a field whose exit check failed.
    ui::TWinControl* Focused() const { return ui::Screen->ActiveControl(); }
};

// For each date kind, entering edDate03 must leave it with that kind's mask, and the only handler
// logged must be edDate03's own enter handler.
TEST_F(ChecksTest, EnteringADateFieldGivesItTheDateMaskBeforeItsOwnHandlerRuns) {
    const struct {
        int kind;
        const char *sep, *mask;
    } kinds[] = {{1, "/", "9999/99/99;1; "}, {3, "-", "99-99-9999;1; "}, {5, ".", "999.99.99;1; "}};
    for (const auto& k : kinds) {
        // The focus is moved off edDate03 before the format changes, so that the next focus on
        // edDate03 is a fresh enter that reads the new format.
        FocusByUser(window_->edName05);
        SetDateFormat(k.kind, k.sep);
        // Cleared after the format change and the focus move, so the log holds only the calls made
        // by entering edDate03.
        window_->Calls.clear();
        FocusByUser(window_->edDate03);
        EXPECT_EQ(window_->edDate03->EditMask(), k.mask);
        EXPECT_EQ(window_->Calls, std::vector<std::string>{"edDate03Enter"});
    }
}

// Digits typed into the date mask fill its digit places. For example, "202403" fills the year and
// month but leaves the day blank, so it is refused. A blank field holds only the mask and passes.
TEST_F(ChecksTest, LeavingADateFieldChecksTheDate) {
    const struct {
        const char* typed;
        bool valid;
    } cases[] = {
        {"", true},           // only the blank mask
        {"20240229", true},   // a leap day
        {"20240230", false},  // 30 February
        {"202403", false},    // no day
        {"20241301", false},  // no month 13
    };
    for (const auto& c : cases) {
        // Each case resets the text, moves the focus away so edDate03 is entered afresh, and
        // clears the dialog and call logs so the counts below belong to this case alone.
        window_->edDate03->SetText("");
        FocusByUser(window_->edName05);
        ui::ClearDialogLog();
        window_->Calls.clear();
        TypeAndLeave(window_->edDate03, c.typed);
        // An accepted date shows no dialog and moves the focus on to meBegin04. edDate03's own
        // exit handler runs exactly once, and ValidationFailed stays false.
        if (c.valid) {
            EXPECT_TRUE(Dialogs().empty()) << c.typed;
            EXPECT_EQ(Focused(), window_->meBegin04) << c.typed;
            EXPECT_EQ(CallsOf("edDate03Exit"), 1) << c.typed;
            EXPECT_FALSE(window_->ValidationFailed);
        } else {
            // A refused date shows one E000005 error and keeps the focus on edDate03. Its own exit
            // handler does not run, and ValidationFailed is set.
            ASSERT_EQ(Dialogs().size(), 1u) << c.typed;
            EXPECT_EQ(Dialogs()[0].Kind, ui::mtError);
            EXPECT_EQ(Dialogs()[0].Text, Catalogue("E", "000005"));
            EXPECT_EQ(Focused(), window_->edDate03) << c.typed;
            EXPECT_EQ(CallsOf("edDate03Exit"), 0) << c.typed;
            EXPECT_TRUE(window_->ValidationFailed);
        }
    }
}

// Declaring the panel sp01 makes PrintDateFields the given list followed by edDate03 and
// edPrintDate. The panel then takes the kind 2 date type and separator, and both of its edits get
// that kind's mask.
TEST_F(ChecksTest, SelectionPanelDateFieldTakesTheDateFormatAndChecksBothEdits) {
    SetDateFormat(2, "-");
    window_->SetDateFields("sp01");
    EXPECT_EQ(window_->PrintDateFields, "sp01,edDate03,edPrintDate");
    EXPECT_EQ(window_->sp01->ValueType(), vt_Date);
    EXPECT_EQ(window_->sp01->DateSign(), "-");
    EXPECT_EQ(window_->sp01->DateType(), dt_MMDDYYYY);

    // The begin edit is entered before typing so that it has the mask when "01012024" goes in; the
    // final edit is filled the same way.
    FocusByUser(window_->sp01->BeginEdit());
    EXPECT_EQ(window_->sp01->EditMask(), "99-99-9999;1; ");
    ui::TypeText("01012024");
    FocusByUser(window_->sp01->FinalEdit());
    ui::TypeText("02302024");
    // Leaving the whole panel for edName05 is what triggers the check of both edits.
    FocusByUser(window_->edName05);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Text, Catalogue("E", "000005"));
    // The panel puts its range in order when it is left; the edit that holds 30 February, now the
    // begin edit, gets the focus.
    ASSERT_TRUE(Focused() == window_->sp01->BeginEdit() || Focused() == window_->sp01->FinalEdit());
    // The refused date is still shown through the mask as "02-30-2024", whichever edit now holds
    // it.
    EXPECT_EQ(dynamic_cast<ui::TMaskEdit*>(Focused())->Text(), "02-30-2024");
}

// The panel's date type is read from the date kind at the time the list is declared: kinds 1, 3, 4
// and 5 each map to their own type, and kind 8 maps to dt_NoneCare.
TEST_F(ChecksTest, DateTypeOfAPanelFollowsTheDateKind) {
    const struct {
        int kind;
        TDateType type;
    } kinds[] = {{1, dt_YYYYMMDD}, {3, dt_DDMMYYYY}, {4, dt_YYMMDD}, {5, dt_YYYMMDD}, {8, dt_NoneCare}};
    std::string list = "sp01";
    for (const auto& k : kinds) {
        SetDateFormat(k.kind, "/");
        list += ",edName05";  // a new list each time, so that it is declared again
        window_->SetDateFields(list);
        EXPECT_EQ(window_->sp01->DateType(), k.type) << k.kind;
    }
}

// Declaring the same field twice keeps both entries in PrintDateFields. edDate03's own exit
// handler still runs only once per exit, so redeclaring does not chain it a second time.
TEST_F(ChecksTest, DateFieldsDeclaredAgainKeepTheirOwnHandlerOnce) {
    // meBegin04 has no exit handler of its own, edDate03 has one.
    window_->SetDateFields("meBegin04");
    window_->SetDateFields("meBegin04");
    EXPECT_EQ(window_->PrintDateFields, "meBegin04,meBegin04,edDate03,edPrintDate");
    TypeAndLeave(window_->edDate03, "20240305");
    EXPECT_EQ(CallsOf("edDate03Exit"), 1);
    // meBegin04, now a date field with no exit handler of its own, accepts a whole date and passes
    // the focus on to meEnd04.
    TypeAndLeave(window_->meBegin04, "20240305");
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(Focused(), window_->meEnd04);
}

// A list that no longer names edDate03 gives it back its own enter and exit handlers, while
// edPrintDate keeps the window's date-exit handler. An impossible date typed into edDate03 is then
// no longer checked.
TEST_F(ChecksTest, DateFieldsTakenOffTheListGetTheirOwnHandlersBack) {
    window_->SetDateFields("edPrintDate");
    EXPECT_EQ(window_->PrintDateFields, "edPrintDate");
    EXPECT_EQ(window_->edDate03->OnExit, ui::TNotifyEvent::Of<&TfrmTestCond::edDate03Exit>(window_));
    EXPECT_EQ(window_->edDate03->OnEnter, ui::TNotifyEvent::Of<&TfrmTestCond::edDate03Enter>(window_));
    EXPECT_EQ(window_->edPrintDate->OnExit, window_->OnDateFieldExit);
    TypeAndLeave(window_->edDate03, "2024/02/30");
    EXPECT_TRUE(Dialogs().empty());
}

// A label is none of the three control kinds the check accepts, so the call returns false and
// shows one mtCustom box naming those kinds.
TEST_F(ChecksTest, DateCheckOfAControlThatHoldsNoDateIsRefused) {
    EXPECT_FALSE(window_->CheckDateField(window_->lbl01, false));
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Kind, ui::mtCustom);
    EXPECT_EQ(Dialogs()[0].Text,
              Gb("判断日期的函数第一个参数错误, 只能传下列三种物件:") + "\rTSelectPanel, TMaskedit, TEdit");
}

// Entering an empty plain edit that is declared as a date field fills it with the blank date text.
// Entering it again after a date is set leaves that date as it is.
TEST_F(ChecksTest, PlainEditDateFieldShowsTheBlankDateOnlyWhenEmpty) {
    window_->SetDateFields("edName05");
    FocusByUser(window_->edName05);
    EXPECT_EQ(window_->edName05->Text(), "    /  /  ");
    window_->edName05->SetText("2024/03/05");
    // The focus goes away and comes back so that edName05 gets a second enter.
    FocusByUser(window_->edDate03);
    FocusByUser(window_->edName05);
    EXPECT_EQ(window_->edName05->Text(), "2024/03/05");
}

// ---- required fields ----

TEST_F(ChecksTest, RequiredEntriesColourTheirPartsAndRedeclaringRestoresTheRest) {
    // Taken before any list is declared, so it is the colour every part must return to once it is
    // no longer required.
    const ui::TColor plain = window_->edName05->Color();
    const struct {
        const char* list;
        bool begin, final, listView, name;
    } cases[] = {
        {"sp01", true, true, true, false},
        {"sp01;N;2", false, true, false, false},
        {"sp01;;1, edName05", true, false, false, true},
        {"sp01;1;3", false, false, true, false},
        {"sp01;Y;7", true, true, true, false},
        {"nothing,edName05;N", false, false, false, true},
        {"", false, false, false, false},
    };
    // Each declaration replaces the last one. The stored list is the trimmed text, and every part
    // left out returns to plain: after "sp01" colours all three parts of the panel, "sp01;N;2"
    // leaves only the final edit coloured. In this table a third field of 1, 2 or 3 picks the
    // begin edit, the final edit or the list view, 7 or none picks all three, and "nothing" is
    // passed over.
    for (const auto& c : cases) {
        window_->SetRequiredFields(c.list);
        EXPECT_EQ(window_->RequiredFields, plat::Trim(c.list));
        const std::pair<ui::TControl*, bool> parts[] = {{window_->sp01->BeginEdit(), c.begin},
                                                        {window_->sp01->FinalEdit(), c.final},
                                                        {window_->sp01->ListView(), c.listView},
                                                        {window_->edName05, c.name}};
        for (const auto& [control, required] : parts)
            EXPECT_EQ(control->Color(), required ? kRequired : plain) << c.list << " " << control->Name();
    }
}

// An empty required field stops OK: one E000037 error is shown, the field's page tsOption1
// replaces tsOption2, the field gets the focus, OkClick does not run, and ValidationFailed is set.
TEST_F(ChecksTest, OkWithAnEmptyRequiredFieldShowsItsPageAndStops) {
    window_->SetRequiredFields("edName05");
    window_->pgOption->SetActivePage(window_->tsOption2);
    ClickByUser(window_->btnOk);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Kind, ui::mtError);
    EXPECT_EQ(Dialogs()[0].Text, Catalogue("E", "000037"));
    EXPECT_EQ(window_->pgOption->ActivePage(), window_->tsOption1);
    EXPECT_EQ(Focused(), window_->edName05);
    EXPECT_EQ(CallsOf("OkClick"), 0);
    EXPECT_TRUE(window_->ValidationFailed);

    // The text goes into the focused edName05. The second click passes the check, adds no dialog,
    // and runs OkClick once.
    ui::TypeText("DS");
    ClickByUser(window_->btnOk);
    EXPECT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(CallsOf("OkClick"), 1);
}

// With sp01 required, either empty edit stops OK and takes the focus. With sp02 required, an empty
// list stops OK and focuses the list view, while one row is enough. "sp01;N;2" and "sp01;3" let OK
// through with both edits empty.
TEST_F(ChecksTest, RequiredPanelIsEmptyWhenEitherEditOrItsListIs) {
    const struct {
        const char* list;
        const char *begin, *final;
        bool withRow;
        const char* focus;  // empty: nothing missing
    } cases[] = {
        {"sp01", "", "1122", false, "begin"}, {"sp01", "1001", "", false, "final"},
        {"sp01", "1001", "1122", false, ""},  {"sp02", "", "", false, "list"},
        {"sp02", "", "", true, ""},           {"sp01;N;2", "", "", false, ""},
        {"sp01;3", "", "", false, ""},
    };
    for (const auto& c : cases) {
        ui::ClearDialogLog();
        window_->Calls.clear();
        window_->SetRequiredFields(c.list);
        window_->sp01->BeginEdit()->SetText(c.begin);
        window_->sp01->FinalEdit()->SetText(c.final);
        // The list is cleared on every case so that a row added by an earlier case cannot satisfy
        // a later one.
        window_->sp02->ListView()->Clear();
        if (c.withRow) window_->sp02->ListView()->AddItem({"RMB"});
        ClickByUser(window_->btnOk);
        const std::string focus = c.focus;
        if (focus.empty()) {
            EXPECT_TRUE(Dialogs().empty()) << c.list << " " << c.begin << "-" << c.final;
            EXPECT_EQ(CallsOf("OkClick"), 1) << c.list;
            continue;
        }
        ASSERT_EQ(Dialogs().size(), 1u) << c.list;
        EXPECT_EQ(Dialogs()[0].Text, Catalogue("E", "000037"));
        // The list view is the default expectation, replaced when the begin or final edit is the
        // part that is missing.
        ui::TWinControl* expected = window_->sp02->ListView();
        if (focus == "begin") expected = window_->sp01->BeginEdit();
        if (focus == "final") expected = window_->sp01->FinalEdit();
        EXPECT_EQ(Focused(), expected) << c.list << " " << focus;
        EXPECT_EQ(CallsOf("OkClick"), 0) << c.list;
    }
}

// Entering the empty date field fills it with "    /  /  ". That mask-only text still counts as
// empty when OK is clicked.
TEST_F(ChecksTest, RequiredDateFieldShowingOnlyItsMaskIsEmpty) {
    window_->SetRequiredFields("edDate03");
    FocusByUser(window_->edDate03);
    EXPECT_EQ(window_->edDate03->Text(), "    /  /  ");
    ClickByUser(window_->btnOk);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Text, Catalogue("E", "000037"));
    EXPECT_EQ(Focused(), window_->edDate03);
    EXPECT_EQ(CallsOf("OkClick"), 0);
}

// Three declarations in a row still lead to exactly one OkClick. After the list is emptied, the
// button's OnClick remains the window's required-field handler.
TEST_F(ChecksTest, OkKeepsItsOwnHandlerHoweverOftenTheListIsDeclared) {
    window_->SetRequiredFields("");
    window_->SetRequiredFields("edName05");
    window_->SetRequiredFields("sp02;N");
    ClickByUser(window_->btnOk);
    EXPECT_EQ(CallsOf("OkClick"), 1);
    window_->SetRequiredFields("");
    EXPECT_EQ(window_->btnOk->OnClick, window_->OnRequiredExit);
}

// With OnClick cleared before the first declaration, there is no handler to chain. A filled
// required field then passes silently, and nothing at all is logged.
TEST_F(ChecksTest, OkWithoutAHandlerOfItsOwnIsCheckedOnly) {
    window_->btnOk->OnClick.Clear();
    window_->SetRequiredFields("");
    window_->SetRequiredFields("edName05");
    window_->edName05->SetText("DS");
    ClickByUser(window_->btnOk);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_FALSE(window_->ValidationFailed);
    EXPECT_TRUE(window_->Calls.empty());
}

// Query also checks the required fields when the period button is down. The failure raises the
// period button, hides tsOption2's tab and shows the field's page. Once the field is filled, the
// next Query adds no dialog and runs QueryClick once.
TEST_F(ChecksTest, QueryWithThePeriodDownChecksTheRequiredFieldsOnce) {
    window_->SetRequiredFields("edName05");
    window_->btnPeriod->SetDown(true);
    window_->pgOption->SetActivePage(window_->tsOption2);
    ClickByUser(window_->btnQuery);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Text, Catalogue("E", "000037"));
    EXPECT_EQ(CallsOf("QueryClick"), 0);
    // The field's page is shown instead of the last one: the period goes up and the last page's tab
    // is hidden.
    EXPECT_EQ(window_->pgOption->ActivePage(), window_->tsOption1);
    EXPECT_FALSE(window_->btnPeriod->Down());
    EXPECT_FALSE(window_->tsOption2->TabVisible());

    window_->edName05->SetText("DS");
    ClickByUser(window_->btnQuery);
    EXPECT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(CallsOf("QueryClick"), 1);
}

// ---- code checks ----

TEST_F(ChecksTest, CodesAreCheckedAgainstTheValidator) {
    // The argument of the not-found messages E000001 and W000004.
    const std::string notFound = Catalogue("I", "000008");
    const struct {
        Variant keys;
        const char* type;
        int index;
        bool ok;
        const char* shown;  // type and number of the message shown, empty for none
        std::string value;
    } cases[] = {
        {Arr({"RMB"}), "E", 1, true, "", Gb("人民币")},
        {Arr({"RMB"}), "E", 0, true, "", "RMB"},
        {Arr({"RMB"}), "E", 9, true, "", "[array]"},
        {Arr({"XXX"}), "E", 1, false, "E000001", ""},
        {Arr({"XXX"}), "W", 1, false, "W000004", ""},
        {Arr({"XXX"}), "N", 1, false, "", ""},
        {Variant(), "E", 1, true, "", ""},
        {Variant::Null(), "E", 1, true, "", ""},
    };
    for (const auto& c : cases) {
        ui::ClearDialogLog();
        // Preset to "stale" so the test can see that the call overwrote it, even with "" for empty
        // keys.
        Variant value = "stale";
        EXPECT_EQ(window_->ValidateValue("CMSMF", "01", c.keys, c.type, c.index, value), c.ok) << c.type;
        if (c.value == "[array]") {
            EXPECT_EQ(plat::VarArrayHighBound(value, 1), 3);
        } else if (c.ok) {
            EXPECT_EQ(plat::VarToStr(value), c.value) << c.index;
        }
        const std::string shown = c.shown;
        if (shown.empty()) {
            EXPECT_TRUE(Dialogs().empty()) << c.type;
        } else {
            ASSERT_EQ(Dialogs().size(), 1u) << c.type;
            // The first letter of the expected id picks the dialog kind and the catalogue type;
            // the rest is the number.
            EXPECT_EQ(Dialogs()[0].Kind, shown[0] == 'E' ? ui::mtError : ui::mtWarning);
            EXPECT_EQ(Dialogs()[0].Text,
                      Catalogue(shown.substr(0, 1).c_str(), shown.substr(1).c_str(), {notFound}));
        }
    }
}

// While Cancel holds the focus, an unknown code is accepted and no box is shown.
TEST_F(ChecksTest, CodeCheckStandsStillWhileCancelHasTheFocus) {
    FocusByUser(window_->btnCancel);
    Variant value;
    EXPECT_TRUE(window_->ValidateValue("CMSMF", "01", Arr({"XXX"}), "E", 1, value));
    EXPECT_TRUE(Dialogs().empty());
}

}  // namespace
