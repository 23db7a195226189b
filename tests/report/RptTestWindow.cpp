/*
 * Adds two conditions of its own to the base report window: once the base rows are filled, row 1
 * of the captions and values comes from lbl01 and ed01, and row 2 from chk02.
 */
#include "RptTestWindow.h"

using plat::Variant;

UI_IMPLEMENT_CLASS(TfrmGltRptTest)
void TfrmGltRptTest::DefineClass(ui::TClassBuilder<TfrmGltRptTest>& c) {
    c.Component("lbl01", &Self::lbl01);
    c.Component("ed01", &Self::ed01);
    c.Component("chk02", &Self::chk02);
}

void TfrmGltRptTest::SetupProgram() {
    TfrmBaseRpt::SetupProgram();
    SetProgramConditionCount(2);
}

bool TfrmGltRptTest::FillConditionCaptions(Variant& captions, int n) {
    if (!TfrmBaseRpt::FillConditionCaptions(captions, n)) return false;
    captions[1] = plat::VarArrayOf({lbl01->Caption(), "ed01"});
    captions[2] = plat::VarArrayOf({chk02->Caption(), "chk02"});
    return true;
}

bool TfrmGltRptTest::FillConditionValues(Variant& values, int n) {
    if (!TfrmBaseRpt::FillConditionValues(values, n)) return false;
    values[1] = ed01->Text();
    // The check box goes into the request as the text Y or N, not as a Boolean.
    values[2] = chk02->Checked() ? "Y" : "N";
    return true;
}
