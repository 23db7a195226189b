// The job-queue server's client object "QueueManagerC.Class1". OpenReport opens the finished
// report of a job of the application server: the workbook Reports\*<job ID><batch ID>*.xlsx of the
// data folder (else the web page *.html) is handed to the shell with the verb "open", which records
// it on the machine and opens it on the desktop when there is one.
//
//   OpenReport([[jobID, batchID, userID, productCode], userID, true]) -> integer
//
// Answers (kOpenReport...): 0 opened; 1 the argument is not of that shape or an ID holds anything
// but ASCII letters and digits; 2 the application server has no such job (or the batch ID is not the
// job's); 3 the job has no report file; 4 the shell refused the file; 5 the job is another user's
// (a report is opened for the user who had it made).
#pragma once

#include <filesystem>

#include "platform/Dispatch.h"

namespace suite {

inline constexpr const char* kQueueManagerProgID = "QueueManagerC.Class1";

inline constexpr int kOpenReportDone = 0;
inline constexpr int kOpenReportMalformed = 1;
inline constexpr int kOpenReportUnknownJob = 2;
inline constexpr int kOpenReportNoFile = 3;
inline constexpr int kOpenReportShellFailed = 4;
inline constexpr int kOpenReportOtherUser = 5;

class QueueManager : public plat::AutoObject<QueueManager> {
  public:
    explicit QueueManager(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}
    static void DefineDispatch(plat::DispatchTable<QueueManager>& t);
    std::string DispatchClassName() const override { return kQueueManagerProgID; }

    plat::Variant OpenReport(plat::DispArgs& a);

  private:
    int Open(const plat::Variant& argument);

    std::filesystem::path dataFolder_;
};

}  // namespace suite
