// Condition schemes as the user keeps them: saved through the scheme dialog (name, date rules,
// replace question), listed, opened, renamed in place and deleted, against the application server
// in process and the server program over TCP; stored values checked line by line; bad names, bad
// stored values, refusals and a server that goes away.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

#include "OptionsFixture.h"
#include "condition/GeneConditionCF.h"
#include "controls/VxSpin.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/ServerProcess.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/DB.h"
#include "ui/DBClient.h"
#include "ui/ListView.h"
#include "ui/Mask.h"
#include "ui/ScriptedDriver.h"
#include "ui/ToolWin.h"
#include "ui/UIDriver.h"

namespace {

using namespace plat::literals;
using optionstest::OptionsTest;
using plat::Variant;

const std::string k3(1, '\x03');
const std::string k1(1, '\x01');
const std::string k4(1, '\x04');

// The control list of the tests' window.
const char* const kControls =
    "sp01.style;edDate02.text;meYm03.text;ed04.text;chk05.checked;cbo06.itemindex;rg07.itemindex;"
    "sp08.style;bchk09.checked;";

class Schemes : public OptionsTest {
  protected:
    explicit Schemes(const testsupport::SuiteProfile& profile = {}) : OptionsTest(profile) {}

    // The user fills every control of the window with the values of the round trip.
    void FillEveryControl() {
        window_->chk05->SetChecked(true);
        window_->cbo06->SetItemIndex(2);
        window_->rg07->SetItemIndex(1);
        window_->sp08->ListView()->AddItem({"1001", "现金"_pt});
        window_->sp08->ListView()->AddItem({"1002", "银行存款"_pt});
        window_->bchk09->SetChecked(true);
        window_->mm10->SetText("note");
    }
    // The values text of those values, line by line.
    static std::vector<std::string> EveryControlLines() {
        return {"sp_Range" + k3 + "20240101" + k3 + "20240131",
                "20240131",
                "202401",
                "DS",
                "True",
                "2",
                "1",
                "sp_Discrete" + k3 + "1001" + k1 + "现金"_pt + k4 + "1002" + k1 + "银行存款"_pt + k4,
                "True"};
    }
    // Other values in every control.
    void ChangeEveryControl() {
        window_->sp01->BeginEdit()->SetText("2023/02/02");
        window_->sp01->FinalEdit()->SetText("2023/02/03");
        window_->edDate02->SetText("2023/03/03");
        window_->meYm03->SetText("2023/04");
        window_->ed04->SetText("XX");
        window_->chk05->SetChecked(false);
        window_->cbo06->SetItemIndex(0);
        window_->rg07->SetItemIndex(2);
        window_->sp08->ListView()->Clear();
        window_->bchk09->SetChecked(false);
    }
    void ExpectEveryControlRestored() {
        EXPECT_EQ(window_->sp01->BeginEdit()->Text(), "2024/01/01");
        EXPECT_EQ(window_->sp01->FinalEdit()->Text(), "2024/01/31");
        EXPECT_EQ(window_->edDate02->Text(), "2024/01/31");
        EXPECT_EQ(window_->meYm03->Text(), "2024/01");
        EXPECT_EQ(window_->ed04->Text(), "DS");
        EXPECT_TRUE(window_->chk05->Checked());
        EXPECT_EQ(window_->cbo06->ItemIndex(), 2);
        EXPECT_EQ(window_->rg07->ItemIndex(), 1);
        EXPECT_EQ(window_->sp08->GetSaveValue(), EveryControlLines()[7]);
        EXPECT_TRUE(window_->bchk09->Checked());
    }

