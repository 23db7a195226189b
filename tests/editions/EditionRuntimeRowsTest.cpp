// The rows of the feature matrix that the shared runtime and the window's services decide: the
// controls prepared at window creation, the language files, the program server package run in
// process with its auto-update, the Traditional services and the code page of the request's wide
// texts. Each test opens the edition's library through the host and checks the edition's column.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "EditionFixture.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "ui/ComCtrls.h"
#include "ui/Controls.h"
#include "ui/Graphics.h"
#include "ui/TypInfo.h"

namespace editionstest {
namespace {

using plat::Variant;

// ---- window creation ----

// An English machine: Windows and the screen in code page 437.
class EditionRowOnAnEnglishScreen : public EditionTest {
  protected:
    static testsupport::SuiteProfile English() {
        testsupport::SuiteProfile profile;
        profile.UICodePage = "437";
        profile.AnsiCodePage = 437;
        return profile;
    }
    EditionRowOnAnEnglishScreen() : EditionTest(English()) {}
};

TEST_F(EditionRowOnAnEnglishScreen, EnglishInterfaceFontSetAtWindowCreation) {
    // The same step clears the controls' input method; no control of the form library publishes
    // one, so the font is what the window shows of it.
    Run("open");
    const bool english = ByEdition<bool>{true, true, false}();
    for (const char* name : {"chk07", "sp02", "btnOk"}) {
        const ui::TFont* font = Control(name).Font();
        ASSERT_NE(font, nullptr) << name;
        EXPECT_EQ(font->Name() == "Tahoma", english) << name << ": " << font->Name();
    }
}

// ---- language files ----

// The client's language file of the trial-balance window for the GB2312 screen.
class EditionRowWithALanguageFile : public EditionTest {
  protected:
    EditionRowWithALanguageFile() {
        suite_.Temp().WriteFile("C:\\KRV\\Client\\MultiLanguage\\CHS\\TfrmGltb07.Lng",
                                "<?xml version=\"1.0\" encoding=\"GB2312\"?>"
                                "<TfrmGltb07><chk07 Caption=\"Foreign amounts\"/></TfrmGltb07>");
    }
};

TEST_F(EditionRowWithALanguageFile, LanguageFileAppliedWhenTheWindowShows) {
    Run("open");
    auto* chk07 = dynamic_cast<ui::TControl*>(&Component("chk07"));
    ASSERT_NE(chk07, nullptr);
    EXPECT_EQ(chk07->Caption() == "Foreign amounts", (ByEdition<bool>{true, true, false}()))
        << plat::CodePageToUtf8(plat::ProgramCodePage(), chk07->Caption());
}

// ---- the program server package ----

// The class the tests' program server package (GLTB07S, tests/report/TestPackage.cpp) hands each
// run to.
constexpr const char* kPackageClass = "ReportTest.Package";

// A machine with the tests' program server package in the server's package folder, where the
// window looks for it; the test sees every run of it.
class EditionRowWithThePackage : public EditionTest {
  protected:
    EditionRowWithThePackage() {
        suite_.InstallPackage(std::filesystem::path(SUITE_BIN_DIR) / "testpackage" / "GLTB07S.so");
        plat::RegisterOleClass(kPackageClass, [this] {
            auto object = std::make_shared<plat::DynamicDispatch>("TestPackage");
            object->On("Run", [this](plat::DispArgs& a) {
                runs_.push_back(a[0]);
                return Variant();
            });
            object->On("ResultText", [](plat::DispArgs&) { return Variant(""); });
            return object;
        });
    }
    ~EditionRowWithThePackage() override { plat::UnregisterOleClass(kPackageClass); }

