// krv-jobs.
#include "suite/jobs/JobsTool.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <sstream>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "suite/appserver/JobRunStore.h"
#include "suite/appserver/JobSchedule.h"
#include "suite/appserver/JobStore.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/jobs/ReportSheet.h"
#include "suite/jobs/VariantJson.h"

namespace suite {

namespace {

// How many runs `next` lists when N is not given.
constexpr int kDefaultPreview = 5;

// Turns a date-time value into "yyyy-mm-dd hh:nn:ss"; the quoted characters are copied literally
// rather than read as format codes.
std::string Moment(double value) {
    return plat::FormatDateTime("yyyy\"-\"mm\"-\"dd hh\":\"nn\":\"ss", plat::TDateTime(value));
}

// Converts text stored in the database code page to UTF-8 for output. Used for the program, user
// and kind columns and for error messages.
std::string Utf8(const std::string& databaseText) {
    return plat::CodePageToUtf8(kDatabaseCodePage, databaseText);
}

// Element i of a one-dimensional variant array. A value that is not an array, has another number
// of dimensions, or has no index i yields the shared empty variant instead of failing. This lets
// callers index a stored request's captions without checking them first.
const plat::Variant& ElementOf(const plat::Variant& array, int i) {
    static const plat::Variant none;
    if (!plat::VarIsArray(array) || plat::VarArrayDimCount(array) != 1 ||
        i < plat::VarArrayLowBound(array, 1) || i > plat::VarArrayHighBound(array, 1))
        return none;
    return array[i];
}

// Opens the system database read-write when constructed and answers one command on out_. jobs_ and
// runs_ both read through db_.
class JobsTool {
  public:
    // The code page of the job's company database; GB2312 when the database is gone (the job is
    // still shown).
    unsigned CompanyCodePage(const JobRecord& job) const {
        // Only finding the file is guarded: a company database that cannot be located falls back
        // to kDatabaseCodePage. A failure while opening or reading the file that was found still
        // propagates.
        std::filesystem::path file;
        try {
            file = CompanyDatabaseFile(data_, job.DBName);
        } catch (const plat::EDatabaseError&) {
            return kDatabaseCodePage;
        }
        Database db(file, OpenMode::ReadOnly);
        return DatabaseCodePage(db);
    }

    // db_ is declared before jobs_ and runs_, so it is constructed first and is ready when they
    // are built from it.
    JobsTool(const std::filesystem::path& data, std::ostream& out)
        : data_(data),
          db_(SystemDatabaseFile(data), OpenMode::ReadWrite),
          jobs_(db_),
          runs_(db_),
          out_(out) {}

    void List() {
        // The IDs are collected first, in ID order, and each record is then read with Find.
        auto stmt = db_.Prepare("SELECT JOBID FROM KRVJOB ORDER BY JOBID");
        std::vector<std::string> ids;
        while (stmt.Step())
            ids.push_back(stmt.Text(0));
        out_ << "JOBID           PROGRAM  USER      KIND MODE STATUS JOBTIME              NEXTRUN\n";
        for (const std::string& id : ids) {
            // The ID was just read from KRVJOB, so Find is taken to return a record.
            const JobRecord job = *jobs_.Find(id);
            char line[256];
            // Each field width is a minimum that matches the header columns; a longer value pushes
            // the later columns right. snprintf cuts any line longer than the 256-byte buffer.
            std::snprintf(line, sizeof line, "%-15s %-8s %-9s %-4s %-4d %-6s %-20s %s\n", job.JobID.c_str(),
                          Utf8(job.Program).c_str(), Utf8(job.User).c_str(), Utf8(job.ProgramKind).c_str(),
                          job.GenerationMode, job.Status.c_str(), Moment(job.JobTime).c_str(),
                          NextRunText(job).c_str());
            out_ << line;
        }
    }

