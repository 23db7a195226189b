// A report window of the tests derived from TfrmBaseRpt, as the trial-balance window derives from
// it: one condition of its own on the first page (RptRunWindow.dfm), a plain text (ed01). Building
// the request fails with a message when ed01 holds "FAIL", so that a test sees an operation stop
// there. Its name "frmGltRptRun" passes the name check against the program ID "GLTB07".
#pragma once

#include "report/BaseRpt.h"
#include "ui/StdCtrls.h"

class TfrmGltRptRun : public TfrmBaseRpt {
    UI_CLASS(TfrmGltRptRun, TfrmBaseRpt)
  public:
    explicit TfrmGltRptRun(ui::TComponent* owner) : TfrmBaseRpt(owner) {}

    ui::TLabel* lbl01 = nullptr;
    ui::TEdit* ed01 = nullptr;

    void SetupProgram() override;
    bool FillConditionCaptions(plat::Variant& captions, int n) override;
    bool FillConditionValues(plat::Variant& values, int n) override;
};
