// TfrmBaseGene: the generic condition window every report window of the suite derives from
// (TfrmBaseOpt -> TfrmBaseRpt -> TfrmGltb07 in this plug-in). It takes the host's parameters,
// declares the program, obtains the work center's services and the application-server connection,
// shows itself, handles keys and pages, acts on host actions, turns what the user entered into the
// job request, checks date, required and code fields, keeps the user's condition schemes, and
// closes with a result the controller hands back to the host.
//
// The operations live in files by concern:
//   BaseGene.cpp            class, layout components, creation, showing, pages, keys, help, host
//                           actions, closing and destroying
//   BaseGeneConnection.cpp  services, server address, connection, running in process, releasing
//   BaseGeneMessages.cpp    message ids, free texts, message boxes, system parameters, phrases
//   BaseGeneRequest.cpp     the job request and its fill operations, value encodings, date and
//                           year-month texts, validator, counter, date picker and lookup calls
//   BaseGeneChecks.cpp      date fields, required fields and their colours, code checks, the
//                           handlers hooked onto controls
//   BaseGeneSchemes.cpp     condition schemes: listing, saving, opening, renaming, deleting
//
// Virtual operations 1 to 25 are declared in their slot order. A derived window level overrides an
// operation by one method that calls the inherited one first (unless its comment says otherwise).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Variant.h"
#include "runtime/VxForm.h"
#include "ui/Classes.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"

namespace ui {
class TBitBtn;
class TClientDataSet;
class TField;
class TControl;
class TImageList;
class TListItem;
class TListView;
class TMaskEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSimpleObjectBroker;
class TSocketConnection;
class TSplitter;
class TTabSheet;
class TToolBar;
class TToolButton;
class TWinControl;
}  // namespace ui
class TDBLabel;
class TBitCheckBox;
class TExtPageControl;
class TF2Button;
class TSelectPanel;

// The kinds of message box a message type letter shows (ShowMessageBox).
enum class TMessageKind { Warning, Error, Information, Confirmation, Custom };

class TfrmBaseGene : public TVxForm {
    UI_CLASS(TfrmBaseGene, TVxForm)
  public:
    explicit TfrmBaseGene(ui::TComponent* owner);
    ~TfrmBaseGene() override;

    // ---- components of the stored layout (BaseGene.dfm) ----
    ui::TPanel* pnlCondition = nullptr;
    ui::TLabel* lblCondition = nullptr;
    ui::TToolBar* ToolBar1 = nullptr;
    ui::TToolButton* btnInsert = nullptr;
    ui::TToolButton* btnOpen = nullptr;
    ui::TToolButton* btnDelete = nullptr;
    ui::TToolButton* ToolButton1 = nullptr;
    ui::TListView* lstCondition = nullptr;
    ui::TSplitter* Splitter1 = nullptr;
    TExtPageControl* pgOption = nullptr;
    ui::TTabSheet* tsOption1 = nullptr;
    ui::TTabSheet* tsOption2 = nullptr;
    TDBLabel* lblToday = nullptr;
    ui::TMaskEdit* edPrintDate = nullptr;
    TF2Button* btnPrintDate = nullptr;
    ui::TPanel* Panel1 = nullptr;
    ui::TBitBtn* btnOk = nullptr;
    ui::TBitBtn* btnCancel = nullptr;
    ui::TSocketConnection* MainMidas = nullptr;
    ui::TSimpleObjectBroker* ObjBroker = nullptr;
    ui::TClientDataSet* ClientDataSet1 = nullptr;
    ui::TPopupMenu* muOperation = nullptr;
    ui::TMenuItem* N2 = nullptr;
    ui::TMenuItem* N3 = nullptr;
    ui::TPopupMenu* mnList = nullptr;
    ui::TMenuItem* N7 = nullptr;
    ui::TMenuItem* N8 = nullptr;
    ui::TMenuItem* N9 = nullptr;
    ui::TMenuItem* N10 = nullptr;
    ui::TImageList* ImageList1 = nullptr;
    ui::TImageList* ImageList2 = nullptr;

