// A machine of the test's own with the suite installed: the demo databases in the data folder
// (C:\KRV\Data\), the in-process classes registered for CreateOleObject through the machine's
// registry (HKCR\<ProgID>\InprocServer32 naming the built libraries), and a work-center object
// logged in to demo company 01.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Variant.h"
#include "suite/workcenter/Picker.h"
#include "support/TempMachine.h"

namespace suitetest {

// The folder of the built suite modules (DavaviVadovizI.so, WardenWorkCenter.so, krv-appserverd).
std::filesystem::path SuiteBinDir();

class SuiteTest : public ::testing::Test {
  protected:
    SuiteTest();
    std::filesystem::path DataFolder() const;
    // A late-bound object created by ProgID, as the plug-in creates it.
    static plat::Variant Create(const std::string& progID);
    // The work-center object of the host: created by ProgID and logged in.
    plat::Variant WorkCenter(const std::string& user = "DS", const std::string& company = "01",
                             const std::string& db = "KRVDEMO01");

    testsupport::TempMachine machine_;
};

// A zero-based variant array of texts and values, as the plug-in builds its arguments.
plat::Variant Arr(std::vector<plat::Variant> values);
// Program-code-page text of a UTF-8 literal (what the catalogue and the services answer).
std::string Gb(std::string_view utf8);

// Every text of a value as wide text, as the plug-in converts the job request before Request.
plat::Variant Widen(const plat::Variant& v);
// A trial-balance job request of the current edition (environment 1..14, 14 conditions) of user
// A001 in company 01, as the plug-in sends it (texts wide).
plat::Variant JobRequest(int mode = 0, const char* kind = "R");

// A picker that answers from a script and remembers what it was shown.
class ScriptedPicker : public suite::Picker {
  public:
    std::vector<int> NextRows;
    std::string NextDate;
    std::vector<suite::PickList> Shown;
    std::vector<std::pair<std::string, bool>> DatesAsked;

    std::vector<int> ChooseRows(const suite::PickList& list) override {
        Shown.push_back(list);
        return NextRows;
    }
    std::string ChooseDate(const std::string& initial, bool rocYear) override {
        DatesAsked.emplace_back(initial, rocYear);
        return NextDate;
    }
};

}  // namespace suitetest