    bool Show(const std::string& id) {
        const auto job = jobs_.Find(id);
        if (!job) return false;
        // The texts the worker kept of the job's runs are text of its company database.
        const unsigned codePage = CompanyCodePage(*job);
        out_ << "{\n  \"job\": {\"jobID\": " << JsonText(job->JobID)
             << ", \"batchID\": " << JsonText(job->BatchID) << ", \"program\": " << JsonText(job->Program)
             << ", \"company\": " << JsonText(job->Company) << ", \"user\": " << JsonText(job->User)
             << ", \"database\": " << JsonText(job->DBName)
             << ", \"programKind\": " << JsonText(job->ProgramKind)
             << ", \"recurring\": " << (IsRecurring(*job) ? "true" : "false")
             << ", \"generationMode\": " << job->GenerationMode << ", \"jobTime\": \"" << Moment(job->JobTime)
             << "\", \"created\": \"" << Moment(job->Created)
             << "\", \"computer\": " << JsonText(job->Computer)
             << ", \"registered\": " << (job->Registered ? "true" : "false")
             << ", \"status\": " << JsonText(job->Status)
             << ", \"message\": " << JsonText(job->Message, codePage) << "},\n";
        out_ << "  \"request\": " << VariantToJson(job->Request, 2, codePage) << ",\n";
        // Each list prints "[" and then one element per line, a comma before every element but the
        // first. An empty list closes at once as "[]".
        out_ << "  \"history\": [";
        const plat::Variant history = jobs_.History(id);
        // Each history row holds status, message and stamp, at elements 0, 1 and 2.
        const auto& rows = history.Array().Elements();
        for (size_t i = 0; i < rows.size(); ++i)
            out_ << (i ? ",\n" : "\n") << "    {\"status\": " << JsonText(rows[i][0].AsString())
                 << ", \"message\": " << JsonText(rows[i][1].AsString(), codePage) << ", \"stamp\": \""
                 << Moment(rows[i][2].AsDateTime().Value) << "\"}";
        out_ << (rows.empty() ? "],\n" : "\n  ],\n");
        out_ << "  \"runs\": [";
        const auto runs = runs_.Runs(id);
        for (size_t i = 0; i < runs.size(); ++i) {
            const RunRecord& r = runs[i];
            out_ << (i ? ",\n" : "\n") << "    {\"run\": " << r.Number << ", \"due\": \"" << Moment(r.Due)
                 << "\", \"runDate\": " << JsonText(r.RunDate) << ", \"batchID\": " << JsonText(r.BatchID)
                 << ", \"state\": " << JsonText(r.State) << ", \"attempts\": " << r.Attempts
                 << ", \"started\": \"" << Moment(r.Started)
                 << "\", \"ended\": " << (r.Ended ? "\"" + Moment(r.Ended) + "\"" : "null")
                 << ", \"message\": " << JsonText(r.Message, codePage) << "}";
        }
        out_ << (runs.empty() ? "],\n" : "\n  ],\n");
        out_ << "  \"reportFiles\": [";
        const auto files = runs_.ReportFiles(id);
        for (size_t i = 0; i < files.size(); ++i)
            out_ << (i ? ",\n" : "\n") << "    {\"run\": " << files[i].Number
                 << ", \"file\": " << JsonText("Reports\\" + files[i].File) << ", \"size\": " << files[i].Size
                 << "}";
        out_ << (files.empty() ? "],\n" : "\n  ],\n");
        out_ << "  \"alerts\": [";
        const auto alerts = runs_.Alerts(id);
        for (size_t i = 0; i < alerts.size(); ++i)
            out_ << (i ? ",\n" : "\n") << "    {\"run\": " << alerts[i].Number
                 << ", \"recipient\": " << JsonText(alerts[i].Recipient)
                 << ", \"name\": " << JsonText(alerts[i].Name, codePage)
                 << ", \"kind\": " << JsonText(alerts[i].Kind) << ", \"ways\": " << JsonText(alerts[i].Ways)
                 << ", \"status\": " << JsonText(alerts[i].Status)
                 << ", \"message\": " << JsonText(alerts[i].Message, codePage) << "}";
        // The last list closes the object, so no comma follows it.
        out_ << (alerts.empty() ? "]\n}\n" : "\n  ]\n}\n");
        return true;
    }