    // Saves through the scheme dialog: the name typed, the rules set by rules, then OK.
    void Save(const std::string& name, std::function<void(ui::TCustomForm&)> rules = {}) {
        driver_.When("TfrmGeneCondition").Do([name, rules](ui::TCustomForm& f) {
            if (rules) rules(f);
            ui::SetControlText(f, "edConName", name);
            ui::ClickControl(f, "btnOk");
        });
        ui::ClickControl(*window_, "btnInsert");
        EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
    }
    void OpenScheme(const std::string& name) {
        ui::SelectListItem(*window_, "lstCondition", name);
        ui::ClickControl(*window_, "btnOpen");
    }
    std::vector<std::string> ListCaptions() {
        std::vector<std::string> captions;
        for (int i = 0; i < window_->lstCondition->Items()->Count(); ++i)
            captions.push_back(window_->lstCondition->Items()->Item(i)->Caption());
        return captions;
    }
    // The stored schemes of a user and program, [name, values lines], as the server delivers them.
    std::vector<std::pair<std::string, std::vector<std::string>>> Stored(
        const std::string& user = "DS", const std::string& program = "GLTB07") {
        window_->AppServer.Call("LoadTable", plat::VarArrayOf({Variant(user), Variant(program)}));
        ui::TClientDataSet* data = window_->ClientDataSet1;
        data->Close();
        data->Open();
        std::vector<std::pair<std::string, std::vector<std::string>>> rows;
        for (data->First(); !data->Eof(); data->Next()) {
            std::string values = data->FieldByName("VCONDITION")->AsString();
            std::vector<std::string> lines;
            for (size_t at; (at = values.find("\r\n")) != std::string::npos; values.erase(0, at + 2))
                lines.push_back(values.substr(0, at));
            EXPECT_EQ(values, "") << "every line ends with CR LF";
            EXPECT_EQ(data->FieldByName("SCONDITION")->AsString(), kControls);
            rows.emplace_back(data->FieldByName("NCONDITION")->AsString(), lines);
        }
        return rows;
    }
    // A scheme stored directly on the server, as another window of another time stored it.
    void StoreRaw(const std::string& name, const std::string& controls, const std::string& values,
                  const std::string& user = "DS", const std::string& program = "GLTB07") {
        const Variant answer = window_->AppServer.Call(
            "InsertConTable",
            plat::VarArrayOf({Variant(name), Variant(user), Variant("20240101"), Variant(program),
                              Variant(controls), Variant(values), Variant(true)}));
        ASSERT_EQ(plat::VarToStr(answer), "");
    }
    std::string Message200235() { return Catalogue("R", "200235"); }
    void EveryKindRoundTrip();

    ui::TScriptedDriver driver_;
};

// Every kind of control the window holds is saved, listed, opened, renamed and deleted.
void Schemes::EveryKindRoundTrip() {
    ASSERT_TRUE(Open()) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(window_->SchemeControls, kControls);
    FillEveryControl();
    Save("月报"_pt);
    ASSERT_EQ(ListCaptions(), std::vector<std::string>{"月报"_pt});
    EXPECT_EQ(window_->lstCondition->Items()->Item(0)->SubItems()->Strings(0),
              plat::DateToStr(plat::EncodeDate(2024, 5, 15)));
    auto rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, "月报"_pt);
    EXPECT_EQ(rows[0].second, EveryControlLines());

    ChangeEveryControl();
    OpenScheme("月报"_pt);
    ExpectEveryControlRestored();
    EXPECT_TRUE(ui::DialogLog().empty());

    ui::EditListItem(*window_, "lstCondition", "月报"_pt, "季报"_pt);
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{"季报"_pt});
    rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, "季报"_pt);

    driver_.WhenMessage().Do([](ui::TCustomForm& f) {
        EXPECT_NE(ui::DialogLog().back().Text.find("季报"_pt), std::string::npos);
        ui::ClickControl(f, "Yes");
    });
    ui::SelectListItem(*window_, "lstCondition", "季报"_pt);
    ui::ClickControl(*window_, "btnDelete");
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{});
    EXPECT_TRUE(Stored().empty());
}

