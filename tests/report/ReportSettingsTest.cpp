// The report level's settings: the footer and sign-off defaults of the program's settings row, the
// date types and the web report button after the company's system parameters, the output boxes,
// the footer and sign-off numbers with their catalogue checks and lookups, the system page's
// layout, the scheme controls, the extension name, and the settings in a submitted job's request
// (in process and over TCP).
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "RptTestWindow.h"
#include "controls/BtChkBox.h"
#include "controls/DBLabel.h"
#include "controls/F2Button.h"
#include "platform/SysUtils.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"

namespace {

using plat::Variant;
using rpttest::Login;
using rpttest::Texts;

using Settings = rpttest::ReportTest<TfrmGltRptTest>;

Login Program(const char* library) {
    Login login;
    login.Library = library;
    return login;
}

// The texts of a block: number and three lines.
std::vector<std::string> BlockTexts(ui::TEdit* number, ui::TEdit* a, ui::TEdit* b, ui::TEdit* c) {
    return {number->Text(), a->Text(), b->Text(), c->Text()};
}

// The program's settings row gives the blocks; a block the program does not let the user change is
// read-only with its lookup button disabled; a program without a row leaves both blocks empty and
// editable. A program whose direct query is locked disables the query button only.
TEST_F(Settings, BlocksAndButtonsFollowTheProgramsRows) {
    const struct {
        const char* library;
        std::vector<std::string> note;
        bool noteOpen;
        std::vector<std::string> signIn;
        bool signInOpen;
        bool query;
    } cases[] = {
        {"C:\\KRV\\Client\\Gltb07C.dll",
         {"F01", Gb("本报表仅供内部使用"), Gb("金额单位: 元"), ""},
         true,
         {"S01", Gb("制表:"), Gb("审核:"), Gb("核准:")},
         true,
         true},
        {"C:\\KRV\\Client\\Gltb05C.dll",
         {"F02", Gb("机密文件"), "", ""},
         false,
         {"S02", Gb("经办:"), Gb("主管:"), ""},
         false,
         true},
        {"C:\\KRV\\Client\\Gltb02C.dll", {"", "", "", ""}, true, {"", "", "", ""}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        ASSERT_TRUE(Open(Program(c.library))) << ::testing::PrintToString(DialogTexts());
        auto* w = window_;
        EXPECT_EQ(BlockTexts(w->edNoteID, w->edNote1, w->edNote2, w->edNote3), c.note);
        EXPECT_EQ(BlockTexts(w->edSignInID, w->edSignIn1, w->edSignIn2, w->edSignIn3), c.signIn);
        EXPECT_EQ(w->btnNote->Enabled(), c.noteOpen);
        EXPECT_EQ(w->btnSignIn->Enabled(), c.signInOpen);
        for (ui::TEdit* edit : {w->edNoteID, w->edNote1, w->edNote2, w->edNote3})
            EXPECT_EQ(edit->ReadOnly(), !c.noteOpen) << edit->Name();
        for (ui::TEdit* edit : {w->edSignInID, w->edSignIn1, w->edSignIn2, w->edSignIn3})
            EXPECT_EQ(edit->ReadOnly(), !c.signInOpen) << edit->Name();
        // The server runs in this process.
        EXPECT_EQ(w->btnQuery->Enabled(), c.query);
        EXPECT_TRUE(w->btnDesign->Enabled());
        EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
        CloseWindow();
    }
}

// The company's date kind is selected; without Republic-of-China dates (SYS026 "2") the last two
// date types are gone; SYS181 "N" hides the web report button.
TEST_F(Settings, DateTypesAndTheWebButtonFollowTheCompanysParameters) {
    const struct {
        Login login;
        int items;
        int selected;
        bool web;
    } cases[] = {{Login{}, 5, 0, true}, {rpttest::Company02(), 3, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login.Company);
        ASSERT_TRUE(Open(c.login)) << ::testing::PrintToString(DialogTexts());
        EXPECT_EQ(window_->cboDateType->Items()->Count(), c.items);
        EXPECT_EQ(window_->cboDateType->ItemIndex(), c.selected);
        EXPECT_EQ(window_->btnWebDesign->Visible(), c.web);
        CloseWindow();
    }
}

TEST_F(Settings, OutputBoxesBuildTheFlagsAndTheLastOneCannotGo) {
    ASSERT_TRUE(Open());
    ShowSystemPage();
    EXPECT_EQ(window_->OutputFlags, 1);
    EXPECT_TRUE(window_->chkView->Checked());
    EXPECT_FALSE(window_->chkDirectPrint->Enabled());
    Click(window_->chkHTML);
    EXPECT_EQ(window_->OutputFlags, 3);
    Click(window_->chkView);
    EXPECT_EQ(window_->OutputFlags, 2);
    EXPECT_TRUE(DialogTexts().empty());
    // The last checked box unchecked: the message, the flags as they were although the box shows
    // unchecked.
    Click(window_->chkHTML);
    EXPECT_FALSE(window_->chkHTML->Checked());
    EXPECT_EQ(window_->OutputFlags, 2);
    ASSERT_EQ(DialogTexts().size(), 1u);
    EXPECT_EQ(DialogTexts()[0], Catalogue("I", "000005", {Variant("")}));
}

// Leaving a footer or sign-off number checks it against the catalogue of its kind: a known number
// brings its lines, an empty one is accepted, an unknown one (or one of the other kind) is refused
// with the number's name, leaves the block empty and takes the focus back.
TEST_F(Settings, NumbersAreCheckedAgainstTheirCatalogue) {
    const struct {
        bool signIn;
        const char* typed;
        std::vector<std::string> block;
        const char* refusedName;  // UTF-8; null when accepted
    } cases[] = {
        {false,
         "F03",
         {"F03", Gb("本报表含外币金额"), Gb("外币按期末汇率折算"), Gb("金额单位: 元")},
         nullptr},
        {false, "", {"", "", "", ""}, nullptr},
        {false, "F99", {"", "", "", ""}, "页脚编号"},
        {false, "S01", {"", "", "", ""}, "页脚编号"},
        {true, "S03", {"S03", Gb("会计:"), Gb("财务经理:"), Gb("总经理:")}, nullptr},
        {true, "", {"", "", "", ""}, nullptr},
        {true, "X1", {"", "", "", ""}, "签核编号"},
    };
    ASSERT_TRUE(Open());
    ShowSystemPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.signIn ? "sign-off " : "footer ") + c.typed);
        auto* w = window_;
        ui::TEdit* number = c.signIn ? w->edSignInID : w->edNoteID;
        TypeInto(number, c.typed);
        Leave();
        const auto block = c.signIn ? BlockTexts(w->edSignInID, w->edSignIn1, w->edSignIn2, w->edSignIn3)
                                    : BlockTexts(w->edNoteID, w->edNote1, w->edNote2, w->edNote3);
        EXPECT_EQ(block, c.block);
        if (c.refusedName) {
            ASSERT_EQ(DialogTexts().size(), 1u);
            EXPECT_EQ(DialogTexts()[0], Catalogue("W", "000004", {Variant(Gb(c.refusedName))}));
            EXPECT_EQ(w->ActiveControl(), number);
        } else {
            EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
        }
        ui::ClearDialogLog();
    }
}

