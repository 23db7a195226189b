// The capture hook of the Traditional edition for an outside documentation tool: the tool's folder,
// INI and library are fixtures (tests/condition/Tolvenic.cpp stands in for the library).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ConditionFixture.h"
#include "condition/PellidoAdapter.h"
#include "platform/ProgramText.h"
#include "ui/DB.h"
#include "ui/DBClient.h"
#include "ui/QuickRpt.h"
#include "ui/StdCtrls.h"

// A data grid as the tool knows it: a component of class "TDBGrid" with a published DataSource.
class TDBGrid : public ui::TComponent {
    // Registers the class with the ui class system, so the component carries the class name
    // "TDBGrid" and the DataSource property published in DefineClass.
    UI_CLASS(TDBGrid, ui::TComponent)
  public:
    explicit TDBGrid(ui::TComponent* owner) : ui::TComponent(owner) {}
    // Non-owning pointer: in the tests the data source is owned by the same form as the grid.
    ui::TDataSource* DataSource() const { return source_; }
    void SetDataSource(ui::TDataSource* source) { source_ = source; }

  private:
    ui::TDataSource* source_ = nullptr;
};
UI_IMPLEMENT_CLASS(TDBGrid)
void TDBGrid::DefineClass(ui::TClassBuilder<TDBGrid>& c) {
    // The published name "DataSource" is how the grid reaches the data set whose records the press
    // test expects to see recorded.
    c.Prop("DataSource", &Self::DataSource, &Self::SetDataSource);
}

namespace conditiontest {
namespace {

using namespace plat::literals;

// The folder that the registry value written by RegisterTool points to; the INI, the library and
// the Resource folder all lie under it.
constexpr const char* kToolFolder = "C:\\Draxmoor";

class CaptureHook : public ConditionTest {
  protected:
    // Each test starts from reset adapter state and points the library at a record file in the
    // machine root, which Recorded reads back. TOLVENIC_RAISE is cleared so the library throws
    // only when a case sets it.
    CaptureHook() {
        PellidoReset();
        record_ = machine_.Root() / "tolvenic-calls.txt";
        setenv("TOLVENIC_RECORD", record_.c_str(), 1);
        unsetenv("TOLVENIC_RAISE");
    }
    // Forms are freed before the adapter is reset and the environment is cleared. windows_ holds
    // only forms the test has not freed itself; the test that frees a window removes it from the
    // list first.
    ~CaptureHook() override {
        for (ui::TCustomForm* w : windows_)
            w->Free();
        PellidoReset();
        unsetenv("TOLVENIC_RECORD");
        unsetenv("TOLVENIC_RAISE");
    }

