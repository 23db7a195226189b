// The auto-update of a local file against the suite's download library and a loopback server.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>

#include "RuntimeTestUtil.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "runtime/VxDownLoadNewFileU.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempMachine.h"
#include "ui/ScriptedDriver.h"
#include "ui/UIDriver.h"

namespace {

// The server-side copies in these tests sit under S_PKG, with the name in lower case and ".zip"
// added.
const std::string kLocal = "C:\\KRV\\Client\\C_PKG\\GLTB07S.DLL";

// A zip archive holding one file.
std::string ZipOf(const std::string& name, const std::string& content) {
    // The archive is built in the host's temporary folder, with the process id in its name so
    // parallel test processes do not collide. It is then read back through the machine's path
    // mapping and deleted.
    const auto path = std::filesystem::temp_directory_path() / ("vx-" + std::to_string(::getpid()) + ".zip");
    int error = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A freep of 0 leaves the buffer owned by content, which outlives zip_close since the archive
    // is written within this function.
    zip_file_add(za, name.c_str(), zip_source_buffer(za, content.data(), content.size(), 0),
                 ZIP_FL_OVERWRITE);
    zip_close(za);
    std::string bytes = plat::ReadFileBytes(plat::Machine::Current().WindowsPath(path));
    std::filesystem::remove(path);
    return bytes;
}

class AutoUpdate : public ::testing::Test {
  protected:
    // Putting the suite's binary folder on the search path lets the download library be found.
    // Each test also starts with the switch on, the local file holding "old library" and an empty
    // dialog log.
    void SetUp() override {
        machine_.Machine().SetSearchPath({machine_.Machine().WindowsPath(SUITE_BIN_DIR)});
        Switch("\"GoAhead\"=\"1\"");
        machine_.WriteFile(kLocal, "old library");
        ui::ClearDialogLog();
    }
    void Switch(const std::string& value) {
        // A registry write replaces the earlier content; the "no key" case below relies on this to
        // remove the switch.
        machine_.WriteRegistry("[HKEY_LOCAL_MACHINE\\Software\\PLNW\\Oreland]\n" + value + "\n");
    }
    // A stamp one day after the local file.
    std::string NewerStamp() {
        // The stamp is the local file's age plus one day in TDateTime days, in the format the
        // update code compares, so the local file must exist.
        return plat::FormatDateTime("yyyy-mm-dd hh:nn:ss", plat::TDateTime(plat::FileAge(kLocal)->Value + 1));
    }
    std::vector<std::string> LogLines() {
        // Only the first matching log file is read, and an empty list means nothing has been
        // logged yet.
        const auto files = plat::ListFolder("C:\\KRV\\Client\\Log", "Alert_VxDownLoadNewFileU_*.log");
        if (files.empty()) return {};
        return runtimetest::FileLines("C:\\KRV\\Client\\Log\\" + files[0].Name);
    }

