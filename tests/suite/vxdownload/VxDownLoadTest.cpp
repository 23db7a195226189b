// VxDownLoad as the auto-update uses it: compare, download, unzip, loaded by name.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/Library.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempMachine.h"

namespace {

namespace fs = std::filesystem;

using CompareFn = int (*)(const char*, const char*);
using DownloadFn = int (*)(int, const char*, const char*, const char*, const char*, const char*, int*, char*,
                           int*, int);
using UnzipFn = int (*)(const char*, const char*, char*, int*);

// A zip archive of the given (name, content) entries, names stored as given.
std::string MakeZip(const fs::path& where, const std::vector<std::pair<std::string, std::string>>& entries) {
    // Failures use EXPECT rather than ASSERT because ASSERT needs a void function. The buffers are
    // not handed to libzip to free (freep 0), and content is read when zip_close writes the
    // archive; the entries stay alive until then.
    int error = 0;
    zip_t* za = zip_open(where.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(za, nullptr);
    for (const auto& [name, content] : entries) {
        // A name ending in a slash becomes a directory entry. ZIP_FL_ENC_RAW keeps each name's
        // bytes as given, so backslashes and .. reach the library unchanged.
        if (name.ends_with("/")) {
            zip_dir_add(za, name.c_str(), ZIP_FL_ENC_RAW);
            continue;
        }
        zip_source_t* src = zip_source_buffer(za, content.data(), content.size(), 0);
        EXPECT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE), 0) << name;
    }
    EXPECT_EQ(zip_close(za), 0);
    return where.string();
}

class VxDownLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        // Putting the suite's binary folder on the search path is what lets LoadLibrary find the
        // DLL by its bare name.
        machine_.Machine().SetSearchPath({machine_.Machine().WindowsPath(SUITE_BIN_DIR)});
        module_ = plat::LoadLibrary("VxDownLoad.dll");
        ASSERT_NE(module_, 0u);
        compare_ = plat::GetProcAddressAs<CompareFn>(module_, "CompareFileToDown");
        download_ = plat::GetProcAddressAs<DownloadFn>(module_, "VxDownLoadFileEx");
        unzip_ = plat::GetProcAddressAs<UnzipFn>(module_, "UnZipFilesOrDir");
        ASSERT_TRUE(compare_ && download_ && unzip_);
    }
    void TearDown() override {
        if (module_) plat::FreeLibrary(module_);
    }

    // Downloads as the auto-update does; the message buffer's text is returned in why.
    int Download(const std::string& remote, const std::string& local, std::string& why,
                 int* status = nullptr) {
        // The "untouched" text and the -1 values show whether the library wrote anything at all,
        // as opposed to writing an empty message or a zero.
        char message[256] = "untouched";
        int bytes = -1, httpStatus = -1;
        const int rc =
            download_(0, "", "PLNW", "60", remote.c_str(), local.c_str(), &bytes, message, &httpStatus, 0);
        why = message;
        if (status) *status = httpStatus;
        return rc;
    }
    int Unzip(const std::string& archive, const std::string& dest, std::string& why, int* files = nullptr) {
        // count starts at -1, so an untouched count can be told apart from zero files.
        char message[256] = "untouched";
        int count = -1;
        const int rc = unzip_(archive.c_str(), dest.c_str(), message, &count);
        why = message;
        if (files) *files = count;
        return rc;
    }
    std::string WindowsPathOf(const fs::path& host) { return machine_.Machine().WindowsPath(host); }

    testsupport::TempMachine machine_;
    plat::HMODULE module_ = 0;
    CompareFn compare_ = nullptr;
    DownloadFn download_ = nullptr;
    UnzipFn unzip_ = nullptr;
};

TEST_F(VxDownLoad, ComparesTheServerStampWithTheLocalFile) {
    machine_.WriteFile("C:\\Pkg\\GLTB07S.DLL", "old");
    const fs::path host = machine_.Machine().HostPath("C:\\Pkg\\GLTB07S.DLL");
    // The file's time, to the second, in the stamp's form.
    const auto age = plat::FileAge("C:\\Pkg\\GLTB07S.DLL");
    ASSERT_TRUE(age);
    const std::string same = plat::FormatDateTime("yyyy-mm-dd hh:nn:ss", *age);
    // TDateTime values count days, so 1.0/86400 adds one second; the earlier stamp is a whole day
    // before and uses slashes.
    const std::string later =
        plat::FormatDateTime("yyyy-mm-dd hh:nn:ss", plat::TDateTime(age->Value + 1.0 / 86400));
    const std::string earlier = plat::FormatDateTime("yyyy/mm/dd hh:nn:ss", plat::TDateTime(age->Value - 1));
    struct Case {
        const char* name;
        std::string stamp;
        const char* file;
        int replace;
    } cases[] = {
        {"server newer by a second", later, "C:\\Pkg\\GLTB07S.DLL", 1},
        {"same second", same, "C:\\Pkg\\GLTB07S.DLL", 0},
        {"server older (slashes)", earlier, "C:\\Pkg\\GLTB07S.DLL", 0},
        {"local file missing", same, "C:\\Pkg\\NONE.DLL", 1},
        {"unreadable stamp keeps the file", "yesterday", "C:\\Pkg\\GLTB07S.DLL", 0},
        {"date only, long ago", "2001-01-01", "C:\\Pkg\\GLTB07S.DLL", 0},
    };
    // A return of 1 means the local file should be replaced: a newer server stamp or a missing
    // local file. Equal, older, unreadable or date-only stamps give 0.
    for (const Case& c : cases)
        EXPECT_EQ(compare_(c.stamp.c_str(), c.file), c.replace) << c.name;
}

