// Jobs handed to the application server (tables KRVJOB, KRVJOBST, KRVJOBNO of the system
// database, and KRVJOBPRD, KRVJOBRULE for the schedule of a recurring job). A job request is
// checked before it is taken: its shape (the request format in docs/suite.md) must hold, or the job
// is refused with a reason. Everything is written in one transaction per job, so a job the server
// answered with an ID survives a stop of the server.
#pragma once

#include <optional>
#include <string>

#include "platform/Variant.h"
#include "suite/appserver/JobPeriod.h"
#include "suite/db/SqliteDb.h"

namespace suite {

struct JobRecord {
    std::string JobID;
    std::string BatchID;
    std::string Program;
    std::string Company;
    std::string User;
    std::string DBName;
    std::string ProgramKind;
    int GenerationMode = 0;
    double JobTime = 0;
    double Created = 0;
    std::string Computer;
    bool Registered = false;
    std::string Status;
    std::string Message;
    plat::Variant Request;  // as it was received
};

class JobStore {
  public:
    explicit JobStore(Database& db) : db_(db) {}

    // Takes a job request; returns the new job ID. `computer` is empty for Request and the
    // caller's computer name for Request1. Raises EJobRefused for a request of the wrong shape.
    std::string Submit(const plat::Variant& request, const std::string& computer, bool registered);
    // Records the end of an at-once run: no message text means finished, otherwise finished with
    // errors. Raises EJobRefused for an unknown job.
    void UpdateStatus(const std::string& jobID, const std::string& message, double stamp);
    std::optional<JobRecord> Find(const std::string& jobID);
    // The schedule of a recurring job; nothing for a job that is not recurring or not known.
    std::optional<JobPeriod> Period(const std::string& jobID);
    // The status history of a job, oldest first: [[status, message, stamp], ...].
    plat::Variant History(const std::string& jobID);

  private:
    std::string NextJobID(double now);
    void StorePeriod(const std::string& jobID, const JobPeriod& period);
    void AddHistory(const std::string& jobID, const std::string& status, const std::string& message,
                    double stamp);

    Database& db_;
};

// The batch ID of a job: its first eight characters followed by "0001".
std::string BatchIDOf(const std::string& jobID);

}  // namespace suite