    // Writes the registry value naming the tool folder and creates that folder; without the folder
    // no button is added, as the first test checks.
    void RegisterTool() {
        machine_.WriteRegistry(
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KRV\\Draxmoor]\n\"DraxmoorPath\"=\"C:\\\\Draxmoor\"\n");
        machine_.MakeFolder(kToolFolder);
    }
    // The value is written as given, so cases can pass "TRUE", "FALSE" or lower case.
    void WriteIni(const std::string& enabled) {
        machine_.WriteFile("C:\\Draxmoor\\Draxmoor.ini", "[CAPTURE SETTINGS]\nENABLED=" + enabled + "\n");
    }
    // Copies the built library to the path under the tool folder where the hook loads it.
    // copy_file with default options fails if the target exists, so each test installs it at most
    // once.
    void InstallLibrary() {
        machine_.MakeFolder("C:\\Draxmoor\\Bin\\TolvenicDll");
        std::filesystem::copy_file(
            std::filesystem::path(SUITE_BIN_DIR) / "Tolvenic.so",
            machine_.Machine().HostPath("C:\\Draxmoor\\Bin\\TolvenicDll\\Tolvenic.so"));
    }
    // Registry value, enabled INI and library together are what the press tests need.
    void EnableTool() {
        RegisterTool();
        WriteIni("TRUE");
        InstallLibrary();
    }
    // Creating the form is what runs the hook; the form is kept so the destructor can free it.
    TfrmTestCond* NewWindow() {
        auto* w = ui::Create<TfrmTestCond>(nullptr);
        windows_.push_back(w);
        return w;
    }
    // Null when the hook added no button; dynamic_cast also gives null for a component of that
    // name that is not a TButton.
    static ui::TButton* CaptureButton(ui::TCustomForm* w) {
        return dynamic_cast<ui::TButton*>(w->FindComponent("PellidoCaptureButton"));
    }
    // Gives an empty string when the record file was never written, because a stream that failed
    // to open yields no characters.
    std::string Recorded() const {
        std::ifstream in(record_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Used only in failure messages; an empty dialog log gives empty text.
    std::string LastDialog() const { return Dialogs().empty() ? std::string() : Dialogs().back().Text; }

    std::filesystem::path record_;
    std::vector<ui::TCustomForm*> windows_;
};

// Each case resets adapter state, and the INI is deleted at the end of each iteration. The
// registry value and the folder stay once written, so later cases keep them.
TEST_F(CaptureHook, NothingHappensWithoutTheFolderOrWithTheIniMissingOrDisabled) {
    const struct {
        const char* name;
        bool folder;
        const char* ini;  // nullptr: no INI
    } cases[] = {
        {"no folder", false, nullptr}, {"no INI", true, nullptr},
        {"disabled", true, "FALSE"},   {"disabled in lower case", true, "false"},
        {"no ENABLED key", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PellidoReset();
        if (c.folder) RegisterTool();
        if (c.ini) {
            // An empty string stands for an INI that has the section but no ENABLED key.
            if (*c.ini)
                WriteIni(c.ini);
            else
                machine_.WriteFile("C:\\Draxmoor\\Draxmoor.ini", "[CAPTURE SETTINGS]\n");
        }
        TfrmTestCond* w = NewWindow();
        EXPECT_EQ(CaptureButton(w), nullptr);
        EXPECT_TRUE(Dialogs().empty());
        // The error_code overload keeps the removal from throwing when there is no INI, as in the
        // first two cases.
        std::error_code ec;
        std::filesystem::remove(machine_.Machine().HostPath("C:\\Draxmoor\\Draxmoor.ini"), ec);
    }
}

// The registry value is a DWORD instead of a string, so reading it as a path fails. The error
// appears in one dialog and the window still opens.
TEST_F(CaptureHook, AnUnreadableFolderSettingIsShownAndTheWindowOpensWithoutTheHook) {
    machine_.WriteRegistry(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KRV\\Draxmoor]\n\"DraxmoorPath\"=dword:00000001\n");
    TfrmTestCond* w = NewWindow();
    EXPECT_EQ(CaptureButton(w), nullptr);
    w->Show();
    EXPECT_TRUE(w->Visible());
    ASSERT_EQ(Dialogs().size(), 1u);
    // rfind at position 0 checks that the text starts with the fixed prefix; the next expectation
    // requires an error message after it.
    EXPECT_EQ(
        Dialogs()[0].Text.rfind("GetRegistryValue發生Exception, 請洽軟體代工人員! error message="_pt, 0), 0u)
        << Dialogs()[0].Text;
    EXPECT_GT(Dialogs()[0].Text.size(),
              "GetRegistryValue發生Exception, 請洽軟體代工人員! error message="_pt.size());
}

// Old files in the Resource folder are deleted when the window is created, but the folder itself
// remains.
TEST_F(CaptureHook, AnEnabledToolGetsTheButtonAndTheResourceFolderEmptied) {
    EnableTool();
    machine_.WriteFile("C:\\Draxmoor\\Resource\\old.emf", "old");
    TfrmTestCond* w = NewWindow();
    ui::TButton* button = CaptureButton(w);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), "開始擷取"_pt);
    EXPECT_EQ(button->Font()->Color(), ui::clRed);
    EXPECT_EQ(button->Parent(), w);
    EXPECT_EQ(button->Left(), 0);
    EXPECT_EQ(button->Top(), 22);
    EXPECT_EQ(button->Width(), 55);
    EXPECT_EQ(button->Height(), 20);
    EXPECT_FALSE(std::filesystem::exists(machine_.Machine().HostPath("C:\\Draxmoor\\Resource\\old.emf")));
    EXPECT_TRUE(std::filesystem::exists(machine_.Machine().HostPath("C:\\Draxmoor\\Resource")));
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(CaptureHook, PressingHandsTheWindowsAndGridRecordsToMyOnClickOnce) {
    EnableTool();
    TfrmTestCond* first = NewWindow();
    // A second window of the same class, caption and counts replaces the first in the list: the
    // grid of the second is what the tool gets.
    TfrmTestCond* second = NewWindow();
    auto* data = new ui::TClientDataSet(second);
    data->FieldDefs()->Add("CODE", ui::ftString, 10);
    data->FieldDefs()->Add("NAME", ui::ftString, 20);
    data->CreateDataSet();
    for (const auto& [code, name] : {std::pair{"1001", "Cash"}, std::pair{"1002", "Bank"}}) {
        data->Append();
        data->FieldByName("CODE")->SetAsString(code);
        data->FieldByName("NAME")->SetAsString(name);
        data->Post();
    }
    // Leaves the second record current, so the checks below show that the capture visits both
    // records and then restores the position.
    data->First();
    data->Next();
    auto* source = new ui::TDataSource(second);
    source->SetDataSet(data);
    auto* grid = new TDBGrid(second);
    grid->SetName("grdAccounts");
    grid->SetDataSource(source);

    // Pressing on the first window still hands over the second window's grid, because the second
    // replaced the first in the list. The record file shows one window, the grid's name and both
    // records.
    CaptureButton(first)->Click();
    EXPECT_TRUE(Dialogs().empty()) << LastDialog();
    EXPECT_EQ(Recorded(), "windows 1\ngrid grdAccounts\nrecord ( ,, 1001, Cash)\nrecord ( ,, 1002, Bank)\n");
    EXPECT_EQ(data->FieldByName("CODE")->AsString(), "1002") << "the current record is restored";
    // After a successful press the button shrinks to 1 x 1.
    EXPECT_EQ(CaptureButton(first)->Width(), 1);
    EXPECT_EQ(CaptureButton(first)->Height(), 1);

    // A second press, on any window, only says that capturing works once.
    CaptureButton(second)->Click();
    // One dialog and an unchanged record file show that the library is not called a second time.
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Text, "擷取功能只能使用一次, 請關閉作業重新擷取,\n\r 謝謝!!"_pt);
    EXPECT_EQ(Recorded(), "windows 1\ngrid grdAccounts\nrecord ( ,, 1001, Cash)\nrecord ( ,, 1002, Bank)\n");
}

// A report layout of a recorded window is saved as an enhanced metafile in the tool's resource
// folder before the tool is called; one that cannot be saved is shown and the tool is not called.
TEST_F(CaptureHook, ReportLayoutsAreSavedAsMetafilesBeforeTheCall) {
    EnableTool();
    TfrmTestCond* window = NewWindow();
    auto* report = new ui::TQuickRep(window);
    report->SetName("qrTrialBalance");
    report->SetReportTitle("總分類帳試算表"_pt);
    report->SetBounds(0, 0, 300, 200);
    report->SetParent(window);
    // Labels are placed 20 pixels apart using the report's current control count, at y = 10 and
    // then y = 30.
    for (const char* caption : {"科目", "期初"}) {
        auto* label = new ui::TLabel(window);
        label->SetCaption(plat::ProgramText(caption));
        label->SetBounds(10, 10 + 20 * report->ControlCount(), 80, 16);
        label->SetParent(report);
    }

    CaptureButton(window)->Click();
    EXPECT_TRUE(Dialogs().empty()) << LastDialog();
    // Only the window line is recorded, with no grid line, because this window has no TDBGrid.
    EXPECT_EQ(Recorded(), "windows 1\n");
    const auto file = machine_.Machine().HostPath("C:\\Draxmoor\\Resource\\qrTrialBalance.emf");
    std::ifstream in(file, std::ios::binary);
    const std::string emf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(emf.size(), 108u);
    // Reads a little-endian 32-bit value at a byte offset.
    const auto u32 = [&](size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(emf[at + static_cast<size_t>(i)]);
        return v;
    };
    // Standard EMF header fields: the signature at offset 40, the file size at 48 and the record
    // count at 52. The end record is 20 bytes long, so its type starts 20 bytes before the end.
    EXPECT_EQ(u32(0), 1u);                 // the header record
    EXPECT_EQ(u32(40), 0x464D4520u);       // " EMF"
    EXPECT_EQ(u32(48), emf.size());        // the file's size
    EXPECT_EQ(u32(52), 4u);                // header, two texts, end
    EXPECT_EQ(u32(emf.size() - 20), 14u);  // the end record
    // Encodes the text as UTF-16 little-endian, the form in which EMF stores it, so the bytes can
    // be searched for in the file.
    const auto utf16 = [](std::u16string_view text) {
        std::string bytes;
        for (char16_t ch : text) {
            bytes += static_cast<char>(ch & 0xFF);
            bytes += static_cast<char>(ch >> 8);
        }
        return bytes;
    };
    EXPECT_NE(emf.find(utf16(u"總分類帳試算表")), std::string::npos) << "the title as the description";
    EXPECT_NE(emf.find(utf16(u"期初")), std::string::npos) << "a label's caption";
}

// A plain file put in place of the Resource folder makes saving the layout fail: one error dialog
// appears and the library records nothing.
TEST_F(CaptureHook, AReportLayoutThatCannotBeSavedIsShownAndTheToolIsNotCalled) {
    EnableTool();
    TfrmTestCond* window = NewWindow();
    auto* report = new ui::TQuickRep(window);
    report->SetName("qrTrialBalance");
    // The resource folder is gone and a file stands in its place.
    std::filesystem::remove_all(machine_.Machine().HostPath("C:\\Draxmoor\\Resource"));
    machine_.WriteFile("C:\\Draxmoor\\Resource", "not a folder");
    CaptureButton(window)->Click();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Text.rfind("get param出現問題, 請洽軟體代工人員! error message="_pt, 0), 0u)
        << Dialogs()[0].Text;
    EXPECT_EQ(Recorded(), "");
}