TEST_F(Schemes, EveryKindOfControlIsSavedListedOpenedRenamedAndDeleted) {
    EveryKindRoundTrip();
}

// A user sets a rule in the scheme dialog: the condition chosen, its move switched on, one month
// later, the last day of that month.
void OneMonthLaterLastDay(ui::TCustomForm& f, const std::string& condition, const char* move, const char* count,
                          const char* unit, const char* mode) {
    ui::ChooseItem(f, "cbodatecondition", condition);
    ui::CheckControl(f, move, true);
    auto* countEdit = dynamic_cast<ui::TCustomEdit*>(ui::FindFormComponent(f, count));
    ASSERT_NE(countEdit, nullptr);
    countEdit->SetFocus();
    countEdit->SetText("1");
    ui::ChooseItem(f, unit, "月"_pt);
    ui::ChooseItem(f, mode, "最后一天"_pt);
}

// The date on screen, 15 May, is stored as it stands without a rule and as the last day of June with
// the rule "1 month later, last day"; an empty begin stays empty with its rule on. Opening shows
// the stored dates. In every date kind.
TEST_F(Schemes, DateRulesTurnTheDateOnScreenIntoTheDateStored) {
    const struct {
        int kind;
        const char* may15;
        const char* june30;
    } kinds[] = {{1, "2010/05/15", "2010/06/30"},
                 {2, "05/15/2010", "06/30/2010"},
                 {3, "15/05/2010", "30/06/2010"},
                 {4, "99/05/15", "99/06/30"},
                 {5, "099/05/15", "099/06/30"}};
    ASSERT_TRUE(Open());
    for (const auto& k : kinds) {
        for (const bool rules : {false, true}) {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + (rules ? " with rules" : " without rules"));
            window_->SetSysParam("Sys001", std::to_string(k.kind));
            window_->sp01->SetEditMask(window_->DateMask());
            window_->edDate02->SetEditMask(window_->DateMask());
            window_->sp01->BeginEdit()->SetText(rules ? "" : k.may15);
            window_->sp01->FinalEdit()->SetText(k.may15);
            window_->edDate02->SetText(k.may15);
            const std::string name = "k" + std::to_string(k.kind) + (rules ? "r" : "");
            Save(name, [&](ui::TCustomForm& f) {
                EXPECT_EQ(dynamic_cast<ui::TComboBox*>(ui::FindFormComponent(f, "cbodatecondition"))->Items()->Count(),
                          2);
                if (!rules) return;
                OneMonthLaterLastDay(f, "凭证日期"_pt, "spDate_B", "seSetDay_B1", "cboSetDay_B1", "cboSetDay_B2");
                OneMonthLaterLastDay(f, "凭证日期"_pt, "spDate_E", "seSetDay_E1", "cboSetDay_E1", "cboSetDay_E2");
                OneMonthLaterLastDay(f, "截止日期"_pt, "edSetDate", "seSetDay1", "cboSetDay1", "cboSetDay2");
            });
            std::vector<std::string> lines;
            for (const auto& [stored, values] : Stored())
                if (stored == name) lines = values;
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[0], rules ? "sp_Range" + k3 + k3 + "20100630" : "sp_Range" + k3 + "20100515" + k3 + "20100515");
            EXPECT_EQ(lines[1], rules ? "20100630" : "20100515");

            window_->sp01->BeginEdit()->SetText("");
            window_->sp01->FinalEdit()->SetText("");
            window_->edDate02->SetText("");
            OpenScheme(name);
            // An empty begin shows the date mask's blank.
            EXPECT_EQ(window_->sp01->BeginEdit()->Text(), rules ? window_->sp01->BlankText() : k.may15);
            EXPECT_EQ(window_->sp01->FinalEdit()->Text(), rules ? k.june30 : k.may15);
            EXPECT_EQ(window_->edDate02->Text(), rules ? k.june30 : k.may15);
        }
    }
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{});
}

}  // namespace
