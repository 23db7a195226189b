// A report window of the tests derived from TfrmBaseRpt, as the trial-balance window derives from
// it, with two conditions of its own on the first page (RptTestWindow.dfm): a text (ed01) and a
// check box (chk02). Two rows of its own put the report framework's rows at 3 to 5 and the print
// date at 6. Its name "frmGltRptTest" passes the name check against the programs "GLTBnn".
#pragma once

#include "controls/BtChkBox.h"
#include "report/BaseRpt.h"
#include "ui/StdCtrls.h"

class TfrmGltRptTest : public TfrmBaseRpt {
    UI_CLASS(TfrmGltRptTest, TfrmBaseRpt)
  public:
    explicit TfrmGltRptTest(ui::TComponent* owner) : TfrmBaseRpt(owner) {}

    ui::TLabel* lbl01 = nullptr;
    ui::TEdit* ed01 = nullptr;
    TBitCheckBox* chk02 = nullptr;

    void SetupProgram() override;
    bool FillConditionCaptions(plat::Variant& captions, int n) override;
    bool FillConditionValues(plat::Variant& values, int n) override;
};