    // ---- handlers of the stored layout ----
    void FormCreate(ui::TObject* sender);
    void FormShow(ui::TObject* sender);
    void FormClose(ui::TObject* sender, ui::TCloseAction& action);
    void FormDestroy(ui::TObject* sender);
    void FormKeyDown(ui::TObject* sender, ui::Word& key, ui::TShiftState shift);
    void FormKeyPress(ui::TObject* sender, char& key);
    void FormResize(ui::TObject* sender);
    void pgOptionChange(ui::TObject* sender);
    void pgOptionChanging(ui::TObject* sender, bool& allowChange);
    void tsOption2Show(ui::TObject* sender);
    void btnOkClick(ui::TObject* sender);
    void btnCancelClick(ui::TObject* sender);
    // Schemes (BaseGeneSchemes.cpp).
    void btnOpenClick(ui::TObject* sender);
    void btnDeleteClick(ui::TObject* sender);
    void lstConditionEdited(ui::TObject* sender, ui::TListItem* item, std::string& s);
    void ToolButton1Click(ui::TObject* sender);
    void ViewIconExecute(ui::TObject* sender);
    void ViewSmallIconExecute(ui::TObject* sender);
    void ViewListExecute(ui::TObject* sender);
    void ViewReportExecute(ui::TObject* sender);

    // User-defined conditions of the Traditional edition (BaseGeneUserDef.cpp): the side panel's
    // parts exist in that edition's layout only.
    ui::TBitBtn* USERBTN01 = nullptr;
    ui::TBitBtn* USERBTN02 = nullptr;
    ui::TPanel* USERPAN03 = nullptr;
    ui::TPanel* USERPAN01 = nullptr;
    ui::TPanel* USERPAN02 = nullptr;
    TF2Button* USERF2004 = nullptr;
    TF2Button* USERF201 = nullptr;
    TF2Button* USERF202 = nullptr;
    ui::TListView* USERLV01 = nullptr;
    ui::TMenuItem* N1 = nullptr;
    void USERBTN01Click(ui::TObject* sender);
    void USERBTN02Click(ui::TObject* sender);
    void USERF201Click(ui::TObject* sender);
    void USERLV01DblClick(ui::TObject* sender);
    void USERF202Click(ui::TObject* sender);
    void USERF2004Click(ui::TObject* sender);

    // The window's own field handlers, put on controls by SetDateFields and SetRequiredFields
    // (BaseGeneChecks.cpp); they are what the published events below hold.
    void DateFieldEnter(ui::TObject* sender);
    void DateFieldExit(ui::TObject* sender);
    void RequiredExit(ui::TObject* sender);
    ui::TNotifyEvent OnDateFieldEnter;
    ui::TNotifyEvent OnDateFieldExit;
    ui::TNotifyEvent OnRequiredExit;

