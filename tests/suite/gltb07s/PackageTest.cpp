// The program server package GLTB07S as the condition window runs it: installed as GLTB07S.DLL in
// the server's package folder, loaded by name, its server controller made by GetSvrController, run
// with the twelve-element argument and asked for its result text. The output flags come from the
// job the application server stored; a direct query opens its workbook with the shell.
#include <gtest/gtest.h>

#include <memory>

#include "condition/SvrController.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/Library.h"
#include "platform/Machine.h"
#include "platform/Variant.h"
#include "suite/appserver/JobStore.h"
#include "support/SuiteMachine.h"

namespace {

using plat::Variant;

// Converts UTF-8 to code page 936, the code page the package's texts are given in.
std::string Gb(const std::string& utf8) {
    return plat::Utf8ToCodePage(936, utf8);
}

// Builds a 1-based condition array of 14 elements. The flag table fills elements 1 to 10; elements
// 1, 3, 5 and 9 are then overwritten. Element 4 is "Y" only when a currency is given, which
// selects the foreign-amount report. Element 9 is the month range starting at 202301, elements 11
// and 12 are the sign-off and footer choices with "every page" off, and element 13 is the date
// format.
Variant Values(const std::string& monthTo, const std::string& currency = "") {
    Variant v = plat::VarArrayCreate({1, 14});
    const char* flags[] = {"", "N", "", currency.empty() ? "N" : "Y", "", "Y", "Y", "N", "", "Y"};
    for (int i = 1; i <= 10; ++i)
        v[i] = flags[i - 1];
    v[1] = "2";
    v[3] = plat::VarArrayOf({std::string(1, '\x04'), "", ""});
    v[5] = currency;
    v[9] = plat::VarArrayOf({std::string(1, '\x04'), "202301", monthTo});
    v[11] = plat::VarArrayOf({Gb("每页打印签核"), false, "", "", "", ""});
    v[12] = plat::VarArrayOf({Gb("每页打印页脚"), false, "", "", "", ""});
    v[13] = plat::VarArrayOf({1, Gb("公历 YYYYMMDD")});
    v[14] = "";
    return v;
}

// The twelve-element run argument. Element 10 (counting from 0) is the run kind: in these tests 2
// opens the workbook and 0 only writes the files. A batch ID is derived only from a non-empty job
// ID, and an extName of "A" becomes the suffix of the file names.
Variant Argument(const Variant& values, const std::string& jobID, int runKind,
                 const std::string& extName = "") {
    return plat::VarArrayOf({jobID, extName, "01", "DS", "KRVDEMO01", values, 1, "R",
                             jobID.empty() ? std::string() : suite::BatchIDOf(jobID), 3, runKind, "936"});
}

class Package : public ::testing::Test {
  protected:
    void SetUp() override {
        // The built .so is copied into the temp machine's server package folder as GLTB07S.DLL,
        // then loaded by that Windows path.
        const std::filesystem::path packages = suite_.Temp().Root() / "drive_c" / "KRV" / "Server" / "S_PKG";
        std::filesystem::copy_file(std::filesystem::path(SUITE_BIN_DIR) / "GLTB07S.so",
                                   packages / "GLTB07S.DLL");
        module_ = plat::LoadLibrary("C:\\KRV\\Server\\S_PKG\\GLTB07S.DLL");
        ASSERT_NE(module_, 0u);
        const auto get = plat::GetProcAddressAs<TGetSvrControllerProc>(module_, "GetSvrController");
        ASSERT_TRUE(get);
        controller_.reset(get());
        ASSERT_TRUE(controller_);
    }
    void TearDown() override {
        // The controller must be destroyed before FreeLibrary, because its code lives in the
        // loaded module.
        controller_.reset();
        if (module_) plat::FreeLibrary(module_);
    }
    // The result text is empty on success and holds the failure message otherwise.
    std::u16string Run(const Variant& argument) {
        controller_->Run(argument);
        std::u16string text;
        controller_->GetResultText(text);
        return text;
    }
    std::filesystem::path Reports() const { return suite_.DataFolder() / "Reports"; }