    // Written whole or not at all: a run whose rules cannot be applied fails the command before any
    // output.
    bool Next(const std::string& id, int count) {
        const auto job = jobs_.Find(id);
        if (!job) return false;
        // Everything is built in this buffer and copied to out_ only at the end. If ScheduledRunOf
        // or ConditionValuesAt throws partway, nothing has been written.
        std::ostringstream out;
        // Element 1 of the stored request holds one caption array per condition position. Elements
        // low and low+1 of each are the caption text and the control name.
        const plat::Variant& captions = ElementOf(job->Request, 1);
        const unsigned codePage = CompanyCodePage(*job);
        out << "[";
        // Counts on from the first run not yet made. For example, first 7 and count 5 give runs 7
        // to 11.
        const int first = runs_.NextRunNumber(id);
        bool any = false;
        for (int k = first; k < first + count; ++k) {
            const auto run = ScheduledRunOf(*job, k);
            // No run k means the schedule has no more runs, so the list can be shorter than count.
            if (!run) break;
            const plat::Variant values = ConditionValuesAt(*job, *run);
            out << (any ? ",\n" : "\n") << "  {\"run\": " << run->Number << ", \"due\": \""
                << Moment(run->Due) << "\", \"runDate\": " << JsonText(run->RunDate)
                << ", \"batchID\": " << JsonText(RunBatchID(*job, *run)) << ", \"conditions\": [";
            // The positions follow the bounds of the values array. A position with no caption gets
            // empty caption and control text through ElementOf.
            for (int i = plat::VarArrayLowBound(values, 1); i <= plat::VarArrayHighBound(values, 1); ++i) {
                const plat::Variant& caption = ElementOf(captions, i);
                // A caption that is not an array gives low 0, and ElementOf then returns empty
                // values.
                const int low = plat::VarIsArray(caption) ? plat::VarArrayLowBound(caption, 1) : 0;
                out << (i > plat::VarArrayLowBound(values, 1) ? ",\n" : "\n") << "    {\"position\": " << i
                    << ", \"caption\": " << JsonText(DbText(ElementOf(caption, low), codePage), codePage)
                    << ", \"control\": " << JsonText(DbText(ElementOf(caption, low + 1)))
                    << ", \"value\": " << VariantToJson(values[i], 4, codePage) << "}";
            }
            out << "\n  ]}";
            any = true;
        }
        // With no runs at all the output is "[]".
        out << (any ? "\n]\n" : "]\n");
        out_ << out.str();
        return true;
    }

    // The job's report file and the trial balance (or whatever the report holds) as a table. False
    // for an unknown job; raises when the job has no report file or it cannot be read.
    bool Report(const std::string& id) {
        const auto job = jobs_.Find(id);
        if (!job) return false;
        // Throws EReportSheet before anything is written when the job has no report file.
        const std::filesystem::path file = ReportFileOf(*job);
        const std::vector<ReportSheetRow> rows = ReadReportSheet(file);
        // A heading line and a blank line come before the table.
        out_ << "job " << job->JobID << " " << Utf8(job->Program) << ", status " << job->Status
             << ", report file " << file.string() << "\n\n";
        PrintReportSheet(rows, out_);
        return true;
    }

