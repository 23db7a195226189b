// TfrmBaseRpt: the direct query, report design and web report buttons, the periodic toggle's
// effect on them and the host actions 3 and 4.
//
// Placeholder until the report's generation and opening are in: the buttons do nothing yet, the
// periodic toggle is the option window's, and a host action does what the option window does.
#include "report/BaseRpt.h"

void TfrmBaseRpt::btnQueryClick(ui::TObject*) {}

void TfrmBaseRpt::btnDesignClick(ui::TObject*) {}

void TfrmBaseRpt::btnWebDesignClick(ui::TObject*) {}

void TfrmBaseRpt::btnPeriodClick(ui::TObject* sender) {
    TfrmBaseOpt::btnPeriodClick(sender);
}

void TfrmBaseRpt::RunHostAction(int code) {
    TfrmBaseOpt::RunHostAction(code);
}