    std::vector<Variant> runs_;
};

TEST_F(EditionRowWithThePackage, HostQueryRunsThePackageInProcess) {
    // Host action 4 presses the direct query, which runs the package in this process; the
    // Traditional window has no direct query and no in-process run.
    Run("open");
    More("run 4 chk07=Y\n");
    ASSERT_EQ(runs_.size(), (ByEdition<size_t>{1, 1, 0}())) << out_.str();
    if (!runs_.empty()) {
        EXPECT_EQ(plat::VarToStr(runs_[0][2]), "01");
        EXPECT_EQ(plat::VarToStr(runs_[0][4]), "KRVDEMO01");
    }
    EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
}

// The upgrader allows updating, and the server holds a newer copy of the package than the client's
// package folder; the download library cannot fetch it (no archive on the server), so bringing the
// copy up to date fails with the download's message.
class EditionRowWithANewerPackageOnTheServer : public EditionTest {
  protected:
    static testsupport::SuiteProfile Upgrading() {
        testsupport::SuiteProfile profile;
        profile.ExtraRegistry =
            "[HKEY_LOCAL_MACHINE\\Software\\PLNW\\Oreland]\n\"GoAhead\"=\"1\"\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\KRV\\Suite]\n\"PackagePath\"=\"D:\\\\Srv\\\\S_PKG\\\\\"\n";
        return profile;
    }
    EditionRowWithANewerPackageOnTheServer() : EditionTest(Upgrading()) {
        const auto local = suite_.Temp().WriteFile("C:\\KRV\\Server\\S_PKG\\GLTB07S.DLL", "old package");
        const auto server = suite_.Temp().WriteFile("D:\\Srv\\S_PKG\\GLTB07S.DLL", "new package");
        // The server's copy is a day newer than the client's.
        std::filesystem::last_write_time(local,
                                         std::filesystem::last_write_time(server) - std::chrono::hours(24));
    }
};

TEST_F(EditionRowWithANewerPackageOnTheServer, HostQueryBringsThePackageUpToDateFirst) {
    Run("open");
    const bool updating = ByEdition<bool>{true, true, false}();
    // The download's error box, once for the package folder's copy and once more when the window
    // falls back to the same folder (Abort gives up each time), then the query's failure box.
    More(std::string(updating ? "answer Abort\nanswer Abort\nanswer OK\n" : "") + "run 4 chk07=Y\n");
    const std::string failed = "DownLoad new file[C:\\KRV\\Server\\S_PKG\\GLTB07S.DLL] failed.";
    const std::vector<std::string> texts = DialogTexts();
    EXPECT_EQ(!texts.empty() && texts[0].starts_with(failed), updating)
        << ::testing::PrintToString(texts) << "\n"
        << out_.str();
    // The query's failure box says why.
    if (updating) {
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_NE(texts[2].find(failed), std::string::npos) << texts[2];
    }
}

// ---- the Traditional services ----

// A machine without the Traditional date picker "InputDayC.Class1".
class EditionRowWithoutTheDatePicker : public EditionTest {
  protected:
    EditionRowWithoutTheDatePicker() { suite_.RemoveClass("InputDayC.Class1"); }
};

// The digits of a date text, without the separators the edit's mask shows.
std::string DigitsOf(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

TEST_F(EditionRowWithoutTheDatePicker, DateLookupThroughTheLookupServiceOrTheDatePicker) {
    // F2 on the print date: the current and classic windows ask the lookup service's date picker
    // (the work center's form), answered with the date it offers (today). The Traditional window
    // asks "InputDayC.Class1" only; without it no picker shows and the lookup answers no date.
    const bool lookupService = ByEdition<bool>{true, true, false}();
    Run("open");
    auto* pages = dynamic_cast<ui::TPageControl*>(&Component("pgOption"));
    auto* systemPage = dynamic_cast<ui::TTabSheet*>(&Component("tsOption2"));
    ASSERT_TRUE(pages && systemPage);
    pages->SetActivePage(systemPage);
    More("set edPrintDate 2024/01/02\nfocus edPrintDate\n");
    More(std::string(lookupService ? "answer TfrmInputDay btnOk\n" : "") + "press F2\n");
    EXPECT_EQ(DigitsOf(ui::GetStrProp(&Component("edPrintDate"), "Text")),
              (ByEdition<std::string>{"20240515", "20240515", ""}()));
    EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
}

// ---- the request's wide texts ----

// The machine of the edition's users: Big5 Windows, screen and company data (demo company 03) for
// the Traditional edition, GB2312 ones (demo company 01) for the others.
class EditionRowOnTheEditionsMachine : public EditionTest {
  protected:
    static testsupport::SuiteProfile Profile() {
        testsupport::SuiteProfile profile;
        if (TestedEdition() == Edition::Traditional) {
            profile.AnsiCodePage = 950;
            profile.UICodePage = "950";
            profile.DBCodePage = "950";
        }
        return profile;
    }
    EditionRowOnTheEditionsMachine() : EditionTest(Profile()) {}

    static host::THostLogin Company() {
        return TestedEdition() == Edition::Traditional ? host::THostLogin{"DS", "03", "KRVDEMO03"}
                                                       : host::THostLogin{};
    }
};

// The caption of an element of the request's caption array (each [caption, control name]) by the
// control's name; empty when none has it.
std::u16string CaptionOf(const Variant& captions, const std::string& name) {
    for (const Variant& entry : captions.Array().Elements())
        if (entry.IsArray() && plat::VarToStr(entry[1]) == name) return entry[0].AsWideString();
    return {};
}

TEST_F(EditionRowOnTheEditionsMachine, RequestTextsBecomeWideInTheEditionsCodePage) {
    // The captions are program texts, GB2312 or Big5: read in the edition's code page they reach
    // the server as the same characters.
    Run("open", Company());
    More(PeriodSteps(Window()));
    // The Traditional window stays open after a submission while its keep-window box is checked;
    // the controller learns the result when the window closes.
    if (TestedEdition() == Edition::Traditional) ui::SetOrdProp(&Component("chkKeepFrame"), "Checked", false);
    More("answer OK\nclick btnOk\nexpect result 1\n");
    const std::string jobID = plat::VarToStr(host_->Controller().ResultValue);
    const Variant request = StoredRequest(jobID);
    ASSERT_TRUE(request.IsArray()) << jobID << "\n" << out_.str();
    const std::string caption = ByEdition<std::string>{"打印外币金额", "打印外币金额", "增加列印外幣金額"}();
    EXPECT_EQ(plat::WideToUtf8(CaptionOf(request[1], "chk07")), caption);
}

}  // namespace
}  // namespace editionstest
