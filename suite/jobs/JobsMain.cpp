// krv-jobs: reads jobs (JobsTool.h).
#include <iostream>
#include <string>
#include <vector>

#include "suite/jobs/JobsTool.h"

int main(int argc, char** argv) {
    // Drops the program name and passes the remaining arguments on; the tool's result becomes the
    // exit status.
    return suite::RunJobsTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
