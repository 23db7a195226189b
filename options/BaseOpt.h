// TfrmBaseOpt: the option level of the condition window, between the generic TfrmBaseGene and the
// report window TfrmBaseRpt. It adds *when* the report job is produced -- through the job queue, at
// once, at a date and time, or on a recurring schedule with dynamic date rules -- and whether the
// user is alerted when it is done, and it submits the job request to the application server.
//
// The operations live in files by concern:
//   BaseOpt.cpp          class, layout components, creation, initialisation, the system page's
//                        layout, generation time, the alert switch, lookups, confirm-and-stay
//   BaseOptRequired.cpp  the option pages' required fields merged with the report's own
//   BaseOptPeriod.cpp    the periodic toggle and page, cycle and range choices, the cycle array,
//                        the preview on page change, the field rules on leaving, the end-date check
//   BaseOptRules.cpp     dynamic date rules: the condition list, editing and storing a rule
//   BaseOptSubmit.cpp    confirmation, the job request with the period parts, environment entries
//                        10 to 12, the server's answer, cancel, user rights, connection
//   BaseOptSchemes.cpp   the control list of the condition schemes
//
// Virtual operations 26 to 30 follow TfrmBaseGene's 25 in slot order. A derived window level
// overrides an operation by one method that calls the inherited one first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "condition/BaseGene.h"

namespace ui {
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TSpeedButton;
}  // namespace ui
class TBitCheckBox;
class TDateRuleEditor;
class TVxRadioButton;
class TVxSpinEdit;

// The alert kind the older editions send in entry 12 instead of a recipient list, from the two
// boxes of the alert group: 1 neither, 2 the message box only, 3 the pager only, 4 both.
int AlertKind(bool message, bool pager);

class TfrmBaseOpt : public TfrmBaseGene {
    UI_CLASS(TfrmBaseOpt, TfrmBaseGene)
  public:
    explicit TfrmBaseOpt(ui::TComponent* owner);
    ~TfrmBaseOpt() override;

