// VxDownLoadNewFileU: bringing a local copy of a server file up to date before it is loaded. The
// suite's upgrader switches updating on (HKLM\Software\PLNW\Oreland, GoAhead = "1"); the download
// library VxDownLoad.dll compares, downloads the file as a zip archive and unpacks it over the local
// copy. Failures are logged to the "VxDownLoadNewFileU" alert log beside the host program and come
// back in ErrorMsg.
#pragma once

#include <string>

#include "platform/Library.h"

// The download library, loaded by name for one file and freed after it.
class TVxDownLoad {
  public:
    TVxDownLoad();  // a missing library shows when an entry point is called
    ~TVxDownLoad();
    TVxDownLoad(const TVxDownLoad&) = delete;
    TVxDownLoad& operator=(const TVxDownLoad&) = delete;

    // Whether the local file must be replaced by the server's copy of this stamp; raises
    // "function VxDownLoad.CompareFileToDown not found!" without the entry point.
    bool CompareFileToDown(const std::string& modify, const std::string& localFileName) const;
    // False with the reason in msg (also "function VxDownLoad.VxDownLoadFile not found!").
    bool DownLoadFile(const std::string& remote, const std::string& localFileName, std::string& msg) const;
    // False with the reason in msg (also "function VxDownLoad.UnZipFilesOrDir not found!").
    bool UnZipFilesOrDir(const std::string& archive, const std::string& destFolder, std::string& msg) const;

    std::string Source;  // passed to every download; empty

  private:
    using TCompareProc = int (*)(const char*, const char*);
    using TDownLoadProc = int (*)(int, const char*, const char*, const char*, const char*, const char*, int*,
                                  char*, int*, int);
    using TUnZipProc = int (*)(const char*, const char*, char*, int*);

    plat::HMODULE library_ = 0;
    TDownLoadProc downLoadFileEx_ = nullptr;
    TUnZipProc unZipFilesOrDir_ = nullptr;
    TCompareProc compareFileToDown_ = nullptr;
    void* compareFileToDownEx_ = nullptr;
    void* needDownLoad_ = nullptr;
    void* unZipFilesList_ = nullptr;
    void* unZipFilesXML_ = nullptr;
    void* getFileList_ = nullptr;
};

// Takes the server's stamp and folder from the file information text (elements <Modify>, <Path> or
// assignments Modify = '...', Path = '...') and runs DownLoadNewFile.
bool UpdateFileFromServer(const std::string& fileInfo, const std::string& localFileName,
                          std::string& errorMsg, bool showDialog);
// True when the local file is current afterwards or updating is switched off; false with errorMsg
// on failure. With showDialog a failed download or unpack may be retried from an Abort/Retry box.
bool DownLoadNewFile(const std::string& modify, const std::string& serverDir,
                     const std::string& localFileName, bool showDialog, std::string& errorMsg);
// The alert log of LibStrs in the folder of the host program.
bool WriteUpdateLog(const std::string& logName, const std::string& msg, const std::string& rotation);
