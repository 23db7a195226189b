/*
 * Adds one condition of its own to the base report window: the base rows are filled first and fail
 * first, then row 1 of the captions and of the values comes from lbl01 and ed01.
 */
#include "RptRunWindow.h"

using plat::Variant;

UI_IMPLEMENT_CLASS(TfrmGltRptRun)
void TfrmGltRptRun::DefineClass(ui::TClassBuilder<TfrmGltRptRun>& c) {
    c.Component("lbl01", &Self::lbl01);
    c.Component("ed01", &Self::ed01);
}

void TfrmGltRptRun::SetupProgram() {
    TfrmBaseRpt::SetupProgram();
    SetProgramConditionCount(1);
}

bool TfrmGltRptRun::FillConditionCaptions(Variant& captions, int n) {
    if (!TfrmBaseRpt::FillConditionCaptions(captions, n)) return false;
    captions[1] = plat::VarArrayOf({Variant(lbl01->Caption()), Variant("ed01")});
    return true;
}

bool TfrmGltRptRun::FillConditionValues(Variant& values, int n) {
    if (!TfrmBaseRpt::FillConditionValues(values, n)) return false;
    // The text FAIL refuses the request with a message, so a test can stop an operation here.
    if (ed01->Text() == "FAIL") {
        ShowMessageIds("W;000004;ed01");
        return false;
    }
    values[1] = ed01->Text();
    return true;
}