    // ---- components of the stored layout (BaseOpt.dfm) ----
    // System-options page: generation time and alert.
    ui::TGroupBox* grpGenTime = nullptr;
    TVxRadioButton* rdoRealTime = nullptr;
    TVxRadioButton* rdoQueue = nullptr;
    TVxRadioButton* rdoExceptTime = nullptr;
    ui::TPanel* pnlTime = nullptr;
    ui::TMaskEdit* edDate = nullptr;
    TF2Button* btnDate = nullptr;
    TVxSpinEdit* edHour = nullptr;
    ui::TLabel* lblHour = nullptr;
    TVxSpinEdit* edMin = nullptr;
    ui::TLabel* lblMin = nullptr;
    TVxSpinEdit* edSec = nullptr;
    ui::TLabel* lblSec = nullptr;
    TBitCheckBox* chkNotify = nullptr;
    TF2Button* btnNotify = nullptr;
    ui::TGroupBox* grpAlarm = nullptr;
    ui::TCheckBox* chkAlarm = nullptr;
    ui::TCheckBox* chkVxPager = nullptr;
    // Button bar.
    ui::TSpeedButton* btnPeriod = nullptr;
    ui::TSpeedButton* btnSpd = nullptr;
    ui::TBitBtn* btnOK02 = nullptr;
    ui::TPopupMenu* pmOKExit = nullptr;
    ui::TMenuItem* miOKExit = nullptr;
    ui::TMenuItem* miOKNoExit = nullptr;
    // Periodic page.
    ui::TTabSheet* tsPeriodOption = nullptr;
    ui::TLabel* lblPeriod1 = nullptr;
    TVxSpinEdit* sePeriodHour = nullptr;
    ui::TLabel* lblPeriod2 = nullptr;
    TVxSpinEdit* sePeriodMin = nullptr;
    ui::TLabel* lblPeriod3 = nullptr;
    ui::TGroupBox* gbCycleStyle = nullptr;
    TVxRadioButton* rdoEveryday = nullptr;
    TVxRadioButton* rdoEveryWeek = nullptr;
    TVxRadioButton* rdoEveryMonth = nullptr;
    TVxRadioButton* rbEveryHour = nullptr;
    ui::TPanel* pnDay = nullptr;
    ui::TLabel* lblPeriod4 = nullptr;
    ui::TMaskEdit* meDay = nullptr;
    ui::TLabel* lblPeriod5 = nullptr;
    ui::TPanel* pnWeek = nullptr;
    ui::TLabel* lblPeriod6 = nullptr;
    ui::TMaskEdit* meWeek = nullptr;
    ui::TLabel* lblPeriod7 = nullptr;
    ui::TComboBox* cboDayofWeek = nullptr;
    ui::TPanel* pnMonth = nullptr;
    TVxRadioButton* rdomonth_1 = nullptr;
    ui::TMaskEdit* meMonth_M1 = nullptr;
    ui::TLabel* lblPeriod8 = nullptr;
    ui::TMaskEdit* meMonth_D = nullptr;
    ui::TLabel* lblPeriod9 = nullptr;
    TVxRadioButton* rdomonth_2 = nullptr;
    ui::TMaskEdit* meMonth_M2 = nullptr;
    ui::TLabel* lblPeriod10 = nullptr;
    ui::TComboBox* cbo1Month_M2 = nullptr;
    ui::TComboBox* cbo2Month_M2 = nullptr;
    ui::TPanel* pnEveryHour = nullptr;
    ui::TLabel* lblEveryHour1 = nullptr;
    ui::TEdit* edEveryHour = nullptr;
    ui::TLabel* lblEveryHour2 = nullptr;
    ui::TGroupBox* gbCycleRang = nullptr;
    ui::TLabel* lblPeriod11 = nullptr;
    ui::TMaskEdit* meStartDate = nullptr;
    TF2Button* btnStartDate = nullptr;
    TVxRadioButton* rbCycleRang_1 = nullptr;
    TVxRadioButton* rbCycleRang_2 = nullptr;
    ui::TMaskEdit* meCycleRang_2 = nullptr;
    ui::TLabel* lblPeriod12 = nullptr;
    TVxRadioButton* rbCycleRang_3 = nullptr;
    ui::TMaskEdit* meEndDate = nullptr;
    TF2Button* btnEndDate = nullptr;
    ui::TGroupBox* gbDynamicFields = nullptr;
    ui::TLabel* lblDynamicCondition = nullptr;
    ui::TComboBox* cbocondition = nullptr;
    ui::TPanel* pnSp = nullptr;
    ui::TCheckBox* spChangeDate_B = nullptr;
    ui::TLabel* lblRunDay_B = nullptr;
    TVxSpinEdit* seDay_B1 = nullptr;
    ui::TComboBox* cboDay_B1 = nullptr;
    ui::TComboBox* cboDay_B2 = nullptr;
    TVxSpinEdit* seDay_B2 = nullptr;
    ui::TLabel* lblDays_B = nullptr;
    ui::TCheckBox* spChangeDate_E = nullptr;
    ui::TLabel* lblRunDay_E = nullptr;
    TVxSpinEdit* seDay_E1 = nullptr;
    ui::TComboBox* cboDay_E1 = nullptr;
    ui::TComboBox* cboDay_E2 = nullptr;
    TVxSpinEdit* seDay_E2 = nullptr;
    ui::TLabel* lblDays_E = nullptr;
    ui::TPanel* pnEdit = nullptr;
    ui::TCheckBox* edChangeDate = nullptr;
    ui::TLabel* lblRunDay = nullptr;
    TVxSpinEdit* seDay1 = nullptr;
    ui::TComboBox* cboDay1 = nullptr;
    ui::TComboBox* cboDay2 = nullptr;
    TVxSpinEdit* seDay2 = nullptr;
    ui::TLabel* lblDays = nullptr;

