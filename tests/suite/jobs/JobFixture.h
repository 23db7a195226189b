// A machine with the suite's data folder, a server profile whose package folder holds the tests'
// package KRVTESTS (JobTestPackage.cpp), a fixed clock, and helpers to submit jobs as the option
// window does and to read back what the worker did.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Variant.h"
#include "suite/appserver/JobRunStore.h"
#include "suite/appserver/JobStore.h"
#include "suite/appserver/JobWorker.h"
#include "suite/db/SqliteDb.h"
#include "support/TempMachine.h"

namespace jobtest {

// A job request of program KRVTEST with three conditions: 1 the package's command (edCommand),
// 2 a single date (edDate1), 3 a date range (spDate, [code-4 marker, begin, end]).
struct JobOrder {
    std::string Command = "ok";
    std::u16string WideCommand;     // the command as wide text instead, when not empty
    std::u16string CommandCaption;  // the command's caption as wide text, when not empty
    std::string Company = "01", DBName = "KRVDEMO01";
    int Mode = 0;                   // generation mode
    double JobTime = 0;             // 0: the clock's moment
    plat::Variant Recipients = "";  // environment entry 12: recipients text or alert kind
    bool Recurring = false;
    plat::Variant Descriptor;  // recurring only
    plat::Variant Rules;
};

plat::TDateTime At(int year, int month, int day, int hour = 0, int minute = 0);

class JobTest : public ::testing::Test {
  protected:
    JobTest();
    ~JobTest() override;

    std::filesystem::path Data() const;
    plat::Variant Request(const JobOrder& order) const;
    std::string Submit(const JobOrder& order);
    // A job stored with a request the server would take today refuses at submission (a schedule
    // that cannot be read, as an older server kept it): submitted well-formed, then its stored
    // request replaced.
    std::string StoreUnchecked(const JobOrder& order);
    std::unique_ptr<suite::JobWorker> Worker(suite::PackageHost host = suite::PackageHost::InProcess,
                                             int maxAttempts = 2);
    // The argument arrays the package was run with, in order.
    std::vector<plat::Variant> Calls() const;
    suite::JobRecord Job(const std::string& id);
    std::vector<suite::RunRecord> Runs(const std::string& id);
    void SetClock(plat::TDateTime when);

    testsupport::TempMachine machine_;
    std::unique_ptr<suite::Database> db_;
    std::unique_ptr<suite::JobStore> jobs_;
    std::unique_ptr<suite::JobRunStore> runs_;
};

// The rules that move condition 2 to the day before the run date and the range of condition 3 to
// the run date's month up to the run date.
plat::Variant MovingRules();
// Every month on `day`, at 08:05, from the start date, with no end.
plat::Variant MonthlyDescriptor(const std::string& day, const std::string& start);

}  // namespace jobtest