  private:
    // The report file of a job: the workbook (else the web page) of its latest run the worker
    // finished; for a job run in the client (a direct query or a design run), the file named after
    // the program, the job and its batch ID in the Reports folder, which the client's run wrote.
    std::filesystem::path ReportFileOf(const JobRecord& job) {
        const std::filesystem::path folder = data_ / "Reports";
        std::vector<std::string> names;
        // Files recorded by the worker take precedence. Only when there are none is the folder
        // searched for a file the client wrote.
        const auto files = runs_.ReportFiles(job.JobID);
        if (!files.empty()) {
            // Keeps every file of the run number of the last record listed, such as both a
            // workbook and a web page of that run.
            const int last = files.back().Number;
            for (const ReportFileRecord& f : files)
                if (f.Number == last) names.push_back(f.File);
        } else {
            // The three parts are joined with no separator between them.
            const std::string prefix = job.Program + job.JobID + job.BatchID;
            // The error_code form makes a missing or unreadable folder an empty iteration instead
            // of an exception.
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
                const std::string name = entry.path().filename().string();
                const size_t dot = name.rfind('.');
                // The name must start with the prefix and contain a dot.
                if (dot == std::string::npos || name.compare(0, prefix.size(), prefix) != 0) continue;
                // Only the extension name lies between the base and the extension: a file being
                // written (".tmp.xlsx") is no report.
                const std::string ext = name.substr(prefix.size(), dot - prefix.size());
                if (std::all_of(ext.begin(), ext.end(),
                                [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
                    names.push_back(name);
            }
        }
        // A workbook wins over a web page whatever order the names come in. Extensions are
        // compared without regard to case. A listed name with no regular file behind it is passed
        // over.
        for (const char* extension : {".xlsx", ".html"})
            for (const std::string& name : names)
                if (plat::SameText(std::filesystem::path(name).extension().string(), extension) &&
                    std::filesystem::is_regular_file(folder / name))
                    return folder / name;
        throw EReportSheet("job " + job.JobID + " has no report file in " + folder.string());
    }

    // A registered job shows "-" without a schedule being computed.
    std::string NextRunText(const JobRecord& job) {
        if (job.Registered) return "-";
        try {
            const auto run = ScheduledRunOf(job, runs_.NextRunNumber(job.JobID));
            return run ? Moment(run->Due) : "-";
        } catch (const std::exception& e) {
            return "(" + Utf8(plat::ExceptionMessage(e)) + ")";
        }
    }

    std::filesystem::path data_;
    Database db_;
    JobStore jobs_;
    JobRunStore runs_;
    std::ostream& out_;
};

// Returns 2, the exit status for wrong arguments.
int Usage(std::ostream& err) {
    err << "usage: krv-jobs [--data FOLDER] list | show JOBID | next JOBID [N] | report JOBID\n";
    return 2;
}

}  // namespace

int RunJobsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path data;
    size_t i = 0;
    // "--data" is taken only as the first argument and only with a folder after it. A lone
    // "--data" becomes the command and ends in Usage.
    if (i + 1 < args.size() && args[i] == "--data") {
        data = args[i + 1];
        i += 2;
    }
    if (i >= args.size()) return Usage(err);
    const std::string command = args[i++];
    const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    try {
        // The machine's data folder is looked up only when --data was not given. It is looked up
        // inside the try, so a failure there gives status 1.
        if (data.empty()) data = DataFolder();
        // The system database is opened before the command is matched, so an open failure gives
        // status 1 even for arguments Usage would reject.
        JobsTool tool(data, out);
        if (command == "list" && rest.empty()) {
            tool.List();
            return 0;
        }
        if (command == "report" && rest.size() == 1) {
            if (tool.Report(rest[0])) return 0;
            err << "krv-jobs: no job " << rest[0] << "\n";
            return 1;
        }
        if ((command == "show" && rest.size() == 1) ||
            (command == "next" && (rest.size() == 1 || rest.size() == 2))) {
            int count = kDefaultPreview;
            // N must be an integer of at least 1. For example, "next J 0" or "next J x" gives
            // status 2.
            if (rest.size() == 2 && (!plat::TryStrToInt(rest[1], count) || count < 1)) return Usage(err);
            // show and next share the unknown-job message and status 1.
            const bool found = command == "show" ? tool.Show(rest[0]) : tool.Next(rest[0], count);
            if (!found) {
                err << "krv-jobs: no job " << rest[0] << "\n";
                return 1;
            }
            return 0;
        }
        return Usage(err);
    } catch (const std::exception& e) {
        err << "krv-jobs: " << Utf8(plat::ExceptionMessage(e)) << "\n";
        return 1;
    }
}

}  // namespace suite
