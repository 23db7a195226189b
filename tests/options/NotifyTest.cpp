// The recipient dialog of the completion alert, driven as the user drives it: recipients found
// through the lookup service (system users) or the portal web service (portal users), kept in the
// recipients text and read back from it; the portal's failures; the portal-user pick list.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "OptionsFixture.h"
#include "condition/BaseGene.h"
#include "options/PortalUser.h"
#include "options/VxNotify.h"
#include "platform/ProgramText.h"
#include "platform/Variant.h"
#include "suite/db/SqliteDb.h"
#include "suite/portal/PortalService.h"
#include "suite/workcenter/WorkCenter.h"
#include "support/LoopbackHttpServer.h"
#include "support/SuiteMachine.h"
#include "ui/Aligrid.h"
#include "ui/Dialogs.h"
#include "ui/Grids.h"
#include "ui/ScriptedDriver.h"
#include "ui/UIDriver.h"

using namespace plat::literals;

namespace {

// Start of every recipient list the dialog is expected to produce; a dialog accepted with no
// recipients gives the plain text N instead.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";

// The lookup service's user: chooses the rows it is told to and remembers the lists shown.
class TPicker : public suite::Picker {
  public:
    // Row indices handed back for any pick list; left empty, the lookup chooses nothing and the
    // dialog's row stays as it was.
    std::vector<int> NextRows;
    // Counts pick lists shown, so a test can tell whether a key or button reached the lookup
    // service at all.
    int Shown = 0;
    std::vector<int> ChooseRows(const suite::PickList&) override {
        ++Shown;
        return NextRows;
    }
    std::string ChooseDate(const std::string&, bool) override { return {}; }
};

// The reference dynamic_cast throws std::bad_cast for any other form, so this is only used inside
// TfrmNotify handlers.
ui::TStringAlignGrid* Grid(ui::TCustomForm& form) {
    return dynamic_cast<TfrmNotify&>(form).grReceive;
}

// The cells of a row of the recipient grid.
std::vector<std::string> Row(ui::TCustomForm& form, int row) {
    // Eight columns as the tests use them: ID, name, mobile, mail, kind, then three message flags.
    // Each flag reads Y or empty and becomes a Msg letter Y or N, so flags empty, Y, Y give Msg
    // NYY.
    std::vector<std::string> cells;
    for (int col = 0; col < 8; ++col)
        cells.push_back(Grid(form)->Cells(col, row));
    return cells;
}

testsupport::SuiteProfile ShortWebServiceTimeOut() {
    testsupport::SuiteProfile profile;
    // A WebServiceTimeout value of 1 lets the silent portal case finish within the ten-second
    // bound the failure test sets.
    profile.ExtraRegistry =
        "[HKEY_LOCAL_MACHINE\\Software\\KRV\\Suite]\n\"WebServiceTimeout\"=dword:00000001\n";
    return profile;
}

class Notify : public ::testing::Test {
  protected:
    // suite_ is declared before portal_, so its data folder exists when the portal is built;
    // picker_ is already made when the body hands it on.
    Notify() : suite_(SUITE_BIN_DIR, ShortWebServiceTimeOut()), portal_(suite_.DataFolder()) {
        suite_.Temp().MakeFolder("C:\\Temp");
        ui::ClearDialogLog();
        window_ = ui::Create<TfrmBaseGene>(nullptr);
        window_->SetModuleFileName("C:\\KRV\\Client\\Gltb07C.dll");
        window_->UserID = "DS";
        window_->CompanyID = "01";
        window_->DBName = "KRVDEMO01";
        // The work center carries picker_, so the lookups the dialog asks for are answered by
        // TPicker.
        window_->WorkCenter = plat::Variant(suite::CreateWorkCenter({"DS", "01", "KRVDEMO01"}, picker_));
        window_->PrepareServices();
        // The option window's program asks for the lookup service.
        window_->ServiceFlags |= 4;
        window_->CreateLookupService();
    }
    // The body runs before members are destroyed, so pending messages from freeing the window are
    // processed while suite_ and portal_ still exist.
    ~Notify() override {
        window_->Free();
        ui::Application->ProcessMessages();
    }