    // ---- virtual operations, in slot order ----
    // 1. Lays out the system-options page the first time it is shown. Overridden: BaseOpt, BaseRpt.
    virtual void LayoutSystemPage();
    // 2. Builds JobRequest [environment, captions, values] from the fill operations; shows what is
    //    wrong and answers false. Overridden: BaseOpt (period descriptor and rules).
    virtual bool BuildRequest();
    // 3. Declares the program: date fields, kind, counts, ID, server class and name.
    //    Overridden: BaseOpt, BaseRpt, Gltb07.
    virtual void SetupProgram();
    // 4. Lets the user pick a common phrase into the control.
    virtual void PickPhrase(ui::TControl* control);
    // 5. Declares, colours and hooks the required fields. Overridden: BaseOpt.
    virtual void SetRequiredFields(const std::string& list);
    // 6. Runs the program server package in process; true when its run raised nothing.
    //    Overridden: BaseOpt.
    virtual bool RunInProcess(const plat::Variant& jobID, const std::string& programID,
                              const plat::Variant& batchID, int runArgument, const plat::Variant& values,
                              const std::string& dbName, const std::string& programKind,
                              const std::string& serverClass, const std::string& userID,
                              const std::string& companyID, const std::string& extName);
    // 7. Converts the client datasets' labels and texts between screen and database.
    virtual void HookDataSetTexts();
    // 8. Saves colours, creates the services, reads version and product, declares the program.
    virtual void PrepareServices();
    // 9. Takes the host parameter array and connects; false when the window cannot work.
    //    Overridden: BaseOpt, BaseRpt, Gltb07.
    virtual bool Initialize(const plat::Variant& params);
    // 10. Does nothing; kept for derived windows.
    virtual void ReservedHook();
    // 11. Fills the condition values: the print date at the last position. Overridden: BaseRpt,
    //     Gltb07.
    virtual bool FillConditionValues(plat::Variant& values, int n);
    // 12. Writes a host value set into the controls; false here (nothing written).
    virtual bool ApplyHostValues(const plat::Variant& valueSet);
    // 13. Does nothing here. Overridden: BaseRpt.
    virtual void ResetOutputOptions();
    // 14. Fills environment entries 1 to 9. Overridden: BaseOpt (10-12), BaseRpt (13-14).
    virtual bool FillEnvironment(plat::Variant& env, int count);
    // 15. Fills the condition captions: the print date at the last position. Overridden: BaseRpt,
    //     Gltb07.
    virtual bool FillConditionCaptions(plat::Variant& captions, int n);
    // 16. Runs once the user rights are read; empty here. Overridden: BaseOpt.
    virtual void AfterRightsLoaded();
    // 17. Asks the lookup service for an F2 list.
    virtual void FetchLookupData(const std::string& table, const std::string& code, const plat::Variant& keys,
                                 bool flag, const std::string& text, plat::Variant& result);
    // 18. Names the server class of the connection; nothing here, so no connection is made.
    //     Overridden: BaseOpt.
    virtual void ConfigureConnection(ui::TSocketConnection* connection);
    // 19. Stores the listed controls' values as a scheme on the server.
    virtual bool SaveScheme(const std::string& controls, const std::string& name, bool replace);
    // 20. Puts a scheme's values back into the listed controls.
    virtual bool ApplyScheme(const std::string& controls, const std::string& values);
    // 21. Lists the user's schemes of the program.
    virtual bool RefreshSchemeList();
    // 22. Runs after every opening of a scheme; true.
    virtual bool AfterSchemeApplied();
    // 23. Runs host action 3 or 4; nothing here. Overridden: BaseRpt.
    virtual void RunHostAction(int code);
    // 24. Runs before a control gets its stored line; empty here.
    virtual void BeforeRestoreValue(ui::TControl* control, const std::string& line);
    // 25. Runs after a control other than a selection panel got its stored line; empty here.
    //     Overridden: Gltb07.
    virtual void AfterRestoreValue(ui::TControl* control, const std::string& line);

    // The window's dynamic operations (answered by message or called by name on the platform; here
    // virtual functions after the slots above).
    // F2 on a control and the lookup message 1034. Overridden: BaseOpt, BaseRpt, Gltb07.
    virtual void LookupKey(ui::Word key, ui::TControl* control);
    // The counter and validator services, and the system parameters (PrepareServices). The
    // Traditional edition takes the variable service instead of the counter service and hands the
    // work center to the converter.
    virtual void CreateServiceObjects();
    // The lookup service when ServiceFlags asks for it (PrepareServices); in the Traditional edition
    // also the date picker with it, and the phrase (8) and counter (1) services on their flags.
    virtual void CreateLookupService();
    // Whether a selection panel holds year-months in the window's date environment: a scheme
    // keeps its range as "YYYYMM" and opens it with the year-month mask. A panel named in
    // YearMonthFields here. Overridden: Gltb07.
    virtual bool HoldsYearMonths(const TSelectPanel* panel);
    // Traditional edition: the counter service is created when a counter call first needs it.
    void EnsureCounterService();

