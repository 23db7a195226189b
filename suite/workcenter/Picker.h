// What the lookup service shows the user: a pick list of rows or a date picker. The work-center
// object is given a picker by its host; the form-based one lives with the form library, tests give
// a scripted one. Without a picker the lookup calls fail with a clear message.
#pragma once

#include <string>
#include <vector>

#include "platform/Variant.h"

namespace suite {

struct PickList {
    std::string Title;                 // program code page
    std::vector<std::string> Columns;  // column captions
    std::vector<plat::Variant> Rows;   // each a zero-based array of the column values
    int Initial = -1;                  // the row to start on, -1 none
    bool Multiple = false;             // several rows may be chosen
};

class Picker {
  public:
    virtual ~Picker() = default;
    // The indexes of the chosen rows, in the order chosen; empty when the user cancelled.
    virtual std::vector<int> ChooseRows(const PickList& list) = 0;
    // A date "YYYYMMDD", or empty when the user cancelled. rocYear: show Republic-of-China years.
    virtual std::string ChooseDate(const std::string& initial, bool rocYear) = 0;
};

}  // namespace suite