// Three windows with the same class, caption and counts leave one entry in the list.
TEST_F(CaptureHook, AWindowOfTheSameKeyReplacesTheRecordedOneInPlace) {
    EnableTool();
    NewWindow();
    NewWindow();
    TfrmTestCond* third = NewWindow();
    CaptureButton(third)->Click();
    EXPECT_EQ(Recorded(), "windows 1\n");
}

// Each case resets the adapter state and the dialog log. The first case installs no library; the
// second sets TOLVENIC_RAISE so the library throws, and its dialog ends with the exception text.
TEST_F(CaptureHook, FailuresOfThePressAreEachShown) {
    const struct {
        const char* name;
        bool library;
        bool raise;
        std::string message;
    } cases[] = {
        {"no library", false, false, "DLL載入失敗!, 請洽軟體代工群人員."_pt},
        {"MyOnClick raises", true, true,
         "MyOnClick發生Exception, 請洽軟體代工群人員! error message="_pt + "the capture tool failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PellidoReset();
        ui::ClearDialogLog();
        RegisterTool();
        WriteIni("TRUE");
        if (c.library) InstallLibrary();
        if (c.raise) setenv("TOLVENIC_RAISE", "1", 1);
        TfrmTestCond* w = NewWindow();
        CaptureButton(w)->Click();
        ASSERT_EQ(Dialogs().size(), 1u);
        EXPECT_EQ(Dialogs()[0].Text, c.message);
    }
}

// The library file is present but lacks the click function, which gets a message of its own.
TEST_F(CaptureHook, ALibraryWithoutMyOnClickIsNamed) {
    RegisterTool();
    WriteIni("TRUE");
    machine_.MakeFolder("C:\\Draxmoor\\Bin\\TolvenicDll");
    // Any library without the function (and without classes of the form library, which would
    // outlive it): the code-page conversion library.
    std::filesystem::copy_file(std::filesystem::path(SUITE_BIN_DIR) / "Vxlanguage.so",
                               machine_.Machine().HostPath("C:\\Draxmoor\\Bin\\TolvenicDll\\Tolvenic.so"));
    CaptureButton(NewWindow())->Click();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Text, "找不到dll中的click func!"_pt);
}

// The lists belong to the first window created. Freeing it first, and removing it from windows_ so
// the destructor does not free it again, leaves the other window's press with no list.
TEST_F(CaptureHook, ThePressAfterTheListsWereReleasedFindsNoList) {
    EnableTool();
    TfrmTestCond* owner = NewWindow();
    TfrmTestCond* other = NewWindow();
    windows_.erase(windows_.begin());
    owner->Free();  // the lists go with the window that created them
    CaptureButton(other)->Click();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Text, "錯誤, form list 為null!"_pt);
    EXPECT_EQ(Recorded(), "");
}

}  // namespace
}  // namespace conditiontest