    // ---- the controller's entries ----
    void SetModuleFileName(const std::string& path);
    // The host action array of Run/RunAction; element 1 is the action.
    void TakeHostAction(const plat::Variant& action);

    // ---- messages (BaseGeneMessages.cpp) ----
    std::string GetMessageText(const std::string& type, const std::string& number);
    void ShowMessageIds(const std::string& text);
    void RecordFreeText(const std::string& text);
    int ShowCatalogMessage(const std::string& type, const std::string& number, ui::TMsgDlgButtons buttons,
                           const std::vector<plat::Variant>& args);
    int ShowMessageBox(const std::string& text, TMessageKind kind, ui::TMsgDlgButtons buttons);
    std::string GetSysParam(const std::string& name);
    // Database text for the screen, and back. Once the window is translated: the data conversion.
    // Before, a value put in a control is still converted with the window's own texts, which is
    // right where the screen conversion is the data conversion; where the screen conversion changes
    // no text (a Big5 screen of the Traditional edition, a GB2312 screen of the others) the data
    // conversion is done at once.
    plat::Variant ScreenData(const plat::Variant& value) const;
    plat::Variant DatabaseData(const plat::Variant& value) const;
    // The window's language text of class TfrmBaseGene (built-in default converted for the screen).
    std::string LangText(const std::string& key, const std::string& defaultText) const;
    const std::string& PendingIds() const { return pendingIds_; }
    const std::string& ShownTexts() const { return shownTexts_; }

    // ---- condition values (BaseGeneRequest.cpp) ----
    void SetProgramConditionCount(int n);
    void GetPanelValue(TSelectPanel* panel, plat::Variant& values, int index);
    void GetYearMonthRangeValue(const std::string& beginText, const std::string& endText,
                                plat::Variant& values, int index);
    std::string NormalizeDate(const std::string& text);
    std::string NormalizeYearMonth(const std::string& text);
    // The shown text of a "yyyymm" year-month in the window's date kind (month 13, the closing
    // period, included); any other text as it is.
    std::string YearMonthText(const std::string& yearMonth);
    std::string DateMask();
    std::string YearMonthMask();
    std::string BlankDateText();
    std::string BlankYearMonthText();
    int DateKind();
    std::string DateSep();
    bool ValidatorQuery(const std::string& table, const std::string& code, bool isQuery, plat::Variant& row,
                        const plat::Variant& keys);
    void CounterCall(const std::string& name, const plat::Variant& arguments, plat::Variant& result);
    std::string ShowDatePicker(const std::string& text);

    // ---- checks (BaseGeneChecks.cpp) ----
    void SetDateFields(const std::string& list);
    bool CheckRequired(const std::string& list);
    bool CheckDateField(ui::TControl* control, bool entering);
    bool ValidateValue(const std::string& table, const std::string& code, const plat::Variant& keys,
                       const std::string& messageType, int index, plat::Variant& value);

    // ---- schemes (BaseGeneSchemes.cpp) ----
    std::string SchemeDateValue(ui::TControl* control);
    // Whether a name is one of the comma-separated names of a list (whole names compared).
    static bool NameListed(const std::string& list, const std::string& name);

    // ---- user-defined conditions (BaseGeneUserDef.cpp) ----
    // A counter operation of user-defined conditions: the arguments converted to database text,
    // the answer for the screen; the counter service is created first when the window has none.
    // Raises what the call raises.
    plat::Variant UserDefCall(const std::string& name, const plat::Variant& arguments);
    // The stored row [name, value, style, choice] of a condition control.
    plat::Variant UserDefRow(const std::string& name);
    // Puts a stored row into the control it names (a missing control is skipped).
    void ApplyUserDefRow(const plat::Variant& row);
    // Builds the condition control list (once; on failure it stays empty and the error is shown).
    void BuildUserDefControls();