    testsupport::SuiteMachine suite_{SUITE_BIN_DIR};
    plat::HMODULE module_ = 0;
    std::unique_ptr<TSvrController> controller_;
};

TEST_F(Package, DirectQueryWritesBothFilesAndOpensTheWorkbook) {
    // Shell requests are cleared first, so only this run's request is counted.
    suite_.Machine().ClearShellRequests();
    EXPECT_EQ(Run(Argument(Values("202313", "USD"), "", 2, "A")), u"");
    EXPECT_TRUE(std::filesystem::exists(Reports() / "GLTB070001A.xlsx"));
    EXPECT_TRUE(std::filesystem::exists(Reports() / "GLTB070001A.html"));
    const auto requests = suite_.Machine().ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Verb, "open");
    EXPECT_EQ(suite_.Machine().HostPath(requests[0].File), Reports() / "GLTB070001A.xlsx");
}

TEST_F(Package, DesignRunOnlyWritesTheFiles) {
    suite_.Machine().ClearShellRequests();
    EXPECT_EQ(Run(Argument(Values("202312"), "", 0)), u"");
    EXPECT_TRUE(std::filesystem::exists(Reports() / "GLTB070001.xlsx"));
    EXPECT_TRUE(suite_.Machine().ShellRequests().empty());
}

TEST_F(Package, FailureIsTheResultTextAndTheNextRunStartsClean) {
    // Month 14 in the range fails: the text names the month and no workbook is left behind. The
    // next good run must succeed, so a failure leaves no state for later runs. A three-element
    // argument is refused with a non-empty text.
    const std::u16string failed = Run(Argument(Values("202314"), "", 2));
    EXPECT_NE(failed.find(u"month 14"), std::u16string::npos);
    EXPECT_FALSE(std::filesystem::exists(Reports() / "GLTB070001.xlsx"));
    EXPECT_EQ(Run(Argument(Values("202312"), "", 0)), u"");
    EXPECT_NE(Run(plat::VarArrayOf({"only", "three", "elements"})), u"");
}

// A batch program's seven-element argument carries no extension name: the foreign-currency choice
// gives it, as the window's does.
TEST_F(Package, SevenElementArgumentOfABatchRun) {
    // In the seven-element layout the condition values come fourth and the program ID fifth. With
    // no extension name in it, the USD choice still gives the "A" file names.
    EXPECT_EQ(Run(plat::VarArrayOf({"", "01", "DS", Values("202313", "USD"), "KRVDEMO01", "", 3})), u"");
    EXPECT_TRUE(std::filesystem::exists(Reports() / "GLTB070001A.xlsx"));
    EXPECT_TRUE(std::filesystem::exists(Reports() / "GLTB070001A.html"));
}

// A job stored by the application server asks for the web page only (environment entry 13 = 2).
TEST_F(Package, JobsOutputFlagsDecideTheFiles) {
    Variant env = plat::VarArrayCreate({1, 14});
    const Variant entries[] = {"GLTB07",
                               14,
                               14,
                               "01",
                               "DS",
                               "KRVDEMO01",
                               plat::TDateTime(46000.5),
                               "GLTB07S.Class1",
                               "R",
                               0,
                               plat::TDateTime(46000.5),
                               "",
                               2,
                               ""};
    for (int i = 1; i <= 14; ++i)
        env[i] = entries[i - 1];
    Variant captions = plat::VarArrayCreate({1, 14});
    for (int i = 1; i <= 14; ++i)
        captions[i] = plat::VarArrayOf({Gb("条件") + std::to_string(i), "ctl" + std::to_string(i)});
    const Variant values = Values("202312");
    // The application server object stores the job and returns its ID, which must be 14 characters
    // long.
    const Variant server = plat::CreateOleObject("DavaviVadovizI.dmReportCounter");
    const std::string jobID =
        plat::VarToStr(server.Call("Request", plat::VarArrayOf({env, captions, values})));
    ASSERT_EQ(jobID.size(), 14u) << jobID;

    EXPECT_EQ(Run(Argument(values, jobID, 0)), u"");
    // The output file name is the program ID, then the job ID, then the batch ID derived from it.
    // The job's flag allows only the HTML page, so no workbook is written.
    const std::string base = "GLTB07" + jobID + suite::BatchIDOf(jobID);
    EXPECT_TRUE(std::filesystem::exists(Reports() / (base + ".html")));
    EXPECT_FALSE(std::filesystem::exists(Reports() / (base + ".xlsx")));
}

}  // namespace
