// A condition window of the tests: TfrmBaseGene with five conditions of its own (TestCondition.dfm)
// -- an account range (sp01), a list of currencies (sp02), a date (edDate03), a year-month pair
// (meBegin04, meEnd04) and a plain edit (edName05), and the period and query buttons of the
// option and report levels -- filled into the job request as a report
// window fills its conditions.
#pragma once

#include <string>
#include <vector>

#include "condition/BaseGene.h"
#include "controls/SelectPnl.h"
#include "ui/Buttons.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"

class TfrmTestCond : public TfrmBaseGene {
    UI_CLASS(TfrmTestCond, TfrmBaseGene)
  public:
    explicit TfrmTestCond(ui::TComponent* owner) : TfrmBaseGene(owner) {}

    ui::TLabel* lbl01 = nullptr;
    TSelectPanel* sp01 = nullptr;
    ui::TLabel* lbl02 = nullptr;
    TSelectPanel* sp02 = nullptr;
    ui::TLabel* lbl03 = nullptr;
    ui::TMaskEdit* edDate03 = nullptr;
    ui::TLabel* lbl04 = nullptr;
    ui::TMaskEdit* meBegin04 = nullptr;
    ui::TMaskEdit* meEnd04 = nullptr;
    ui::TLabel* lbl05 = nullptr;
    ui::TEdit* edName05 = nullptr;
    // Confirming buttons as the option and report levels have them.
    ui::TSpeedButton* btnPeriod = nullptr;
    ui::TButton* btnQuery = nullptr;

    // The handlers of the definition; each notes that it ran.
    void edDate03Enter(ui::TObject* sender);
    void edDate03Exit(ui::TObject* sender);
    void OkClick(ui::TObject* sender);
    void QueryClick(ui::TObject* sender);
    std::vector<std::string> Calls;

    // What the tests change: a condition value left unfilled (its position), a caption array resized to
    // another upper bound, an environment entry left empty.
    int EmptyValuePosition = 0;
    int CaptionUpperBound = 0;
    int EmptyEnvPosition = 0;

    // Puts a system parameter into the window's cache (date kind "Sys001", separator "Sys002").
    void SetSysParam(const std::string& name, const std::string& value);

    void SetupProgram() override;
    bool FillConditionCaptions(plat::Variant& captions, int n) override;
    bool FillConditionValues(plat::Variant& values, int n) override;
    bool FillEnvironment(plat::Variant& env, int count) override;
    // No application server here: the scheme list stays empty.
    bool RefreshSchemeList() override { return true; }
};