    // ---- window state ----
    std::string UserID, CompanyID, DBName;
    ui::HWND HostWindow = 0;
    plat::Variant HostExtra;
    std::string ModuleFileName;
    std::string ProgramID, ProgramServerClass, ProgramName, CaptionSuffix;
    std::string ProgramKind = "R";
    int EnvCount = 0;
    int ConditionCount = 0;
    int FrameworkConditionCount = 1;
    int ServiceFlags = 0;
    std::string PrintDateFields, YearMonthFields, RequiredFields;
    std::vector<ui::TWinControl*> PageAdvanceControls;
    std::string VersionText;
    // The database's version text (Traditional edition: table "KRVME", read when the program is
    // set up; kRequiredDBVersion when it cannot be read).
    std::string DBVersion;
    static constexpr const char* kRequiredDBVersion = "ZqDB7.2.0000";
    int ProductCode = 3;
    int VersionType = 0;
    plat::Variant JobRequest;
    int ResultCode = 0;
    plat::Variant ResultValue;
    plat::Variant HostValues;
    bool ShowInfoMessages = true;
    bool ValidationFailed = false;
    bool PageChangeGuard = false;
    ui::TWinControl* LastFocused = nullptr;
    bool SystemPageLaidOut = false;
    bool WantLog = false;  // published: the program table's log flag
    // The run-kind number handed to the program server package (1 here; the report levels set 0
    // and 2).
    int RunKind = 1;
    // Host actions: whether a host value set is only checked (true) or written (false), and
    // whether the host asked for automatic confirmation.
    bool ApplyHostValueSet = true;
    bool AutoConfirm = false;

    // Outside objects: the host's work center, its three services, the application server.
    plat::Variant WorkCenter;
    plat::Variant CounterService, ValidatorService, LookupService;
    // Traditional edition: the variable service (system parameters), the phrase service and the
    // date picker "InputDayC.Class1".
    plat::Variant VarService, PhraseService, InputDayService;
    plat::Variant AppServer;
    bool LocalServer = false;

    // From the user rights (read by the option level): the data-restriction text handed to the
    // validator and the lookups, and the two lookup restriction flags.
    std::string DataRestriction;
    bool LookupRestriction1 = false;
    bool LookupRestriction2 = false;

    // User-defined conditions: the condition control list (built once) and the user's rights group
    // (the first field of the user rights; "000000" is the super-user group).
    std::vector<std::string> UserDefControls;
    std::string UserRightsGroup;

    // Schemes: the control list and the date rules of the save in progress.
    std::string SchemeControls;
    std::vector<std::string> SchemeDateRules;

    void AfterConstruction() override;

  protected:
    // Connection steps of Initialize (BaseGeneConnection.cpp).
    bool SetServerAddress();
    bool ConnectServer();
    void ReleaseConnection();
    // The system-parameter cache (BaseGeneMessages.cpp).
    void LoadSysParams();
    // User-defined conditions (BaseGeneUserDef.cpp): an error box for a failed operation, the
    // control walk of the condition control list, and the texts and panel parts of saving and
    // applying (the counter service is created on demand by EnsureCounterService).
    void ShowUserDefError(const std::exception& e);
    void CollectUserDefControls(ui::TWinControl* parent, std::vector<std::string>& names);
    std::string UserDefFieldText(const std::string& name, const std::string& text);
    std::string UserDefShownText(const std::string& name, const std::string& value);
    void ApplyUserDefList(TSelectPanel* panel, const plat::Variant& value);
    void ApplyUserDefRange(TSelectPanel* panel, const std::string& name, const std::string& value);
    // Colours saved before anything is coloured (BaseGeneChecks.cpp).
    void SaveControlColors();
    void RestoreControlColors();
    // The focus moved: remember the last focused control (for error boxes).
    void ActiveControlChanged();
    // Moves to the previous or next page as a user does.
    void StepPage(bool forward);
    // Help for F1 on the work center.
    void CallHelp();
    // Traditional edition: reads the database's version text (SetupProgram).
    void ReadDatabaseVersion();
    // Traditional edition: a database older than the edition requires gets message 000438 with the
    // required version, and the window is sent a close message; true when the database will do.
    bool CheckDatabaseVersion();
    // Sets the caption from the program name and the caption suffix.
    void SetWindowCaption();
    // The first page's focus rule of pgOptionChange.
    void FocusFirstControl(ui::TTabSheet* page);
    // Checks a host value set (TakeHostAction step 3).
    bool CheckHostValueSet(const plat::Variant& valueSet);
    // Whether the Cancel button is the active control (messages and checks stand still then).
    bool CancelIsActive() const;
    // The stored line of one entry of the control list (BaseGeneSchemes.cpp).
    std::string SchemeLine(const std::string& controlName, const std::string& property);
    // Moves ClientDataSet1 to the scheme of the list caption; false when there is none.
    bool LocateScheme(const std::string& caption);
    // The scheme list's two columns, set when the window is shown (BaseGeneSchemes.cpp).
    void ShowSchemeColumns();
    // Text fields of the client datasets shown converted for the screen and stored converted back
    // (HookDataSetTexts).
    void DataSetGetText(ui::TField* sender, std::string& text, bool displayText);
    void DataSetSetText(ui::TField* sender, const std::string& text);
    // A late-bound call on an outside object; the callee may change the arguments (by-reference
    // arguments come back in them).
    static plat::Variant Call(const plat::Variant& object, std::string_view name,
                              std::vector<plat::Variant>& args);
    static plat::Variant Call(const plat::Variant& object, std::string_view name,
                              std::vector<plat::Variant>&& args = {});

