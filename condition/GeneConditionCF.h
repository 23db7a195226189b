// TfrmGeneCondition: the scheme dialog. It asks for the name under which the condition window's
// values are saved, asks before an existing scheme of that name is replaced, and lets the user set
// date rules: for each date condition of the report, the date stored may be derived from the date
// on screen (some weeks or months later or earlier, then days added, or the first or last day of
// that week or month). The rules go to the owner window's SchemeDateRules, one entry per date
// condition, read by the save that follows.
#pragma once

#include <memory>
#include <string>

#include "runtime/VxForm.h"

namespace ui {
class TBitBtn;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
}  // namespace ui
class TDateRuleEditor;
class TfrmBaseGene;
class TVxSpinEdit;

class TfrmGeneCondition : public TVxForm {
    UI_CLASS(TfrmGeneCondition, TVxForm)
  public:
    // owner: the condition window (TfrmBaseGene); dateFields: its PrintDateFields as they stand; trailing:
    // how many names at the end of that list are not report conditions.
    TfrmGeneCondition(ui::TComponent* owner, const std::string& dateFields, int trailing);
    ~TfrmGeneCondition() override;

    // ---- components of the stored layout (GeneConditionCF.dfm) ----
    ui::TLabel* lblConName = nullptr;
    ui::TEdit* edConName = nullptr;
    ui::TGroupBox* gbDateFields = nullptr;
    ui::TLabel* lblDateCondition = nullptr;
    ui::TComboBox* cbodatecondition = nullptr;
    ui::TPanel* pnSp = nullptr;
    ui::TCheckBox* spDate_B = nullptr;
    ui::TLabel* lblRunDay_B = nullptr;
    TVxSpinEdit* seSetDay_B1 = nullptr;
    ui::TComboBox* cboSetDay_B1 = nullptr;
    ui::TComboBox* cboSetDay_B2 = nullptr;
    TVxSpinEdit* seSetDay_B2 = nullptr;
    ui::TLabel* lblDays_B = nullptr;
    ui::TCheckBox* spDate_E = nullptr;
    ui::TLabel* lblRunDay_E = nullptr;
    TVxSpinEdit* seSetDay_E1 = nullptr;
    ui::TComboBox* cboSetDay_E1 = nullptr;
    ui::TComboBox* cboSetDay_E2 = nullptr;
    TVxSpinEdit* seSetDay_E2 = nullptr;
    ui::TLabel* lblDays_E = nullptr;
    ui::TPanel* pnEdit = nullptr;
    ui::TCheckBox* edSetDate = nullptr;
    ui::TLabel* lblRunDay = nullptr;
    TVxSpinEdit* seSetDay1 = nullptr;
    ui::TComboBox* cboSetDay1 = nullptr;
    ui::TComboBox* cboSetDay2 = nullptr;
    TVxSpinEdit* seSetDay2 = nullptr;
    ui::TLabel* lblDays = nullptr;
    ui::TBitBtn* btnOk = nullptr;
    ui::TBitBtn* btnCancel = nullptr;

    // ---- handlers of the stored layout ----
    void FormCreate(ui::TObject* sender);
    void FormKeyPress(ui::TObject* sender, char& key);
    void btnOkClick(ui::TObject* sender);
    void cbodateconditionChange(ui::TObject* sender);
    void spDate_BClick(ui::TObject* sender);
    void spDate_EClick(ui::TObject* sender);
    void edSetDateClick(ui::TObject* sender);
    void cboSetDay_B2Change(ui::TObject* sender);
    void cboSetDay_E2Change(ui::TObject* sender);
    void cboSetDay2Change(ui::TObject* sender);
    void cboSetDay1Change(ui::TObject* sender);
    void seSetDay_B1Change(ui::TObject* sender);
    void seSetDay1Change(ui::TObject* sender);
    void seSetDay_B1Enter(ui::TObject* sender);
    void seSetDay1Enter(ui::TObject* sender);
    void seSetDay_B1Exit(ui::TObject* sender);
    void seSetDay1Exit(ui::TObject* sender);

    // Rebuilds the chosen condition's rule from the rule controls.
    virtual void StoreSchemeDateRule();
    // Fills the condition list and the owner's SchemeDateRules from the date fields (run on
    // creation).
    void SetDateEnv();

    // ---- dialog state ----
    std::string DialogDateFields;
    int TrailingDateFields = 4;
    bool ReplaceExisting = false;
    bool RuleEditing = false;

  private:
    TfrmBaseGene& Window() const;
    TDateRuleEditor& RuleEditor();
    // The caption of a single-date condition: the condition caption naming it, the edit's own
    // caption, the label that focuses it, or its name.
    std::string SingleDateCaption(ui::TControl* edit, const plat::Variant& captions, int n) const;
    // The dialog's language text of class TfrmGeneCondition (built-in default converted for the
    // screen).
    std::string LangText(const std::string& key, const std::string& defaultText) const;
    // The owner window's scheme of this name exists.
    bool SchemeExists(const std::string& name);

    TfrmBaseGene* window_;
    std::unique_ptr<TDateRuleEditor> ruleEditor_;
};

// The scheme dialog of a save: [name, date fields, replace] on OK, three empty texts on Cancel.
struct TSchemeDialogResult {
    bool Ok = false;
    std::string Name;
    std::string DateFields;
    bool Replace = false;
};
TSchemeDialogResult ShowSchemeDialog(TfrmBaseGene* owner, const std::string& dateFields, int trailing);