    // ---- handlers of the stored layout ----
    // Button bar and confirmation (BaseOpt.cpp, BaseOptSubmit.cpp); they take the place of
    // TfrmBaseGene's handlers of the same names.
    void FormShow(ui::TObject* sender);
    void btnOkClick(ui::TObject* sender);
    void btnCancelClick(ui::TObject* sender);
    void btnSpdClick(ui::TObject* sender);
    void miOKExitClick(ui::TObject* sender);
    void miOKNoExitClick(ui::TObject* sender);
    void pgOptionChange(ui::TObject* sender);
    // Generation time and alert (BaseOpt.cpp).
    void rdoQueueClick(ui::TObject* sender);
    void rdoExceptTimeClick(ui::TObject* sender);
    void chkNotifyClick(ui::TObject* sender);
    void btnNotifyClick(ui::TObject* sender);
    // Periodic page (BaseOptPeriod.cpp).
    void btnPeriodClick(ui::TObject* sender);
    void tsPeriodOptionShow(ui::TObject* sender);
    void rdoEverydayClick(ui::TObject* sender);
    void rdoEveryWeekClick(ui::TObject* sender);
    void rdoEveryMonthClick(ui::TObject* sender);
    void rbEveryHourClick(ui::TObject* sender);
    void rdomonth_1Click(ui::TObject* sender);
    void rdomonth_2Click(ui::TObject* sender);
    void rbCycleRang_1Click(ui::TObject* sender);
    void rbCycleRang_2Click(ui::TObject* sender);
    void rbCycleRang_3Click(ui::TObject* sender);
    void meCycleRang_2Change(ui::TObject* sender);
    void meEndDateChange(ui::TObject* sender);
    void meEndDateExit(ui::TObject* sender);
    void meDayExit(ui::TObject* sender);
    void meMonth_DExit(ui::TObject* sender);
    void seDay_B1Exit(ui::TObject* sender);
    void sePeriodHourExit(ui::TObject* sender);
    void edEveryHourExit(ui::TObject* sender);
    void edEveryHourKeyPress(ui::TObject* sender, char& key);
    // The scheme panel's save button: the scheme dialog, the save, the list (BaseOptSchemes.cpp).
    void btnInsertClick(ui::TObject* sender);
    // Dynamic rules (BaseOptRules.cpp).
    void cboconditionChange(ui::TObject* sender);
    void spChangeDate_BClick(ui::TObject* sender);
    void spChangeDate_EClick(ui::TObject* sender);
    void edChangeDateClick(ui::TObject* sender);
    void cboDay2Change(ui::TObject* sender);
    void cboDay_B2Change(ui::TObject* sender);
    void cboDay_E2Change(ui::TObject* sender);
    void seDay1Change(ui::TObject* sender);
    void seDay_B1Change(ui::TObject* sender);
    void seDay1Enter(ui::TObject* sender);
    void seDay_B1Enter(ui::TObject* sender);

    // ---- TfrmBaseGene's operations overridden ----
    void LayoutSystemPage() override;
    // Adds the period descriptor and the dynamic rules array to a periodic job's request.
    bool BuildRequest() override;
    // The code page the request's texts are read in when they become wide text for the server.
    unsigned RequestCodePage() const;
    // Puts the job date, start and end date in front of the date fields; 12 environment entries;
    // the lookup service.
    void SetupProgram() override;
    // Merges the option pages' required fields with the report's own (BaseOptRequired.cpp).
    void SetRequiredFields(const std::string& list) override;
    bool RunInProcess(const plat::Variant& jobID, const std::string& programID, const plat::Variant& batchID,
                      int runArgument, const plat::Variant& values, const std::string& dbName,
                      const std::string& programKind, const std::string& serverClass,
                      const std::string& userID, const std::string& companyID,
                      const std::string& extName) override;
    // After the inherited initialisation: the server's SQL type, the user rights, the periodic tab.
    bool Initialize(const plat::Variant& params) override;
    // Entries 10 (generation mode), 11 (job time) and 12 (alert recipients); entry 9 in lower case
    // for a periodic job.
    bool FillEnvironment(plat::Variant& env, int count) override;
    // Collects the scheme controls and hides the scheme panel when there are none.
    void AfterRightsLoaded() override;
    // Names the application server's class.
    void ConfigureConnection(ui::TSocketConnection* connection) override;
    // F2 on the job date, the start date or the end date: the date picker.
    void LookupKey(ui::Word key, ui::TControl* control) override;