    // The saved handlers of hooked controls: entries "<control>.<event>.Code|Data", the first entry
    // of a name is the one taken.
    struct TSavedHandler {
        std::string Name;
        ui::TMethod Part;
    };
    std::vector<TSavedHandler> savedDateHandlers_;
    std::vector<TSavedHandler> savedButtonHandlers_;
    ui::TMethod SavedHandler(const std::vector<TSavedHandler>& list, const std::string& controlName,
                             const std::string& event) const;
    void SaveHandler(std::vector<TSavedHandler>& list, const std::string& controlName,
                     const std::string& event, const ui::TMethod& handler);

    // The name=value list of saved colours.
    std::vector<std::pair<std::string, std::string>> savedColors_;
    // The system-parameter cache (names compared without regard to case).
    std::vector<std::pair<std::string, std::string>> sysParams_;
    bool sysParamsLoaded_ = false;

    // While the window's own code runs a nested message loop (initialisation, a message box, an
    // in-process run), a release of the window waits until that code has returned: a close
    // posted by a fatal initialisation message must not free the window under its own feet.
    class TBusy {
      public:
        explicit TBusy(TfrmBaseGene& window);
        ~TBusy();
        TBusy(const TBusy&) = delete;
        TBusy& operator=(const TBusy&) = delete;

      private:
        TfrmBaseGene& window_;
    };

  private:
    void WMLookupRequest(ui::TMessage& message);
    // Traditional edition: the focus request 1035 focuses the control in the long parameter.
    void WMFocusRequest(ui::TMessage& message);
    // Traditional edition's keys (FormKeyDown): Ctrl+Left/Right step the pages, F3 focuses the
    // active control, Ctrl+Alt+I shows the information box; true when the key was one of them.
    bool TraditionalKey(ui::Word& key, ui::TShiftState shift);
    // Traditional edition: focuses a control when it can take the focus.
    void FocusOnRequest(ui::TControl* control);
    // Traditional edition: the Ctrl+Alt+I box (the database version, the services, the messages).
    void ShowInformationBox();
    void CMRelease(ui::TMessage& message);
    int busy_ = 0;
    bool releasePending_ = false;
    void CMFocusChanged(ui::TMessage& message);
    // The field step of the date-field handlers: the date check of a listed control, then the
    // control's own saved handler of the event unless the check failed (BaseGeneChecks.cpp).
    void DateFieldStep(ui::TControl* control, const std::string& event);

    std::string pendingIds_;
    std::string shownTexts_;
};