// Leaving a number unchanged asks nothing: lines the user changed stay.
TEST_F(Settings, ANumberLeftUnchangedIsNotCheckedAgain) {
    ASSERT_TRUE(Open());
    ShowSystemPage();
    TypeInto(window_->edNoteID, "F02");
    Leave();
    ASSERT_EQ(window_->edNote1->Text(), Gb("机密文件"));
    window_->edNote1->SetText("own line");
    TypeInto(window_->edNoteID, "F02");
    Leave();
    EXPECT_EQ(window_->edNote1->Text(), "own line");
    // The default number, never left before, is not checked either.
    TypeInto(window_->edSignInID, "S01");
    window_->edSignIn2->SetText("own");
    Leave();
    EXPECT_EQ(window_->edSignIn2->Text(), "own");
}

// F2 in a number (or its button) offers the catalogue of its kind; the first chosen row fills the
// block, and leaving the number then asks nothing more.
TEST_F(Settings, F2OffersTheCatalogueOfTheBlocksKind) {
    const struct {
        bool signIn;
        bool button;
        std::vector<std::string> offered;
        std::vector<std::string> block;
    } cases[] = {
        {false,
         false,
         {"F01", "F02", "F03"},
         {"F03", Gb("本报表含外币金额"), Gb("外币按期末汇率折算"), Gb("金额单位: 元")}},
        {true, true, {"S01", "S02", "S03"}, {"S02", Gb("经办:"), Gb("主管:"), ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signIn ? "sign-off" : "footer");
        ASSERT_TRUE(Open());
        ShowSystemPage();
        auto* w = window_;
        picker_->Shown.clear();
        picker_->NextRows = {c.signIn ? 1 : 2};
        ui::TEdit* number = c.signIn ? w->edSignInID : w->edNoteID;
        if (c.button) {
            Click(c.signIn ? w->btnSignIn : w->btnNote);
        } else {
            PressF2(number);
        }
        ASSERT_EQ(picker_->Shown.size(), 1u);
        std::vector<std::string> offered;
        for (const Variant& row : picker_->Shown[0].Rows)
            offered.push_back(plat::VarToStr(row[0]));
        EXPECT_EQ(offered, c.offered);
        const auto block = c.signIn ? BlockTexts(w->edSignInID, w->edSignIn1, w->edSignIn2, w->edSignIn3)
                                    : BlockTexts(w->edNoteID, w->edNote1, w->edNote2, w->edNote3);
        EXPECT_EQ(block, c.block);
        EXPECT_EQ(w->EnteredId, c.block[0]);
        Leave();
        EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
        EXPECT_EQ(picker_->Shown.size(), 1u);
        CloseWindow();
    }
}

// A block the program locked keeps its settings: F2 offers nothing.
TEST_F(Settings, ALockedBlockOffersNoLookup) {
    ASSERT_TRUE(Open(Program("C:\\KRV\\Client\\Gltb05C.dll")));
    ShowSystemPage();
    picker_->NextRows = {2};
    PressF2(window_->edNoteID);
    EXPECT_TRUE(picker_->Shown.empty());
    EXPECT_EQ(window_->edNoteID->Text(), "F02");
}

// The system page's layout, spot-checked, and the web button beside the periodic toggle.
TEST_F(Settings, TheSystemPageIsLaidOutForTheReport) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    EXPECT_EQ(w->btnWebDesign->Left(), w->btnPeriod->Left() + w->btnPeriod->Width() + 15);
    ShowSystemPage();
    EXPECT_GE(w->Width(), 585);
    EXPECT_GE(w->Height(), 460);
    EXPECT_EQ(w->edPrintDate->Left(), 70);
    EXPECT_EQ(w->edPrintDate->Width(), 75);
    EXPECT_EQ(w->edPrintDate->TabOrder(), 0);
    EXPECT_EQ(w->btnPrintDate->Left(),
              w->edPrintDate->Left() + w->edPrintDate->Width() + w->btnPrintDate->Gap());
    EXPECT_EQ(w->cboDateType->Left(), 280);
    EXPECT_EQ(w->cboDateType->TabOrder(), 1);
    EXPECT_EQ(w->grpGenTime->Top(), 31);
    EXPECT_EQ(w->grpGenTime->Width(), 225);
    EXPECT_EQ((std::vector<int>{w->grpGenType->Left(), w->grpGenType->Top(), w->grpGenType->Width(),
                                w->grpGenType->Height()}),
              (std::vector<int>{242, 31, 146, 62}));
    EXPECT_EQ(w->chkHTML->Top(), 28);
    EXPECT_EQ(w->chkNotify->Left(), 241);
    EXPECT_EQ(w->btnNotify->Top(), 116);
    EXPECT_EQ(w->grpNote->Top(), 152);
    EXPECT_EQ(w->grpSignIn->Top(), 256);
    EXPECT_EQ(w->grpSignIn->TabOrder(), 6);
    EXPECT_EQ(w->edNote3->Top(), 74);
    EXPECT_EQ(w->edSignIn2->Width(), 365);
    EXPECT_EQ(w->lblSignIn1->Left(), 9);
    EXPECT_EQ(w->lblNote1->Left(), 10);
    EXPECT_EQ(w->chkSignInEPPrint->Top(), 16);
    EXPECT_EQ(w->edNote1->MaxLength(), 255);
    EXPECT_EQ(w->edSignInID->MaxLength(), 6);
}