    // ---- virtual operations added, in slot order after TfrmBaseGene's ----
    // 26. Asks the server for the user's rights on the program: the lookup restriction flags and
    //     the data restriction; then AfterRightsLoaded. A failed call is not caught.
    virtual void LoadUserRights();
    // 27. Fills the periodic page the first time it opens (condition list and rules, counts, start
    //     date); later openings bring the visible panels and the required fields in line.
    virtual void PreparePeriodicPage();
    // 28. Builds CycleStyle from the checked cycle button and its panel; a failure leaves what was
    //     filled.
    virtual void BuildCycleStyle();
    // 29. Rebuilds the selected dynamic rule from the rule controls.
    virtual void StoreDynamicRule();
    // 30. Fills SchemeControls from the condition pages. Overridden: BaseRpt.
    virtual void CollectSchemeControls();

    void AfterConstruction() override;
    // Shows the edition's alert choice (recipients or alert kinds) and cycle choices.
    void ShowEditionChoices();
    // Environment entry 12: the recipients text (current edition) or the alert kind.
    plat::Variant AlertEntry() const;

    // ---- window state ----
    // Whether the job is recurring (btnPeriod down).
    bool IsPeriodic() const;
    plat::Variant CycleStyle;
    std::string FirstRunDate;
    std::vector<std::string> DynamicRules;
    bool PeriodPagePending = false;
    bool RuleEditing = false;
    bool OptionRequiredUpdate = false;
    std::string GenTimeRequired, CycleRequired, RangeRequired, RequiredBase;
    bool CloseAfterSubmit = true;
    // The alert recipients text (set by the recipients dialog), and the portal settings read at the
    // last click of the alert button ("StartupPortal", "Portal WS").
    std::string AlertRecipients;
    std::string PortalStartup, PortalServiceAddress;

  protected:
    // Sets the required fields from the non-empty fragments, as an option-page handler does.
    void UpdateOptionRequired(const std::vector<const std::string*>& fragments);
    // The option pages' fragments in the order the cycle and range handlers give them.
    void UpdateCycleRequired();
    // Shows one of the cycle panels and hides the other three.
    void ShowCyclePanel(ui::TPanel* panel);
    // The first run date of the cycle from the start date (the start date itself for the
    // hours-and-minutes cycle).
    std::string FirstRunOfCycle();

  public:
    // ---- the hours-and-minutes cycle of the Traditional edition (BaseOptHourMin.cpp) ----
    // Created with the window in the Traditional edition in place of rbEveryHour; null otherwise.
    TVxRadioButton* rdoHourMin = nullptr;
    ui::TPanel* pnHourMin = nullptr;
    TVxSpinEdit* meHour = nullptr;
    TVxSpinEdit* meMin = nullptr;
    void rdoHourMinClick(ui::TObject* sender);
    void meHourExit(ui::TObject* sender);
    void meMinExit(ui::TObject* sender);
    // Whether the hours-and-minutes cycle is chosen.
    bool HourMinCycle() const;
    // The cycle's text: hours and minutes as two-digit numbers run together ("0130").
    std::string HourMinText() const;

  protected:
    void CreateHourMinCycle();
    // CycleRequired of the monthly variant chosen.
    void SetMonthlyRequired();
    // Adds a dynamic date condition to the condition list.
    void AddDynamicCondition(const std::string& caption, const std::string& kind, const std::string& name,
                             const std::string& letter);
    // The editing of the dynamic rules on the rule controls of the periodic page.
    TDateRuleEditor& RuleEditor();
    // The first run date's preview on the system page.
    void PreviewFirstRun();
    // The job time of a job at a given time (entry 11); raises when the date or time is unreadable.
    plat::TDateTime JobTime(bool& keepNow);

  private:
    std::unique_ptr<TDateRuleEditor> ruleEditor_;
};
