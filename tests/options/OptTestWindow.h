// A report window of the tests derived from TfrmBaseOpt, as the report level derives from it: four
// conditions of its own on the first page (OptTestWindow.dfm) -- a date range (sp01), a date
// (edDate02), a year-month (meYm03) and a plain text (ed04) -- declared as date and year-month
// fields so that the periodic page offers dynamic rules for the first three -- and a page of other
// options (a check box, a combo box, a radio group, a list selection panel, a glyph check box and
// a memo) that are no conditions of the report. Its name
// "frmGltOptTest" passes the name check against the program ID "GLTB07".
#pragma once

#include "controls/BtChkBox.h"
#include "controls/SelectPnl.h"
#include "controls/VxRadioGroup.h"
#include "options/BaseOpt.h"
#include "ui/ComCtrls.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"

class TfrmGltOptTest : public TfrmBaseOpt {
    UI_CLASS(TfrmGltOptTest, TfrmBaseOpt)
  public:
    explicit TfrmGltOptTest(ui::TComponent* owner) : TfrmBaseOpt(owner) {}

    ui::TLabel* lbl01 = nullptr;
    TSelectPanel* sp01 = nullptr;
    ui::TLabel* lbl02 = nullptr;
    ui::TMaskEdit* edDate02 = nullptr;
    ui::TLabel* lbl03 = nullptr;
    ui::TMaskEdit* meYm03 = nullptr;
    ui::TLabel* lbl04 = nullptr;
    ui::TEdit* ed04 = nullptr;
    // A page of other options: what a scheme keeps of each kind of control (the memo is not kept).
    ui::TTabSheet* tsOption3 = nullptr;
    ui::TCheckBox* chk05 = nullptr;
    ui::TComboBox* cbo06 = nullptr;
    TVxRadioGroup* rg07 = nullptr;
    TSelectPanel* sp08 = nullptr;
    TBitCheckBox* bchk09 = nullptr;
    ui::TMemo* mm10 = nullptr;

    // Puts a system parameter into the window's cache (date kind "Sys001", separator "Sys002").
    void SetSysParam(const std::string& name, const std::string& value);

    void SetupProgram() override;
    bool FillConditionCaptions(plat::Variant& captions, int n) override;
    bool FillConditionValues(plat::Variant& values, int n) override;
};

// Creates the window as the controller does, initialises it with the host's array for the user at
// company 01, database KRVDEMO01, against the given work center, shows it and fills the report's
// conditions as a user leaves them; nullptr (the window freed) when Initialize refused.
TfrmGltOptTest* OpenOptTestWindow(const plat::Variant& workCenter, const std::string& userID);