// The footer and sign-off controls join a scheme after the condition pages' controls.
TEST_F(Settings, SchemesKeepTheFooterAndSignOffBlocks) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(window_->SchemeControls,
              "ed01.text;chk02.checked;"
              "edNoteID.text;chkNoteEPPrint.checked;edNote1.text;edNote2.text;edNote3.text;"
              "edSignInID.text;chkSignInEPPrint.checked;edSignIn1.text;edSignIn2.text;edSignIn3.text;");
}

TEST_F(Settings, TheExtensionNameIsUpperCaseTrimmedAndAtMostTenCharacters) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(window_->ExtName(), "");
    const std::pair<const char*, const char*> cases[] = {{"a", "A"},
                                                         {"  usd ", "USD"},
                                                         {"abcdefghijkl", "ABCDEFGHIJ"},
                                                         {"0123456789", "0123456789"},
                                                         {"", ""}};
    for (const auto& [given, kept] : cases) {
        window_->SetExtName(given);
        EXPECT_EQ(window_->ExtName(), kept) << given;
    }
}

// A submitted job carries the output flags and the extension name as entries 13 and 14, and the
// sign-off, footer and date-type rows after the window's own rows, before the print date.
class SettingsInRequest : public Settings, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingsInRequest, TheJobCarriesTheReportSettings) {
    if (GetParam()) UseServerProgram();
    ASSERT_TRUE(Open()) << ::testing::PrintToString(DialogTexts());
    auto* w = window_;
    EXPECT_EQ(w->LocalServer, !GetParam());
    if (GetParam()) {
        // The report runs in this process only where the server does.
        EXPECT_FALSE(w->btnQuery->Enabled());
        EXPECT_FALSE(w->btnDesign->Enabled());
    }
    w->ed01->SetText("DS");
    ShowSystemPage();
    Click(w->chkHTML);
    Click(w->chkSignInEPPrint);
    TypeInto(w->edNoteID, "F02");
    Leave();
    w->cboDateType->SetItemIndex(2);
    w->SetExtName("usd");
    Confirm();
    ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
    const Variant request = StoredRequest();
    const Variant env = request[0], captions = request[1], values = request[2];
    ASSERT_EQ(plat::VarArrayHighBound(env, 1), 14);
    EXPECT_EQ(env[2].AsInteger(), 14);
    EXPECT_EQ(env[3].AsInteger(), 6);
    EXPECT_EQ(Texts(env[9]), "R");
    EXPECT_EQ(env[13].AsInteger(), 3);
    EXPECT_EQ(Texts(env[14]), "USD");
    ASSERT_EQ(plat::VarArrayHighBound(captions, 1), 6);
    EXPECT_EQ(Texts(captions[2]), "[" + Gb("打印明细") + "|chk02]");
    EXPECT_EQ(Texts(captions[3]), "[" + Gb("签核") + "|grpSignIn]");
    EXPECT_EQ(Texts(captions[4]), "[" + Gb("页脚") + "|grpNote]");
    EXPECT_EQ(Texts(captions[5]), "[" + Gb("日期类型") + "|cboDateType]");
    EXPECT_EQ(Texts(captions[6]), "[" + Gb("制表日期") + "|edPrintDate]");
    EXPECT_EQ(Texts(values[1]), "DS");
    EXPECT_EQ(Texts(values[3]), "[" + Gb("每页打印签核") + "|true|S01|" + Gb("制表:") + "|" + Gb("审核:") +
                                    "|" + Gb("核准:") + "]");
    EXPECT_EQ(Texts(values[4]), "[" + Gb("每页打印页脚") + "|false|F02|" + Gb("机密文件") + "||]");
    EXPECT_EQ(Texts(values[5]), "[3|" + Gb("公历 DDMMYYYY") + "]");
    EXPECT_EQ(Texts(values[6]), "20240515");
}

