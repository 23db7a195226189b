// What identifies a report run to the suite's servers: the batch ID derived from a job ID and the
// name of the computer that registers the request.
#pragma once

#include <string>

// The first 8 characters of the job ID (all of a shorter one) followed by "0001".
std::string ReportBatchID(const std::string& jobID);

// The machine's network name (at most 15 characters); "Unknown" when the system gives none.
std::string ReportComputerName();
