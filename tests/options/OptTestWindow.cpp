/*
 * Registers the test window's form components, keeps the window's overrides of system parameters,
 * and declares which conditions are dates and year-months. It also turns the four condition
 * controls into the caption and value arrays that the base option window builds on. Each override
 * calls the base first and fills its own slots only when the base returned true. OpenOptTestWindow
 * creates, initialises and shows the window, lets pending messages run, and then fills the
 * conditions.
 */
#include "OptTestWindow.h"

#include "platform/SysUtils.h"
#include "ui/Forms.h"

using plat::Variant;

UI_IMPLEMENT_CLASS(TfrmGltOptTest)
void TfrmGltOptTest::DefineClass(ui::TClassBuilder<TfrmGltOptTest>& c) {
    c.Component("lbl01", &Self::lbl01);
    c.Component("sp01", &Self::sp01);
    c.Component("lbl02", &Self::lbl02);
    c.Component("edDate02", &Self::edDate02);
    c.Component("lbl03", &Self::lbl03);
    c.Component("meYm03", &Self::meYm03);
    c.Component("lbl04", &Self::lbl04);
    c.Component("ed04", &Self::ed04);
    c.Component("tsOption3", &Self::tsOption3);
    c.Component("chk05", &Self::chk05);
    c.Component("cbo06", &Self::cbo06);
    c.Component("rg07", &Self::rg07);
    c.Component("sp08", &Self::sp08);
    c.Component("bchk09", &Self::bchk09);
    c.Component("mm10", &Self::mm10);
}

// Keys compare case-insensitively through SameText. A match in any case gets its value replaced in
// place and keeps its first spelling; otherwise the pair is appended, so a name is never stored
// twice.
void TfrmGltOptTest::SetSysParam(const std::string& name, const std::string& value) {
    sysParamsLoaded_ = true;
    for (auto& [key, current] : sysParams_)
        if (plat::SameText(key, name)) {
            current = value;
            return;
        }
    sysParams_.emplace_back(name, value);
}

void TfrmGltOptTest::SetupProgram() {
    // The base setup runs first, so the count and field lists set below are applied after whatever
    // it sets.
    TfrmBaseOpt::SetupProgram();
    SetProgramConditionCount(4);
    SetDateFields("sp01,edDate02");
    YearMonthFields = "meYm03";
}

// Slots 1 to min(n, 4) get [label caption, control name]: n = 2 fills slots 1 and 2, and n = 6
// stops at 4. Slot 0 is left as the base set it.
bool TfrmGltOptTest::FillConditionCaptions(Variant& captions, int n) {
    if (!TfrmBaseOpt::FillConditionCaptions(captions, n)) return false;
    const std::pair<ui::TLabel*, const char*> conditions[] = {
        {lbl01, "sp01"}, {lbl02, "edDate02"}, {lbl03, "meYm03"}, {lbl04, "ed04"}};
    for (int i = 1; i <= n && i <= 4; ++i)
        captions[i] = plat::VarArrayOf({conditions[i - 1].first->Caption(), conditions[i - 1].second});
    return true;
}

bool TfrmGltOptTest::FillConditionValues(Variant& values, int n) {
    if (!TfrmBaseOpt::FillConditionValues(values, n)) return false;
    // Slot 1 is a three-element array: a one-character marker, then the normalised begin and final
    // dates of the range.
    values[1] =
        plat::VarArrayOf({Variant(std::string(1, '\x04')), Variant(NormalizeDate(sp01->BeginEdit()->Text())),
                          Variant(NormalizeDate(sp01->FinalEdit()->Text()))});
    values[2] = NormalizeDate(edDate02->Text());
    values[3] = NormalizeYearMonth(meYm03->Text());
    values[4] = ed04->Text();
    return true;
}

TfrmGltOptTest* OpenOptTestWindow(const Variant& workCenter, const std::string& userID) {
    auto* window = ui::Create<TfrmGltOptTest>(nullptr);
    window->SetModuleFileName("C:\\KRV\\Client\\Gltb07C.dll");
    window->WorkCenter = workCenter;
    // On refusal the window is freed here, so a caller gets nullptr rather than a freed pointer.
    const bool ok = window->Initialize(
        plat::VarArrayOf({Variant(userID), Variant("01"), Variant("KRVDEMO01"), Variant(0), Variant("")}));
    if (!ok) {
        window->Free();
        return nullptr;
    }
    window->Show();
    // Handles the messages queued by showing before any condition is filled.
    ui::Application->ProcessMessages();
    // The report's conditions as the user leaves them, dates typed into their date masks.
    window->sp01->SetEditMask(window->DateMask());
    window->edDate02->SetEditMask(window->DateMask());
    window->sp01->BeginEdit()->SetText("2024/01/01");
    window->sp01->FinalEdit()->SetText("2024/01/31");
    window->edDate02->SetText("2024/01/31");
    window->meYm03->SetText("2024/01");
    window->ed04->SetText("DS");
    // The print date on the system page follows the same order: mask first, then text.
    window->edPrintDate->SetEditMask(window->DateMask());
    window->edPrintDate->SetText("2024/05/15");
    return window;
}