// Opening a scheme fills the footer and sign-off blocks, except a block the program locked: it
// keeps the program's settings (its check box is not locked and follows the scheme).
TEST_F(Settings, AnOpenedSchemeLeavesALockedBlockAsTheProgramSetIt) {
    ASSERT_TRUE(Open(Program("C:\\KRV\\Client\\Gltb05C.dll")));
    auto* w = window_;
    ASSERT_TRUE(
        w->ApplyScheme("edNoteID.text;chkNoteEPPrint.checked;edNote1.text;edNote2.text;edNote3.text;"
                       "edSignInID.text;edSignIn1.text;",
                       "F01\r\nTrue\r\nx1\r\nx2\r\nx3\r\nS01\r\ny1\r\n"));
    EXPECT_EQ(w->edNoteID->Text(), "F02");
    EXPECT_EQ(w->edNote1->Text(), Gb("机密文件"));
    EXPECT_EQ(w->edNote2->Text(), "");
    EXPECT_EQ(w->edNote3->Text(), "");
    EXPECT_TRUE(w->chkNoteEPPrint->Checked());
    EXPECT_EQ(w->edSignInID->Text(), "S02");
    EXPECT_EQ(w->edSignIn1->Text(), Gb("经办:"));
    CloseWindow();

    ASSERT_TRUE(Open());
    ASSERT_TRUE(window_->ApplyScheme("edNoteID.text;edNote1.text;edSignIn1.text;", "F02\r\nx1\r\ny1\r\n"));
    EXPECT_EQ(window_->edNoteID->Text(), "F02");
    EXPECT_EQ(window_->edNote1->Text(), "x1");
    EXPECT_EQ(window_->edSignIn1->Text(), "y1");
}

INSTANTIATE_TEST_SUITE_P(InProcessAndOverTcp, SettingsInRequest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OverTcp" : "InProcess"; });

// A block the program locked is still sent as it stands.
TEST_F(Settings, ALockedBlockIsSentAsItStands) {
    ASSERT_TRUE(Open(Program("C:\\KRV\\Client\\Gltb05C.dll")));
    window_->ed01->SetText("DS");
    Confirm();
    ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
    const Variant values = StoredRequest()[2];
    EXPECT_EQ(Texts(values[4]), "[" + Gb("每页打印页脚") + "|false|F02|" + Gb("机密文件") + "||]");
    EXPECT_EQ(Texts(values[3]),
              "[" + Gb("每页打印签核") + "|false|S02|" + Gb("经办:") + "|" + Gb("主管:") + "|]");
}

}  // namespace
