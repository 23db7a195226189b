// The rows of the feature matrix, each checked against the library of the edition under test: what
// the row gives for that edition's column. Run for all three editions, each row shows the
// difference between them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>

#include "EditionFixture.h"
#include "platform/FileVersion.h"
#include "platform/Library.h"
#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/db/SqliteDb.h"
#include "ui/ComCtrls.h"
#include "ui/Controls.h"
#include "ui/TypInfo.h"

namespace editionstest {
namespace {

using plat::Variant;

// The file name (without folder) of the module that holds an address.
std::string ModuleNameOf(const void* address) {
    const std::string file = plat::ModuleFileNameOfAddress(address);
    return file.substr(file.find_last_of('\\') + 1);
}

// The module that holds the class of a component (its type information lives with the class's
// code).
std::string ModuleOfClass(const ui::TComponent& component) {
    return ModuleNameOf(&typeid(component));
}

// The first component of the window whose class has the given name.
ui::TComponent* FindByClass(ui::TComponent& owner, const std::string& className) {
    for (int i = 0; i < owner.ComponentCount(); ++i)
        if (owner.Components(i)->ClassName() == className) return owner.Components(i);
    return nullptr;
}

using EditionRow = EditionTest;

// ---- the build ----

TEST_F(EditionRow, FileVersion) {
    const std::string file = plat::Machine::Current().WindowsPath(LibraryFile());
    EXPECT_EQ(plat::GetFileVersion(file), (ByEdition<std::string>{"9.0", "7.0.7.1", "7.2.10"}()));
}

TEST_F(EditionRow, ProgramTextsCodePage) {
    Run("");
    EXPECT_EQ(plat::ProgramCodePage(), (ByEdition<unsigned>{936, 936, 950}()));
}

TEST_F(EditionRow, ControlsAndSharedRuntimeUnitsComeFromThePackageInTheClassicEdition) {
    Run("open");
    const std::string own = "Gltb07C.so";
    const std::string controlsModule = ByEdition<std::string>{own, "WdpkgD5.so", own}();
    EXPECT_EQ(ModuleOfClass(Component("sp02")), controlsModule) << "selection panel";
    ui::TComponent* converter = FindByClass(Window(), "TCodeConverter");
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(ModuleOfClass(*converter), controlsModule) << "code-page converter";
    // The windows are the plug-in's own in every edition.
    EXPECT_EQ(ModuleOfClass(Window()), own);
}

// ---- alerts ----

TEST_F(EditionRow, AlertChoiceOnTheSystemPage) {
    Run("open");
    EXPECT_EQ(Control("chkNotify").Visible(), (ByEdition<bool>{true, false, false}()));
    EXPECT_EQ(Control("btnNotify").Visible(), (ByEdition<bool>{true, false, false}()));
    for (const char* name : {"grpAlarm", "chkAlarm", "chkVxPager"})
        EXPECT_EQ(Control(name).Visible(), (ByEdition<bool>{false, true, true}())) << name;
}

TEST_F(EditionRow, EnvironmentEntry12HoldsTheRecipientsOrTheAlertKind) {
    struct Case {
        bool Alarm, Pager;
        int Kind;  // the alert kind of the older editions
    };
    for (const Case& c :
         {Case{false, false, 1}, Case{true, false, 2}, Case{false, true, 3}, Case{true, true, 4}}) {
        SCOPED_TRACE(std::to_string(c.Kind));
        Run("open");
        More(PeriodSteps(Window()));
        // The current edition keeps the alert group hidden and does not read it.
        ui::SetOrdProp(&Component("chkAlarm"), "Checked", c.Alarm);
        ui::SetOrdProp(&Component("chkVxPager"), "Checked", c.Pager);
        // The Traditional window stays open after a submission while its keep-window box is
        // checked; the controller learns the result when the window closes.
        if (TestedEdition() == Edition::Traditional)
            ui::SetOrdProp(&Component("chkKeepFrame"), "Checked", false);
        More("answer OK\nclick btnOk\nexpect result 1\n");
        const std::string jobID = plat::VarToStr(host_->Controller().ResultValue);
        const Variant request = StoredRequest(jobID);
        ASSERT_TRUE(request.IsArray()) << jobID << "\n" << out_.str();
        const Variant entry = request[0][12];
        if (TestedEdition() == Edition::Current) {
            EXPECT_TRUE(entry.IsString());
            EXPECT_EQ(plat::VarToStr(entry), "");  // no recipients chosen
        } else {
            ASSERT_FALSE(entry.IsString());
            EXPECT_EQ(entry.AsInteger(), c.Kind);
        }
        runner_.reset();
        host_->Finish();
        host_.reset();
    }
}

// ---- generation schedule ----

TEST_F(EditionRow, EveryXHoursCycle) {
    Run("open");
    EXPECT_EQ(Control("rbEveryHour").Visible(), (ByEdition<bool>{true, false, false}()));
}

// ---- report window ----

TEST_F(EditionRow, WebReportButton) {
    Run("open");
    EXPECT_EQ(Control("btnWebDesign").Visible(), (ByEdition<bool>{true, false, false}()));
}

TEST_F(EditionRow, DirectQueryAndDesignButtons) {
    Run("open");
    EXPECT_EQ(Control("btnQuery").Visible(), (ByEdition<bool>{true, true, false}()));
    EXPECT_EQ(Control("btnDesign").Visible(), (ByEdition<bool>{true, true, false}()));
}

TEST_F(EditionRow, DirectQueryLockedByTheProgramsCatalogueRow) {
    {
        suite::Database db(suite_.DataFolder() / "KRVDEMO01.db", suite::OpenMode::ReadWrite);
        db.ExecScript("UPDATE ADMMB SET MB010 = 'Y' WHERE MB001 = 'GLTB07'");
    }
    Run("open");
    ui::TControl& query = Control("btnQuery");
    const bool locked = query.Visible() && !query.Enabled();
    EXPECT_EQ(locked, (ByEdition<bool>{true, false, false}()));
}

TEST_F(EditionRow, ReportWindowWidth) {
    // The width of the condition window's definition; the report level adds 80 pixels in the
    // current edition only.
    constexpr int kDefinedWidth = 509;
    Run("open");
    EXPECT_EQ(Window().Width(), (ByEdition<int>{kDefinedWidth + 80, kDefinedWidth, kDefinedWidth}()));
}

// ---- checks and texts ----

TEST_F(EditionRow, FieldChecksWhileTheFocusIsOnCancel) {
    // A bad print date left for Cancel: checked (one error box, answered) or skipped.
    const bool checked = ByEdition<bool>{false, true, true}();
    Run("open");
    auto* pages = dynamic_cast<ui::TPageControl*>(&Component("pgOption"));
    auto* systemPage = dynamic_cast<ui::TTabSheet*>(&Component("tsOption2"));
    ASSERT_TRUE(pages && systemPage);
    pages->SetActivePage(systemPage);
    More("focus edPrintDate\ntype 2024/13/45\n");
    More(std::string(checked ? "answer OK\n" : "") + "focus btnCancel\n");
    EXPECT_EQ(DialogTexts().size(), checked ? 1u : 0u) << ::testing::PrintToString(DialogTexts());
}

// ---- the outside documentation tool ----

// A machine where the documentation tool is installed and switched on.
class EditionRowWithCaptureTool : public EditionTest {
  protected:
    static testsupport::SuiteProfile WithTool() {
        testsupport::SuiteProfile profile;
        profile.ExtraRegistry =
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KRV\\Draxmoor]\n\"DraxmoorPath\"=\"C:\\\\Draxmoor\"\n";
        return profile;
    }
    EditionRowWithCaptureTool() : EditionTest(WithTool()) {
        suite_.Temp().WriteFile("C:\\Draxmoor\\Draxmoor.ini", "[CAPTURE SETTINGS]\nENABLED=TRUE\n");
    }
};

TEST_F(EditionRowWithCaptureTool, CaptureHook) {
    Run("open");
    EXPECT_EQ(Window().FindComponent("PellidoCaptureButton") != nullptr,
              (ByEdition<bool>{false, false, true}()));
}

}  // namespace
}  // namespace editionstest