    testsupport::TempMachine machine_;
};

TEST_F(AutoUpdate, DownloadsAndUnpacksANewerFile) {
    const std::string zip = ZipOf("GLTB07S.DLL", "new library");
    testsupport::LoopbackHttpServer server([&](const testsupport::HttpRequest& r) {
        // Only the lower-cased path with ".zip" is served, so the request shows how the Path
        // "/S_PKG\\GLTB07S.DLL" from the information is mapped to a URL.
        return r.Target == "/s_pkg/gltb07s.dll.zip" ? testsupport::HttpResponse{200, zip}
                                                    : testsupport::HttpResponse{404, ""};
    });
    const std::string info =
        "<Modify>" + NewerStamp() + "</Modify><Path>" + server.Url("/S_PKG") + "\\GLTB07S.DLL</Path>";
    std::string error;
    EXPECT_TRUE(UpdateFileFromServer(info, kLocal, error, false)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(plat::ReadFileBytes(kLocal), "new library");
    // The archive stays in the temporary folder.
    EXPECT_TRUE(plat::FileExists(plat::GetTempPath() + "GLTB07S.DLL.zip"));
}

TEST_F(AutoUpdate, ReadsBothFormsOfTheFileInformation) {
    // A Path on a drive is read from the file system instead of over HTTP. The local file is
    // rewritten in each iteration because the previous form already replaced it.
    machine_.WriteFile("D:\\Srv\\S_PKG\\gltb07s.dll.zip", ZipOf("GLTB07S.DLL", "from the share"));
    const std::string stamp = NewerStamp();
    for (const std::string& info : {"<Modify>" + stamp + "</Modify><Path>D:\\Srv\\S_PKG\\GLTB07S.DLL</Path>",
                                    "Modify = '" + stamp + "', Path = 'D:\\Srv\\S_PKG\\GLTB07S.DLL'"}) {
        machine_.WriteFile(kLocal, "old library");
        std::string error;
        EXPECT_TRUE(UpdateFileFromServer(info, kLocal, error, false)) << info << ": " << error;
        EXPECT_EQ(plat::ReadFileBytes(kLocal), "from the share") << info;
    }
}

TEST_F(AutoUpdate, TheUpgraderSwitchDecides) {
    const struct {
        const char* name;
        std::string registry;
        bool logged;
    } cases[] = {
        {"no key", "", true},
        {"switched off", "\"GoAhead\"=\"0\"", false},
        {"another kind", "\"GoAhead\"=dword:00000001", false},
    };
    for (const auto& c : cases) {
        if (c.registry.empty())
            machine_.WriteRegistry("[HKEY_LOCAL_MACHINE\\Software\\Other]\n");
        else
            Switch(c.registry);
        // The line count is taken before the call, so only a line added by this call is counted.
        const size_t logged = LogLines().size();
        std::string error;
        // The server's copy would be newer, but nothing is fetched.
        EXPECT_TRUE(DownLoadNewFile(NewerStamp(), "D:\\Nowhere\\", kLocal, false, error)) << c.name;
        EXPECT_EQ(error, "") << c.name;
        EXPECT_EQ(plat::ReadFileBytes(kLocal), "old library") << c.name;
        const auto lines = LogLines();
        EXPECT_EQ(lines.size(), logged + (c.logged ? 1 : 0)) << c.name;
        if (c.logged) {
            EXPECT_TRUE(lines.back().ends_with("] Read Upgrader Registry Error: No UPGRADER_REGISTRY_PATH"));
        }
    }
    // Blanks around the "1" still switch updating on: the missing server file is now an error.
    Switch("\"GoAhead\"=\" 1 \"");
    std::string error;
    EXPECT_FALSE(DownLoadNewFile(NewerStamp(), "D:\\Nowhere\\", kLocal, false, error));
    EXPECT_TRUE(error.starts_with("DownLoad new file[" + kLocal + "] failed. ")) << error;
}

TEST_F(AutoUpdate, ACurrentFileIsNeitherDownloadedNorUnpacked) {
    testsupport::LoopbackHttpServer server([](const testsupport::HttpRequest&) {
        return testsupport::HttpResponse{404, ""};
    });
    std::string error;
    // The 2001 stamp is older than the local file written in SetUp, so no request reaches the
    // server.
    EXPECT_TRUE(DownLoadNewFile("2001-01-01 00:00:00", server.Url("/"), kLocal, false, error));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(plat::ReadFileBytes(kLocal), "old library");
}

TEST_F(AutoUpdate, FailuresAreLoggedAndReturned) {
    testsupport::LoopbackHttpServer server([](const testsupport::HttpRequest& r) {
        return r.Target == "/bad/gltb07s.dll.zip" ? testsupport::HttpResponse{200, "no zip at all"}
                                                  : testsupport::HttpResponse{404, ""};
    });
    machine_.WriteFile("\\\\srv\\pkg\\GLTB07S.DLL", "on the share");
    const struct {
        const char* name;
        std::string dir;
        std::string local;
        std::string start;
    } cases[] = {
        {"network file", server.Url("/"), "\\\\srv\\pkg\\GLTB07S.DLL",
         "Net File can't update![\\\\srv\\pkg\\GLTB07S.DLL]"},
        {"download", server.Url("/none"), kLocal,
         "DownLoad new file[" + kLocal + "] failed. HTTP status 404"},
        {"unpack", server.Url("/bad"), kLocal, "Unzip new file[" + kLocal + "] failed. Cannot open archive"},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::string stamp =
            plat::FormatDateTime("yyyy-mm-dd hh:nn:ss", plat::TDateTime(plat::Now().Value + 1));
        EXPECT_FALSE(DownLoadNewFile(stamp, c.dir, c.local, false, error)) << c.name;
        EXPECT_TRUE(error.starts_with(c.start)) << c.name << ": " << error;
        ASSERT_FALSE(LogLines().empty()) << c.name;
        // Each error text is also written as the last log line after "] ", and no dialog appears
        // because the interactive argument is false.
        EXPECT_TRUE(LogLines().back().ends_with("] " + error)) << c.name;
    }
    EXPECT_EQ(plat::ReadFileBytes(kLocal), "old library");
    EXPECT_TRUE(ui::DialogLog().empty());
}

TEST_F(AutoUpdate, TheUserMayRetryAFailedDownload) {
    const std::string zip = ZipOf("GLTB07S.DLL", "new library");
    int calls = 0;
    // The first request gets 503 and every later one gets 200, so a single retry succeeds.
    testsupport::LoopbackHttpServer server([&](const testsupport::HttpRequest&) {
        return ++calls == 1 ? testsupport::HttpResponse{503, ""} : testsupport::HttpResponse{200, zip};
    });
    ui::TScriptedDriver driver;
    // With the interactive argument true, a failed download shows an error dialog with Abort and
    // Retry. The scripted driver answers it, and the dialog log records it.
    driver.WhenMessage().Click("Retry");
    std::string error;
    EXPECT_TRUE(DownLoadNewFile(NewerStamp(), server.Url("/p"), kLocal, true, error)) << error;
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(plat::ReadFileBytes(kLocal), "new library");
    ASSERT_EQ(ui::DialogLog().size(), 1u);
    EXPECT_EQ(ui::DialogLog()[0].Kind, ui::mtError);
    EXPECT_TRUE(
        ui::DialogLog()[0].Text.starts_with("DownLoad new file[" + kLocal + "] failed. HTTP status 503"));
    EXPECT_EQ(ui::DialogLog()[0].Buttons, (ui::TMsgDlgButtons{ui::mbAbort, ui::mbRetry}));

    // Abort ends the update with the message.
    calls = 0;
    machine_.WriteFile(kLocal, "old library");
    driver.WhenMessage().Click("Abort");
    EXPECT_FALSE(DownLoadNewFile(NewerStamp(), server.Url("/p"), kLocal, true, error));
    EXPECT_TRUE(error.starts_with("DownLoad new file[" + kLocal + "] failed. HTTP status 503")) << error;
}

TEST_F(AutoUpdate, AMissingLibraryIsAFailure) {
    // With an empty search path the download library cannot be found, and the error names the
    // function that was looked up.
    machine_.Machine().SetSearchPath({});
    std::string error;
    EXPECT_FALSE(DownLoadNewFile(NewerStamp(), "D:\\", kLocal, false, error));
    EXPECT_EQ(error, "function VxDownLoad.CompareFileToDown not found!");
}

}  // namespace