TEST_F(VxDownLoad, DownloadsOverHttp) {
    // Only that exact target gets 200 with the seven archive bytes; any other target gets 404.
    testsupport::LoopbackHttpServer server([](const testsupport::HttpRequest& r) {
        if (r.Target == "/pkg/gltb07s.dll.zip")
            return testsupport::HttpResponse{200, std::string("PK\x03\x04zip", 7)};
        return testsupport::HttpResponse{404, "missing"};
    });
    std::string why;
    int status = 0;
    // A result of 1 is success; success also clears the message to empty and reports HTTP status
    // 200.
    ASSERT_EQ(Download(server.Url("/pkg/gltb07s.dll.zip"), "C:\\Temp\\GLTB07S.DLL.zip", why, &status), 1)
        << why;
    EXPECT_EQ(why, "");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(plat::ReadFileBytes("C:\\Temp\\GLTB07S.DLL.zip"), std::string("PK\x03\x04zip", 7));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Method, "GET");
}

TEST_F(VxDownLoad, AFailedDownloadReportsWhyAndLeavesTheOldFile) {
    testsupport::LoopbackHttpServer server([](const testsupport::HttpRequest&) {
        return testsupport::HttpResponse{404, "no such file"};
    });
    machine_.WriteFile("C:\\Temp\\a.zip", "previous");
    std::string why;
    int status = 0;
    // A 404 yields 0 and a message naming the status. The earlier a.zip keeps its content, and no
    // .vxpart file is left behind in C:\Temp.
    EXPECT_EQ(Download(server.Url("/nothing.zip"), "C:\\Temp\\a.zip", why, &status), 0);
    EXPECT_NE(why.find("404"), std::string::npos) << why;
    EXPECT_EQ(status, 404);
    EXPECT_EQ(plat::ReadFileBytes("C:\\Temp\\a.zip"), "previous");
    EXPECT_EQ(plat::ListFolder("C:\\Temp", "*.vxpart").size(), 0u);

    // Nothing is expected to listen on the port from UnusedLoopbackPort, so this download fails;
    // the message must then differ from the "untouched" sentinel.
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/a.zip";
    EXPECT_EQ(Download(refused, "C:\\Temp\\a.zip", why), 0);
    EXPECT_FALSE(why.empty());
    EXPECT_NE(why, "untouched");
    EXPECT_EQ(plat::ReadFileBytes("C:\\Temp\\a.zip"), "previous");
}

TEST_F(VxDownLoad, CopiesAFileOfTheMachine) {
    // A remote that is a path on the machine, here a UNC path, is copied rather than fetched over
    // HTTP.
    machine_.WriteFile("\\\\srv\\pkg\\gltb07s.dll.zip", "archive bytes");
    std::string why;
    EXPECT_EQ(Download("\\\\srv\\pkg\\gltb07s.dll.zip", "C:\\Temp\\x.zip", why), 1) << why;
    EXPECT_EQ(plat::ReadFileBytes("C:\\Temp\\x.zip"), "archive bytes");
    // A missing source yields 0 and a message naming the path, and the target file is never
    // created.
    EXPECT_EQ(Download("C:\\Nowhere\\x.zip", "C:\\Temp\\y.zip", why), 0);
    EXPECT_NE(why.find("C:\\Nowhere\\x.zip"), std::string::npos) << why;
    EXPECT_FALSE(plat::FileExists("C:\\Temp\\y.zip"));
}

TEST_F(VxDownLoad, ALongReasonIsCutToTheBuffer) {
    std::string why;
    // 3 + 400 + 4 = 407 characters. The failure message naming this path is cut to 255, which is
    // the 256-byte buffer less its terminating NUL.
    const std::string remote = "C:\\" + std::string(400, 'x') + ".zip";
    EXPECT_EQ(Download(remote, "C:\\Temp\\y.zip", why), 0);
    EXPECT_EQ(why.size(), 255u);
}

