// TfrmGltb07: the condition window of the general-ledger trial balance, the one concrete report
// window of the plug-in. It derives from the report window TfrmBaseRpt and adds its own two pages:
// the accounting year-month range, the last account level (or only last-level accounts), the
// account range, foreign-currency amounts with their currency, and the advanced print choices. It
// contributes the first ten condition rows of the job request; everything else -- the system
// page, schemes, schedule, submission, the report's opening -- is inherited.
//
// The Traditional edition's window is the date-range version (form definition Gltb07CF_tw.dfm):
// a visible date range instead of the year-month range and the level, seven condition rows, and a
// confirmation that refuses a date range across two accounting periods. The components its form
// definition does not hold (spMonth, gb01, lbl07, ed07, chk08, chkTotal) stay null there.
#pragma once

#include <string>

#include "report/BaseRpt.h"

namespace ui {
class TEdit;
class TGroupBox;
class TTabSheet;
}  // namespace ui
class TBitCheckBox;
class TF2Button;
class TSelectPanel;

class TfrmGltb07 : public TfrmBaseRpt {
    UI_CLASS(TfrmGltb07, TfrmBaseRpt)
  public:
    explicit TfrmGltb07(ui::TComponent* owner);
    ~TfrmGltb07() override;

    // ---- components of the stored layout (Gltb07CF.dfm) ----
    // Basic page.
    TSelectPanel* spMonth = nullptr;
    ui::TGroupBox* gb01 = nullptr;
    ui::TLabel* lbl07 = nullptr;
    ui::TEdit* ed07 = nullptr;
    TBitCheckBox* chk08 = nullptr;
    TSelectPanel* sp02 = nullptr;
    TBitCheckBox* chk07 = nullptr;
    ui::TLabel* lbl06 = nullptr;
    ui::TEdit* ed06 = nullptr;
    TF2Button* F2Button1 = nullptr;
    TSelectPanel* sp01 = nullptr;
    // Advanced page.
    ui::TTabSheet* TabSheet1 = nullptr;
    TBitCheckBox* chk03 = nullptr;
    TBitCheckBox* chk05 = nullptr;
    TBitCheckBox* chk04 = nullptr;
    TBitCheckBox* chkTotal = nullptr;

    // ---- handlers of the stored layout ----
    void spMonthExit(ui::TObject* sender);
    void spMonthKeyPress(ui::TObject* sender, char& key);
    void ed07Exit(ui::TObject* sender);
    void ed07KeyPress(ui::TObject* sender, char& key);
    void chk08Click(ui::TObject* sender);
    void chk07Click(ui::TObject* sender);
    void ed06Exit(ui::TObject* sender);
    // Only the inherited confirmation.
    void btnOkClick(ui::TObject* sender);

    // ---- the framework's operations overridden ----
    // Ten conditions of its own; the year-month range is required.
    void SetupProgram() override;
    // Masks and lengths, the highest account level, the fields the page advances from, the
    // currency switched off.
    bool Initialize(const plat::Variant& params) override;
    // Rows 1 to 10.
    bool FillConditionCaptions(plat::Variant& captions, int n) override;
    bool FillConditionValues(plat::Variant& values, int n) override;
    // The date picker, the account tree and the currency list.
    void LookupKey(ui::Word key, ui::TControl* control) override;
    // A restored check box brings its dependent fields in line.
    void AfterRestoreValue(ui::TControl* control, const std::string& line) override;
    // The accounting year-month range holds year-months.
    bool HoldsYearMonths(const TSelectPanel* panel) override;
    // The Traditional edition's window gives its own version text once its layout is read.
    void AfterConstruction() override;

    // ---- window state ----
    // The highest account level of the company's accounts; 0 until read.
    int MaxAccountLevel = 0;
    // The window's version text in the Traditional edition.
    static constexpr const char* kDateRangeVersionText = "900220";

  private:
    // ---- the date-range window of the Traditional edition ----
    // Seven conditions; the date range is required and a date field.
    void SetupDateRange();
    // Lengths, the fields the page advances from, the currency switched off.
    void InitializeDateRange();
    // Rows 1 to 7.
    void FillDateRangeCaptions(plat::Variant& captions, int n);
    void FillDateRangeValues(plat::Variant& values, int n);
    // The date picker for the date range, the framework's account list, the currency list.
    void DateRangeLookup(ui::TControl* control);
    // The account list of the framework's lookup service for an edit of the account range.
    void LookupAccount(ui::TControl* control);
    // Both ends of the date range must lie in one accounting period; false (message shown, the
    // end date focused) when they do not.
    bool DateRangeInOnePeriod();
    // The accounting period ("yyyymm") holding a date given in the window's date form.
    std::string PeriodOf(const std::string& dateText);
    // The fields the page advances from, for foreign-currency amounts on or off.
    void SetCurrencyAdvance(bool foreign);

    // The account tree for a control of the account range; its answer becomes the control's text.
    void ShowAccountTree(ui::TControl* control);
    // The currency list for the currency field.
    void LookupCurrency();
};
