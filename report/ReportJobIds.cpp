/*
 * Derives a report run's batch ID from its job ID and names the registering computer.
 */
#include "report/ReportJobIds.h"

#include "platform/Machine.h"

std::string ReportBatchID(const std::string& jobID) {
    // A shorter job ID is kept whole: "ABC" gives "ABC0001".
    return jobID.substr(0, 8) + "0001";
}

std::string ReportComputerName() {
    const std::string name = plat::GetComputerName();
    return name.empty() ? "Unknown" : name.substr(0, 15);
}
