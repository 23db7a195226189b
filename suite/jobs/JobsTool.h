// krv-jobs: reads the jobs of the application server's system database.
//
//   krv-jobs [--data FOLDER] list
//       one line per job: job ID, program, user, kind, generation mode, status, job time, next run
//   krv-jobs [--data FOLDER] show JOBID
//       the job as JSON: its record, the stored request with each value's variant kind
//       (VariantJson.h), its status history, its runs, report files and alerts
//   krv-jobs [--data FOLDER] next JOBID [N]
//       the next N runs (default 5) that have not been made yet, as JSON: run number, due moment,
//       run date, batch ID and the condition values the run will get, the dynamic date rules
//       applied, each beside its caption and control
//   krv-jobs [--data FOLDER] report JOBID
//       the job's report as a table: the workbook (else the web page) of its latest finished run,
//       or the file its client run wrote (ReportSheet.h), read back as it is
//
// The data folder defaults to the machine's (HKLM\Software\KRV\Suite DataPath). Output is UTF-8.
// Exit status 0, 1 for an unknown job or a failure, 2 for wrong arguments.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace suite {

int RunJobsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace suite
