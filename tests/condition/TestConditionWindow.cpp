/*
 * Registers this window's components and handlers by name, and fills a request with its five
 * conditions by overriding the base window's fill steps. Each override runs the base step first
 * and stops when it fails. It then writes its own positions, and finally applies whichever test
 * knob is set: EmptyValuePosition, CaptionUpperBound or EmptyEnvPosition. Each knob spoils one
 * part of what was just filled. The handlers only append their names to Calls, so tests can see
 * which of them the window fired. SetSysParam writes into the base window's parameter cache.
 */
#include "TestConditionWindow.h"

#include "platform/SysUtils.h"

using plat::Variant;

UI_IMPLEMENT_CLASS(TfrmTestCond)
void TfrmTestCond::DefineClass(ui::TClassBuilder<TfrmTestCond>& c) {
    // Each string is the name the component or handler is bound under, so it must match the name
    // used in the window's definition exactly.
    c.Component("lbl01", &Self::lbl01);
    c.Component("sp01", &Self::sp01);
    c.Component("lbl02", &Self::lbl02);
    c.Component("sp02", &Self::sp02);
    c.Component("lbl03", &Self::lbl03);
    c.Component("edDate03", &Self::edDate03);
    c.Component("lbl04", &Self::lbl04);
    c.Component("meBegin04", &Self::meBegin04);
    c.Component("meEnd04", &Self::meEnd04);
    c.Component("lbl05", &Self::lbl05);
    c.Component("edName05", &Self::edName05);
    c.Method<&Self::edDate03Enter>("edDate03Enter");
    c.Method<&Self::edDate03Exit>("edDate03Exit");
    c.Component("btnPeriod", &Self::btnPeriod);
    c.Component("btnQuery", &Self::btnQuery);
    c.Method<&Self::OkClick>("OkClick");
    c.Method<&Self::QueryClick>("QueryClick");
}

void TfrmTestCond::edDate03Enter(ui::TObject*) {
    Calls.push_back("edDate03Enter");
}

void TfrmTestCond::edDate03Exit(ui::TObject*) {
    Calls.push_back("edDate03Exit");
}

void TfrmTestCond::OkClick(ui::TObject*) {
    Calls.push_back("OkClick");
}

void TfrmTestCond::QueryClick(ui::TObject*) {
    Calls.push_back("QueryClick");
}

void TfrmTestCond::SetSysParam(const std::string& name, const std::string& value) {
    sysParamsLoaded_ = true;
    // Names match without regard to case, so "SYS002" replaces the value stored under "Sys002"
    // instead of adding a second entry; unmatched names are appended.
    for (auto& [key, current] : sysParams_)
        if (plat::SameText(key, name)) {
            current = value;
            return;
        }
    sysParams_.emplace_back(name, value);
}

void TfrmTestCond::SetupProgram() {
    TfrmBaseGene::SetupProgram();
    ServiceFlags |= 4;  // lookups and the date picker
    // Five is the number of pairs in FillConditionCaptions and of positions written in
    // FillConditionValues.
    SetProgramConditionCount(5);
    SetDateFields("edDate03");
}

bool TfrmTestCond::FillConditionCaptions(Variant& captions, int n) {
    if (!TfrmBaseGene::FillConditionCaptions(captions, n)) return false;
    const std::pair<ui::TLabel*, const char*> conditions[] = {
        {lbl01, "sp01"}, {lbl02, "sp02"}, {lbl03, "edDate03"}, {lbl04, "meBegin04"}, {lbl05, "edName05"}};
    // Positions are 1-based; position i gets [caption of its label, component name], e.g. position
    // 3 becomes [lbl03's caption, "edDate03"].
    for (int i = 1; i <= n; ++i)
        captions[i] = plat::VarArrayOf({conditions[i - 1].first->Caption(), conditions[i - 1].second});
    // A bound such as 4 drops the fifth caption after the array was filled.
    if (CaptionUpperBound > 0) plat::VarArrayRedim(captions, CaptionUpperBound);
    return true;
}

bool TfrmTestCond::FillConditionValues(Variant& values, int n) {
    if (!TfrmBaseGene::FillConditionValues(values, n)) return false;
    GetPanelValue(sp01, values, 1);
    GetPanelValue(sp02, values, 2);
    values[3] = NormalizeDate(edDate03->Text());
    GetYearMonthRangeValue(meBegin04->Text(), meEnd04->Text(), values, 4);
    values[5] = edName05->Text();
    // Applied after all five positions are written, so the chosen position ends up Null whatever
    // the controls held.
    if (EmptyValuePosition > 0) values[EmptyValuePosition] = Variant::Null();
    return true;
}

bool TfrmTestCond::FillEnvironment(Variant& env, int count) {
    if (!TfrmBaseGene::FillEnvironment(env, count)) return false;
    if (EmptyEnvPosition > 0) env[EmptyEnvPosition] = Variant::Null();
    return true;
}
