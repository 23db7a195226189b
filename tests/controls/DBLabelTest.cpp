/*
 * Checks TDBLabel. The label attaches to a FocusControl, places itself on the chosen side of it
 * with a gap, and can take its caption from the display label of the dataset field that control is
 * bound to. TDataAwareEdit exposes DataSource and DataField as published properties, and that is
 * the only binding these cases give the label. The fixture's Label helper makes a label of fixed
 * 30 by 13 size so the placement arithmetic holds.
 */
#include "ControlsFixture.h"
#include "controls/DBLabel.h"
#include "ui/DBClient.h"
#include "ui/ExtCtrls.h"

namespace controlstest {

// A data-aware edit as far as the label looks at it: the data source and the field it shows.
class TDataAwareEdit : public ui::TWinControl {
    UI_CLASS(TDataAwareEdit, ui::TWinControl)
  public:
    using TWinControl::TWinControl;
    ui::TDataSource* DataSource = nullptr;
    std::string DataField;
};

// Registers DataSource and DataField as the class's published properties.
UI_IMPLEMENT_CLASS(TDataAwareEdit)
void TDataAwareEdit::DefineClass(ui::TClassBuilder<TDataAwareEdit>& c) {
    c.Prop("DataSource", &Self::DataSource);
    c.Prop("DataField", &Self::DataField);
}

namespace {

class DBLabel : public ControlsTest {
  protected:
    // The bounds are set again after AutoSize is turned off, so the label is exactly 30 by 13
    // whatever happened when Add sized it.
    TDBLabel* Label(const char* name = "lbl") {
        auto* l = Add<TDBLabel>(name, ui::Bounds(0, 0, 30, 13));
        l->SetAutoSize(false);
        l->SetBounds(0, 0, 30, 13);
        return l;
    }
};

// A label made directly with new, without Add, also starts with the designed caption.
TEST_F(DBLabel, DefaultsAndCaption) {
    TDBLabel* l = Add<TDBLabel>("lbl", ui::Bounds(0, 0, 30, 13));
    EXPECT_TRUE(l->AutoAlign());
    EXPECT_TRUE(l->AutoCaption());
    EXPECT_EQ(l->Gap(), 4);
    EXPECT_EQ(l->Pos(), psLeft);
    EXPECT_EQ(ui::GetEnumProp(l, "Pos"), "psLeft");
    auto* fresh = new TDBLabel(form);
    EXPECT_EQ(fresh->Caption(), "挂靠标签"_pt);
}

TEST_F(DBLabel, PlacedOnEachSideOfItsControl) {
    struct Case {
        TPos pos;
        int labelHeight;
        ui::TPoint at;
    };
    // The edit sits at (100, 50) and is 40 by 21. Left: 100 - 30 - 4 = 66, with the top centred at
    // 50 + 10 - 6 = 54. Right: 100 + 40 + 4 = 144. Top: 50 - 13 - 4 = 33. Bottom: 50 + 21 + 4 =
    // 75.
    const Case cases[] = {
        {psLeft, 13, {100 - 30 - 4, 50 + 10 - 6}},
        {psLeft, 21, {66, 50}},  // as high as the control: the same top
        {psRight, 13, {100 + 40 + 4, 54}},
        {psTop, 13, {100, 50 - 13 - 4}},
        {psBottom, 13, {100, 50 + 21 + 4}},
    };
    for (const Case& c : cases) {
        auto* edit = Add<ui::TPanel>("ed", ui::Bounds(100, 50, 40, 21));
        TDBLabel* l = Label();
        l->SetHeight(c.labelHeight);
        l->SetPos(c.pos);
        l->SetFocusControl(edit);
        EXPECT_EQ(l->Left(), c.at.X) << ui::GetEnumProp(l, "Pos");
        EXPECT_EQ(l->Top(), c.at.Y) << ui::GetEnumProp(l, "Pos");
        l->Free();
        edit->Free();
    }
}

// The edit is at (10, 5). Left placement would give 10 - 30 - 4 = -24, and top placement 5 - 13 -
// 4 = -12; both are clamped to 0.
TEST_F(DBLabel, NeverPlacedAboveOrLeftOfItsParent) {
    auto* edit = Add<ui::TPanel>("ed", ui::Bounds(10, 5, 40, 21));
    TDBLabel* l = Label();
    l->SetFocusControl(edit);
    EXPECT_EQ(l->Left(), 0);
    l->SetPos(psTop);
    EXPECT_EQ(l->Top(), 0);
}

// A gap of 10 gives 100 - 30 - 10 = 60. Turning AutoAlign back on places the label at once on its
// new side: 100 + 40 + 10 = 150.
TEST_F(DBLabel, GapAndSettingsMoveTheLabel) {
    auto* edit = Add<ui::TPanel>("ed", ui::Bounds(100, 50, 40, 21));
    TDBLabel* l = Label();
    l->SetFocusControl(edit);
    l->SetGap(10);
    EXPECT_EQ(l->Left(), 60);
    // An unchanged gap does not re-place a label moved by hand.
    l->SetLeft(5);
    l->SetGap(10);
    EXPECT_EQ(l->Left(), 5);
    // Without AutoAlign the label stays where it is.
    l->SetAutoAlign(false);
    l->SetPos(psRight);
    EXPECT_EQ(l->Left(), 5);
    l->SetAutoAlign(true);
    EXPECT_EQ(l->Left(), 150);
}

// The scripted driver answers the error box with OK. The refused label keeps its old control, and
// exactly one mtError box is logged. Re-setting the same control neither re-places the label nor
// shows a box. Nil detaches it.
TEST_F(DBLabel, ASecondLabelForTheSameControlIsRefused) {
    ui::TScriptedDriver driver;
    driver.WhenMessage().Click("OK");
    auto* edit = Add<ui::TPanel>("ed", ui::Bounds(100, 50, 40, 21));
    auto* other = Add<ui::TPanel>("ed2", ui::Bounds(100, 150, 40, 21));
    TDBLabel* first = Label("lbl1");
    TDBLabel* second = Label("lbl2");
    first->SetFocusControl(edit);
    second->SetFocusControl(other);

    second->SetFocusControl(edit);
    EXPECT_EQ(second->FocusControl(), other);  // keeps its control
    ASSERT_EQ(ui::DialogLog().size(), 1u);
    EXPECT_EQ(ui::DialogLog()[0].Kind, ui::mtError);
    EXPECT_EQ(ui::DialogLog()[0].Text, "不能同时有两个 DBLabel 指到同一个 Control."_pt);

    // Its own control again: nothing happens, no box.
    first->SetLeft(3);
    first->SetFocusControl(edit);
    EXPECT_EQ(first->Left(), 3);
    EXPECT_EQ(ui::DialogLog().size(), 1u);

    first->SetFocusControl(nullptr);
    EXPECT_EQ(first->FocusControl(), nullptr);
}

// The field is named ACCNO but the edit names "accno", and it is still found. With AutoCaption off
// the designed caption stays. Switching it on takes the field's DisplayLabel right away.
TEST_F(DBLabel, TakesTheDisplayLabelOfTheBoundField) {
    auto* dataSet = new ui::TClientDataSet(form);
    auto* field = new ui::TStringField(form);
    field->SetFieldName("ACCNO");
    field->SetDisplayLabel("Account");
    field->SetDataSet(dataSet);
    auto* source = new ui::TDataSource(form);
    source->SetDataSet(dataSet);
    auto* edit = Add<TDataAwareEdit>("ed", ui::Bounds(100, 50, 40, 21));
    edit->DataSource = source;
    edit->DataField = "accno";

    TDBLabel* l = Label();
    l->SetAutoCaption(false);
    l->SetFocusControl(edit);
    EXPECT_EQ(l->Caption(), "挂靠标签"_pt);  // as designed
    l->SetAutoCaption(true);
    EXPECT_EQ(l->Caption(), "Account");
    // A field that is not there leaves the caption.
    edit->DataField = "NOPE";
    l->SetCaption("kept");
    l->RefreshPlace();
    EXPECT_EQ(l->Caption(), "kept");
}

// FieldDefs alone create no field. Only after CreateDataSet does FieldByName find one, and
// RefreshPlace then picks up its display label.
TEST_F(DBLabel, TakesTheLabelOfAFieldTheDataSetMadeWhenItOpened) {
    auto* dataSet = new ui::TClientDataSet(form);
    dataSet->FieldDefs()->Add("CURRENCY", ui::ftString, 4);
    auto* source = new ui::TDataSource(form);
    source->SetDataSet(dataSet);
    auto* edit = Add<TDataAwareEdit>("ed", ui::Bounds(100, 50, 40, 21));
    edit->DataSource = source;
    edit->DataField = "CURRENCY";
    TDBLabel* l = Label();
    l->SetFocusControl(edit);
    EXPECT_EQ(l->Caption(), "挂靠标签"_pt) << "a closed dataset has no fields yet";
    dataSet->CreateDataSet();
    dataSet->FieldByName("CURRENCY")->SetDisplayLabel("Currency");
    l->RefreshPlace();
    EXPECT_EQ(l->Caption(), "Currency");
}

}  // namespace
}  // namespace controlstest