TEST_F(VxDownLoad, UnzipsFilesAndFoldersOverTheLocalFiles) {
    machine_.WriteFile("C:\\Pkg\\GLTB07S.DLL", "old");
    const fs::path zipPath = machine_.Machine().HostPath("C:\\Temp\\GLTB07S.DLL.zip");
    fs::create_directories(zipPath.parent_path());
    MakeZip(zipPath, {{"GLTB07S.DLL", "new library"},
                      {"Lang/", ""},
                      {"Lang\\CHS\\TfrmGltb07.Lng", "<R/>"},
                      {"./docs/readme.txt", "hi"}});
    std::string why;
    int files = 0;
    // files is 3 because the directory entry Lang/ is not counted. Backslashes in a name make
    // subfolders, a leading ./ is dropped, and the old GLTB07S.DLL is overwritten.
    ASSERT_EQ(Unzip("C:\\Temp\\GLTB07S.DLL.zip", "C:\\Pkg", why, &files), 1) << why;
    EXPECT_EQ(why, "");
    EXPECT_EQ(files, 3);
    EXPECT_EQ(plat::ReadFileBytes("C:\\Pkg\\GLTB07S.DLL"), "new library");
    EXPECT_EQ(plat::ReadFileBytes("C:\\Pkg\\Lang\\CHS\\TfrmGltb07.Lng"), "<R/>");
    EXPECT_EQ(plat::ReadFileBytes("C:\\Pkg\\docs\\readme.txt"), "hi");
}

TEST_F(VxDownLoad, AnEntryOutsideTheFolderRefusesTheWholeArchive) {
    const std::string names[] = {"../evil.dll", "a/../../evil.dll", "..\\evil.dll", "/etc/evil.dll",
                                 "\\evil.dll",  "C:\\evil.dll",     "C:evil.dll",   "a\\..\\..\\evil.dll"};
    // Each round rewrites bad.zip from scratch with ZIP_TRUNCATE, and good.txt is the first entry.
    // The absence of good.txt shows that the whole archive is checked before anything is written.
    for (const std::string& name : names) {
        const fs::path zipPath = machine_.Root() / "bad.zip";
        MakeZip(zipPath, {{"good.txt", "fine"}, {name, "payload"}});
        std::string why;
        EXPECT_EQ(Unzip(WindowsPathOf(zipPath), "C:\\Pkg\\Sub", why), 0) << name;
        // The message names the entry that was refused.
        EXPECT_NE(why.find(name), std::string::npos) << why;
        EXPECT_FALSE(plat::FileExists("C:\\Pkg\\Sub\\good.txt")) << name << ": written before the check";
        EXPECT_FALSE(plat::FileExists("C:\\Pkg\\evil.dll")) << name;
        EXPECT_FALSE(plat::FileExists("C:\\evil.dll")) << name;
    }
}

TEST_F(VxDownLoad, AnEntryIsNeverWrittenThroughALink) {
    machine_.MakeFolder("C:\\Pkg");
    machine_.MakeFolder("C:\\Elsewhere");
    // A directory link under C:\Pkg points to C:\Elsewhere, so an entry under link/ would land in
    // C:\Elsewhere if the link were followed.
    fs::create_directory_symlink(machine_.Machine().HostPath("C:\\Elsewhere"),
                                 machine_.Machine().HostPath("C:\\Pkg") / "link");
    const fs::path zipPath = machine_.Root() / "link.zip";
    MakeZip(zipPath, {{"link/evil.dll", "payload"}});
    std::string why;
    EXPECT_EQ(Unzip(WindowsPathOf(zipPath), "C:\\Pkg", why), 0);
    EXPECT_NE(why.find("link/evil.dll"), std::string::npos) << why;
    EXPECT_FALSE(plat::FileExists("C:\\Elsewhere\\evil.dll"));
}

TEST_F(VxDownLoad, ADamagedOrMissingArchiveIsReported) {
    machine_.WriteFile("C:\\Temp\\broken.zip", "this is no archive");
    std::string why;
    // A damaged archive and a missing archive both yield 0, with a message naming the file.
    EXPECT_EQ(Unzip("C:\\Temp\\broken.zip", "C:\\Pkg", why), 0);
    EXPECT_NE(why.find("broken.zip"), std::string::npos) << why;
    EXPECT_EQ(Unzip("C:\\Temp\\none.zip", "C:\\Pkg", why), 0);
    EXPECT_NE(why.find("none.zip"), std::string::npos) << why;
}

}  // namespace