    // Runs the dialog with the portal in use (its address) or not (empty); the driver's script for
    // the dialog is given by the test.
    std::string Choose(const std::string& recipients, const std::string& portalAddress = "") {
        // An empty address sends the startup switch N, any other sends Y. The driver's handlers
        // run while ChooseRecipients holds the dialog open; it returns the new text after OK, the
        // given text after cancel.
        return ChooseRecipients(window_, recipients, portalAddress.empty() ? "N" : "Y", portalAddress);
    }

    testsupport::SuiteMachine suite_;
    suite::PortalService portal_;
    std::shared_ptr<TPicker> picker_ = std::make_shared<TPicker>();
    // Handlers registered with When or WhenMessage answer the dialogs and messages that open
    // during a Choose; Unused lists any that nothing took.
    ui::TScriptedDriver driver_;
    TfrmBaseGene* window_ = nullptr;
};

TEST_F(Notify, SystemUsersAreFoundThroughTheLookupServiceAndKeptInTheText) {
    picker_->NextRows = {0};  // A001, the first active user
    // Holds a quote, angle brackets, an ampersand and an apostrophe: the saved text escapes the
    // first four and leaves the apostrophe as it is.
    const std::string name = "O\"Brien <&> Sons'";
    driver_.When("TfrmNotify").Do([&](ui::TCustomForm& f) {
        // The cell button on column 0 asks the lookup service, and row 0 of its list fills the
        // whole row, with the first message flag set.
        ui::ClickCellButton(f, "grReceive", 0, 1);
        EXPECT_EQ(Row(f, 1),
                  (std::vector<std::string>{"A001", "张会计"_pt, "13800000001", "zhang@demo01.example",
                                            "1.系统用户"_pt, "Y", "", ""}));
        // A second recipient typed in a new row: Down on the last row appends it.
        ui::PressKey(ui::VK_DOWN, {}, Grid(f)->InplaceEditor());
        // Row 0 is the heading, so three rows mean two recipients.
        ASSERT_EQ(Grid(f)->RowCount(), 3);
        EXPECT_EQ(Grid(f)->Row(), 2);
        ui::EditCell(f, "grReceive", 0, 2, "X&1");
        ui::EditCell(f, "grReceive", 1, 2, name);
        ui::ChooseCellItem(f, "grReceive", 4, 2, "1.系统用户"_pt);
        // Columns 6 and 7 ticked, column 5 left empty: Msg NYY.
        ui::ClickCheckCell(f, "grReceive", 6, 2);
        ui::ClickCheckCell(f, "grReceive", 7, 2);
        ui::ClickControl(f, "BitBtn1");
    });
    const std::string text = Choose("");
    EXPECT_EQ(picker_->Shown, 1);
    // Empty mobile and mail cells are left out of R2 rather than written as empty attributes.
    EXPECT_EQ(
        text,
        kHead + "<Root><R1 ID=\"A001\" Name=\"" + "张会计"_pt +
            "\" Mob=\"13800000001\" Mail=\"zhang@demo01.example\" Type=\"1\" Msg=\"YNN\"/>"
            "<R2 ID=\"X&amp;1\" Name=\"O&quot;Brien &lt;&amp;&gt; Sons'\" Type=\"1\" Msg=\"NYY\"/></Root>");

    // Opened again, the dialog shows the same recipients and gives the same text back.
    driver_.When("TfrmNotify").Do([&](ui::TCustomForm& f) {
        EXPECT_EQ(Grid(f)->RowCount(), 3);
        EXPECT_EQ(Row(f, 2), (std::vector<std::string>{"X&1", name, "", "", "1.系统用户"_pt, "", "Y", "Y"}));
        ui::ClickControl(f, "BitBtn1");
    });
    EXPECT_EQ(Choose(text), text);
}

TEST_F(Notify, PortalUsersArePickedFromThePortalsAnswer) {
    const std::string systemUser = kHead + "<Root><R1 ID=\"A001\" Name=\"n\" Type=\"1\" Msg=\"YNN\"/></Root>";
    driver_.When("TfrmNotify").Do([&](ui::TCustomForm& f) {
        // With the portal in use the kind list offers kind 5 alone, yet the stored row still shows
        // kind 1.
        EXPECT_EQ(dynamic_cast<TfrmNotify&>(f).KindList(), std::vector<std::string>{"5.Portal用户"_pt});
        EXPECT_EQ(Row(f, 1)[4], "1.系统用户"_pt) << "a stored system user keeps its kind";
        ui::PressKey(ui::VK_DOWN, {}, Grid(f)->InplaceEditor());
        ui::ClickCellButton(f, "grReceive", 0, 2);
        // A portal pick fills only ID, name and kind 5, and sets the first message flag, giving
        // Msg YNN.
        EXPECT_EQ(Row(f, 2),
                  (std::vector<std::string>{"A002", "李出纳"_pt, "", "", "5.Portal用户"_pt, "Y", "", ""}));
        ui::ClickControl(f, "BitBtn1");
    });
    // Used during the TfrmNotify handler: the pick list opens inside its ClickCellButton, and the
    // user chosen here is what that handler then finds in row 2.
    driver_.When("TfrmPortalUser").Do([&](ui::TCustomForm& f) {
        EXPECT_EQ(f.Caption(), "被通知人"_pt) << "the pick list has its owner's caption";
        auto* users = dynamic_cast<TfrmPortalUser&>(f).grUser;
        ASSERT_EQ(users->RowCount(), 5);
        EXPECT_EQ(users->Cells(0, 4), "DS");
        EXPECT_EQ(users->Cells(1, 4), "系统管理员"_pt);
        // Down to the second user; Enter in the grid chooses it (the default button).
        users->SetFocus();
        // Down then Enter chooses A002, the user row 2 of the dialog then shows.
        ui::PressKey(ui::VK_DOWN, {}, users);
        ui::PressKey(ui::VK_RETURN, {}, users);
    });
    const std::string text = Choose(systemUser, portal_.Url());
    // One portal call for the single pick; opening with the stored text did not ask the portal.
    EXPECT_EQ(portal_.Calls(), 1);
    EXPECT_EQ(text, kHead +
                        "<Root><R1 ID=\"A001\" Name=\"n\" Type=\"1\" Msg=\"YNN\"/><R2 ID=\"A002\" Name=\"" +
                        "李出纳"_pt + "\" Type=\"5\" Msg=\"YNN\"/></Root>");
    // Both kinds come back as they were, whichever kind the dialog offers.
    for (const std::string& address : {std::string(), portal_.Url()}) {
        driver_.When("TfrmNotify").Click("BitBtn1");
        EXPECT_EQ(Choose(text, address), text) << "portal address '" << address << "'";
    }
}

TEST_F(Notify, ThePortalRequestNamesTheUserCompanyAndLocaleEscaped) {
    // Both values carry XML-special characters, so the portal request shows how each is escaped.
    window_->UserID = "a\"b<&";
    window_->CompanyID = "0'1";
    // The cell button sends the portal request; the dialog is then cancelled, so only the request
    // and the error matter.
    driver_.When("TfrmNotify")
        .Do([](ui::TCustomForm& f) { ui::ClickCellButton(f, "grReceive", 0, 1); })
        .Click("BitBtn2");
    driver_.WhenMessage().Click("OK");
    Choose("", portal_.Url());
    // Inside these attributes the quote becomes &quot; and the apostrophe &apos;, unlike the Name
    // the dialog writes.
    EXPECT_EQ(
        portal_.LastRequest(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request>   <Access>     <Authentication "
        "user=\"a&quot;b&lt;&amp;\" password=\"\"/>     <Connection application=\"TAVRO\" source=\"\"/>     "
        "<Organization name=\"0&apos;1\"/>     <Locale language=\"zh_CN\"/>   </Access>   <RequestContent/> "
        "</Request>");
    // The portal read the company ID as it is, and said so.
    ASSERT_EQ(ui::DialogLog().size(), 1u);
    // The fixed prefix, a newline and a carriage return, then the reason the portal gave, naming
    // the company ID unescaped.
    EXPECT_EQ(ui::DialogLog()[0].Text, "Call portal webservice error! \n\rUnknown organization '0'1'");
}

TEST_F(Notify, PortalFailuresAreReportedAndLeaveTheGridAsItWas) {
    const std::string unreachable =
        "http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/portal";
    struct Case {
        const char* name;
        suite::PortalBehaviour behaviour;
        std::string address;
        std::string message;  // the start of the message shown; empty: none
    } cases[] = {
        {"refusal", suite::PortalBehaviour::Refuse, portal_.Url(),
         "Call portal webservice error! \n\rClosed & gone"},
        {"empty answer", suite::PortalBehaviour::Empty, portal_.Url(), ""},
        {"not XML", suite::PortalBehaviour::Malformed, portal_.Url(), "Call portal webservice error! \n\r"},
        {"unreachable", suite::PortalBehaviour::Answer, unreachable,
         "Call portal webservice error! Cannot reach "},
        {"slow", suite::PortalBehaviour::Silent, portal_.Url(),
         "Call portal webservice error! Cannot reach "},
    };
    // The refusal case's message ends with this text, unescaped, as its expected message shows.
    portal_.SetRefusal("1", "Closed & gone");
    // One kind-5 recipient, so row 1 has content a failed lookup could disturb.
    const std::string before = kHead + "<Root><R1 ID=\"B\" Name=\"b\" Type=\"5\" Msg=\"NYN\"/></Root>";
    for (const Case& c : cases) {
        portal_.SetBehaviour(c.behaviour);
        ui::ClearDialogLog();
        std::vector<std::string> rowBefore, rowAfter;
        driver_.When("TfrmNotify").Do([&](ui::TCustomForm& f) {
            rowBefore = Row(f, 1);
            ui::ClickCellButton(f, "grReceive", 0, 1);
            rowAfter = Row(f, 1);
            ui::ClickControl(f, "BitBtn1");
        });
        // Only cases with a message get an OK handler; the Unused check below fails if a message
        // expected here never opens.
        if (!c.message.empty()) driver_.WhenMessage().Click("OK");
        // Timed so a case that waits on the portal shows up as a failure rather than a slow pass.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Choose(before, c.address), before) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.name;
        EXPECT_EQ(rowAfter, rowBefore) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(ui::DialogLog().empty()) << c.name;
        } else {
            ASSERT_EQ(ui::DialogLog().size(), 1u) << c.name;
            EXPECT_EQ(ui::DialogLog()[0].Text.substr(0, c.message.size()), c.message) << c.name;
        }
        EXPECT_TRUE(driver_.Unused().empty()) << c.name;
    }
}

TEST_F(Notify, RecipientsOfRowsNotNumberedOneToNAreAllKept) {
    // Rows 1 and 3 filled, row 2 left empty: the text names R1 and R3.
    driver_.When("TfrmNotify").Do([](ui::TCustomForm& f) {
        // A dialog opened on an empty text has one empty row after the heading; two appends make
        // rows 1 to 3.
        Grid(f)->AppendRow();
        Grid(f)->AppendRow();
        ui::EditCell(f, "grReceive", 0, 1, "A");
        ui::EditCell(f, "grReceive", 0, 3, "C");
        ui::ClickControl(f, "BitBtn1");
    });
    // R numbers follow the grid rows, so the empty row 2 leaves a gap; no kind means no Type
    // attribute, and no flags give Msg NNN.
    const std::string gaps = Choose("");
    EXPECT_EQ(
        gaps,
        kHead + "<Root><R1 ID=\"A\" Name=\"\" Msg=\"NNN\"/><R3 ID=\"C\" Name=\"\" Msg=\"NNN\"/></Root>");
    driver_.When("TfrmNotify").Do([](ui::TCustomForm& f) {
        // Read back, the gap is not kept: C moves up to row 2, so saving again numbers it R2.
        EXPECT_EQ(Grid(f)->RowCount(), 3);
        EXPECT_EQ(Grid(f)->Cells(0, 1), "A");
        EXPECT_EQ(Grid(f)->Cells(0, 2), "C");
        ui::ClickControl(f, "BitBtn1");
    });
    EXPECT_EQ(
        Choose(gaps),
        kHead + "<Root><R1 ID=\"A\" Name=\"\" Msg=\"NNN\"/><R2 ID=\"C\" Name=\"\" Msg=\"NNN\"/></Root>");
}

TEST_F(Notify, ATextThatIsNoRecipientListGivesOneEmptyRow) {
    // Empty, N, unfinished, unparseable and an empty Root all count as no recipient list.
    for (const std::string& text :
         {std::string(), std::string("N"), std::string("<Root"), std::string("garbage"), kHead + "<Root/>"}) {
        driver_.When("TfrmNotify").Do([&](ui::TCustomForm& f) {
            EXPECT_EQ(Grid(f)->RowCount(), 2) << text;
            EXPECT_EQ(Row(f, 1), std::vector<std::string>(8)) << text;
            ui::ClickControl(f, "BitBtn1");
        });
        // Accepting a blank grid gives N, whatever the text was.
        EXPECT_EQ(Choose(text), "N") << text;
        driver_.When("TfrmNotify").Click("BitBtn2");
        // Cancel returns the text untouched, even when it could not be read.
        EXPECT_EQ(Choose(text), text) << "Cancel keeps " << text;
    }
}

TEST_F(Notify, TheDefaultTextNamesTheUserAsAPortalRecipient) {
    // The default names the user as a kind-5 recipient with only the first flag set; here the
    // apostrophe is escaped as &apos;.
    EXPECT_EQ(DefaultRecipients("DS"),
              kHead + "<Root><R1 ID=\"DS\" Name=\"\" Type=\"5\" Msg=\"YNN\"/></Root>");
    const std::string odd = DefaultRecipients("a\"<&'");
    EXPECT_EQ(odd,
              kHead + "<Root><R1 ID=\"a&quot;&lt;&amp;&apos;\" Name=\"\" Type=\"5\" Msg=\"YNN\"/></Root>");
    driver_.When("TfrmNotify").Do([](ui::TCustomForm& f) {
        EXPECT_EQ(Row(f, 1),
                  (std::vector<std::string>{"a\"<&'", "", "", "", "5.Portal用户"_pt, "Y", "", ""}));
        ui::ClickControl(f, "BitBtn1");
    });
    Choose(odd);
}

TEST_F(Notify, ThePortalIsInUseOnlyWithTheSwitchAndAnAddress) {
    // Only the switch Y together with a non-empty address puts the portal in use; every other
    // pairing offers kind 1 alone.
    struct Case {
        const char* startup;
        const char* address;
        bool portal;
    } cases[] = {{"Y", "http://127.0.0.1:1/portal", true},
                 {"Y", "", false},
                 {"N", "http://127.0.0.1:1/portal", false},
                 {"", "", false}};
    for (const Case& c : cases) {
        picker_->NextRows = {};
        // Shown keeps counting across cases, so each case compares with its own starting value.
        const int shown = picker_->Shown;
        driver_.When("TfrmNotify").Do([&](ui::TCustomForm& f) {
            auto& dialog = dynamic_cast<TfrmNotify&>(f);
            EXPECT_EQ(dialog.PortalInUse(), c.portal) << c.startup << " " << c.address;
            EXPECT_EQ(dialog.KindList(),
                      std::vector<std::string>{c.portal ? "5.Portal用户"_pt : "1.系统用户"_pt});
            if (!c.portal) {
                // F2 on the recipient column asks the lookup service; a lookup without an answer
                // changes nothing.
                ui::ClickCell(f, "grReceive", 0, 1);
                ui::PressKey(ui::VK_F2, {}, Grid(f)->InplaceEditor());
                EXPECT_EQ(picker_->Shown, shown + 1);
                EXPECT_EQ(Row(f, 1), std::vector<std::string>(8));
                // F2 elsewhere does not.
                ui::ClickCell(f, "grReceive", 1, 1);
                ui::PressKey(ui::VK_F2, {}, Grid(f)->InplaceEditor());
                EXPECT_EQ(picker_->Shown, shown + 1);
            }
            ui::ClickControl(f, "BitBtn2");
        });
        // Called directly so the startup switch is passed as given, including the empty one Choose
        // never sends.
        ChooseRecipients(window_, "", c.startup, c.address);
    }
}

TEST_F(Notify, RowsAreDeletedWithCtrlDelAndColumnZeroShowsItsHint) {
    const std::string three = kHead +
                              "<Root><R1 ID=\"A\" Name=\"\" Msg=\"NNN\"/><R2 ID=\"B\" Name=\"\" "
                              "Msg=\"NNN\"/><R3 ID=\"C\" Name=\"\" "
                              "Msg=\"NNN\"/></Root>";
    driver_.When("TfrmNotify").Do([](ui::TCustomForm& f) {
        EXPECT_EQ(Grid(f)->CellHint(0, 2), "[F2]系统用户开窗"_pt);
        EXPECT_EQ(Grid(f)->CellHint(1, 2), "");
        ui::ClickCell(f, "grReceive", 0, 2);
        // Ctrl+Delete in row 2 removes B, and C moves up into its place.
        ui::PressKey(ui::VK_DELETE, {ui::ssCtrl}, Grid(f)->InplaceEditor());
        EXPECT_EQ(Grid(f)->RowCount(), 3);
        EXPECT_EQ(Grid(f)->Cells(0, 2), "C");
        ui::ClickControl(f, "BitBtn1");
    });
    // The saved text is renumbered, so C is now R2.
    EXPECT_EQ(
        Choose(three),
        kHead + "<Root><R1 ID=\"A\" Name=\"\" Msg=\"NNN\"/><R2 ID=\"C\" Name=\"\" Msg=\"NNN\"/></Root>");
}

TEST_F(Notify, CancelInThePickListLeavesTheRowAlone) {
    driver_.When("TfrmNotify").Do([](ui::TCustomForm& f) {
        // The typed ID must survive the cancelled pick list below.
        ui::EditCell(f, "grReceive", 0, 1, "kept");
        ui::ClickCellButton(f, "grReceive", 0, 1);
        EXPECT_EQ(Row(f, 1), (std::vector<std::string>{"kept", "", "", "", "", "", "", ""}));
        ui::ClickControl(f, "BitBtn2");
    });
    // Answers the pick list the cell button opens inside the handler above.
    driver_.When("TfrmPortalUser").Click("BitBtn2");
    Choose("", portal_.Url());
    EXPECT_TRUE(driver_.Unused().empty());
}

// The alert from the option window: the company's portal settings, the recipient dialog opened
// with btnNotify, a portal user picked from the portal's answer, and the recipients carried in
// entry 12 of the job.
class NotifyFromTheWindow : public optionstest::OptionsTest {
  protected:
    // OptionsTest is built first, so suite_ is ready for portal_. The two KRVINTMA rows set the
    // switch to Y and the address to this portal, putting the portal in use for the window's
    // dialog.
    NotifyFromTheWindow() : portal_(suite_.DataFolder()) {
        suite::Database db(suite_.DataFolder() / "KRVDEMO01.db", suite::OpenMode::ReadWrite);
        auto set = db.Prepare("UPDATE KRVINTMA SET MA003 = ? WHERE MA001 = ?");
        set.Bind(1, "Y").Bind(2, "StartupPortal").Run();
        auto address = db.Prepare("UPDATE KRVINTMA SET MA003 = ? WHERE MA001 = ?");
        address.Bind(1, portal_.Url()).Bind(2, "Portal WS").Run();
    }
    suite::PortalService portal_;
};

TEST_F(NotifyFromTheWindow, PortalUsersPickedInTheDialogTravelWithTheJob) {
    ASSERT_TRUE(Open());
    window_->CloseAfterSubmit = false;
    // Ticking the box fills AlertRecipients with the same default text DefaultRecipients gives for
    // DS.
    Click(window_->chkNotify);
    EXPECT_EQ(window_->AlertRecipients,
              kHead + "<Root><R1 ID=\"DS\" Name=\"\" Type=\"5\" Msg=\"YNN\"/></Root>");
    {
        ui::TScriptedDriver driver;
        driver.When("TfrmNotify").Do([](ui::TCustomForm& f) {
            EXPECT_TRUE(dynamic_cast<TfrmNotify&>(f).PortalInUse());
            EXPECT_EQ(Row(f, 1),
                      (std::vector<std::string>{"DS", "", "", "", "5.Portal用户"_pt, "Y", "", ""}));
            // Down on the last row appends row 2, whose cell button then opens the pick list.
            ui::PressKey(ui::VK_DOWN, {}, Grid(f)->InplaceEditor());
            ui::ClickCellButton(f, "grReceive", 0, 2);
            ui::ClickControl(f, "BitBtn1");
        });
        driver.When("TfrmPortalUser").Do([](ui::TCustomForm& f) {
            auto* users = dynamic_cast<TfrmPortalUser&>(f).grUser;
            users->SetFocus();
            ui::PressKey(ui::VK_DOWN, {}, users);
            ui::PressKey(ui::VK_RETURN, {}, users);
        });
        // Both handlers run inside this click: the dialog's first, the pick list's while it is
        // open.
        Click(window_->btnNotify);
        EXPECT_TRUE(driver.Unused().empty()) << ::testing::PrintToString(driver.Unused());
    }
    EXPECT_EQ(portal_.Calls(), 1);
    const std::string chosen =
        kHead + "<Root><R1 ID=\"DS\" Name=\"\" Type=\"5\" Msg=\"YNN\"/><R2 ID=\"A002\" Name=\"" +
        "李出纳"_pt + "\" Type=\"5\" Msg=\"YNN\"/></Root>";
    EXPECT_EQ(window_->AlertRecipients, chosen);
    // Submits the job; entry 12 of the first stored request must carry exactly the text the dialog
    // produced.
    Confirm();
    ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(optionstest::Texts(StoredRequest()[0][12]), chosen);

    // Opened again, the dialog shows both recipients and gives the same text back.
    {
        ui::TScriptedDriver driver;
        driver.When("TfrmNotify").Do([](ui::TCustomForm& f) {
            EXPECT_EQ(Grid(f)->RowCount(), 3);
            EXPECT_EQ(Row(f, 2), (std::vector<std::string>{"A002", "李出纳"_pt, "", "", "5.Portal用户"_pt,
                                                           "Y", "", ""}));
            ui::ClickControl(f, "BitBtn1");
        });
        Click(window_->btnNotify);
        EXPECT_TRUE(driver.Unused().empty());
    }
    EXPECT_EQ(window_->AlertRecipients, chosen);
}

}  // namespace
