// TfrmBaseGene: class registration, creation, initialisation, showing, pages, keys, help, host
// actions, closing and destroying.
#include "condition/BaseGene.h"

#include "condition/ModuleFile.h"
#include "condition/PellidoAdapter.h"
#include "platform/BuildEdition.h"

#include "controls/DBLabel.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/LookupRequest.h"
#include "controls/SelectPnl.h"
#include "controls/VxRadioGroup.h"
#include "platform/BuildEdition.h"
#include "platform/Exceptions.h"
#include "platform/ProgramText.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/DBClient.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Grids.h"
#include "ui/ImgList.h"
#include "ui/Mask.h"
#include "ui/Menus.h"
#include "ui/SConnect.h"
#include "ui/StdCtrls.h"
#include "ui/ToolWin.h"
#include "ui/TypInfo.h"

using namespace plat::literals;

namespace {
// The focus request of the Traditional edition: the first user message number plus 11.
constexpr unsigned kFocusRequest = ui::WM_USER + 11;
}  // namespace

// Registers the layout's components by their stored names and its handlers by name, so the stored
// layout can bind its controls and event properties. It also registers the published properties
// and maps window messages to handlers. The user-defined condition parts are registered only in
// the Traditional edition; elsewhere those members stay nullptr.
UI_IMPLEMENT_CLASS(TfrmBaseGene)
void TfrmBaseGene::DefineClass(ui::TClassBuilder<TfrmBaseGene>& c) {
    c.Component("pnlCondition", &Self::pnlCondition);
    c.Component("lblCondition", &Self::lblCondition);
    c.Component("ToolBar1", &Self::ToolBar1);
    c.Component("btnInsert", &Self::btnInsert);
    c.Component("btnOpen", &Self::btnOpen);
    c.Component("btnDelete", &Self::btnDelete);
    c.Component("ToolButton1", &Self::ToolButton1);
    c.Component("lstCondition", &Self::lstCondition);
    c.Component("Splitter1", &Self::Splitter1);
    c.Component("pgOption", &Self::pgOption);
    c.Component("tsOption1", &Self::tsOption1);
    c.Component("tsOption2", &Self::tsOption2);
    c.Component("lblToday", &Self::lblToday);
    c.Component("edPrintDate", &Self::edPrintDate);
    c.Component("btnPrintDate", &Self::btnPrintDate);
    c.Component("Panel1", &Self::Panel1);
    c.Component("btnOk", &Self::btnOk);
    c.Component("btnCancel", &Self::btnCancel);
    c.Component("MainMidas", &Self::MainMidas);
    c.Component("ObjBroker", &Self::ObjBroker);
    c.Component("ClientDataSet1", &Self::ClientDataSet1);
    c.Component("muOperation", &Self::muOperation);
    c.Component("N2", &Self::N2);
    c.Component("N3", &Self::N3);
    c.Component("mnList", &Self::mnList);
    c.Component("N7", &Self::N7);
    c.Component("N8", &Self::N8);
    c.Component("N9", &Self::N9);
    c.Component("N10", &Self::N10);
    c.Component("ImageList1", &Self::ImageList1);
    c.Component("ImageList2", &Self::ImageList2);

    c.Method<&Self::FormCreate>("FormCreate");
    c.Method<&Self::FormShow>("FormShow");
    c.Method<&Self::FormClose>("FormClose");
    c.Method<&Self::FormDestroy>("FormDestroy");
    c.Method<&Self::FormKeyDown>("FormKeyDown");
    c.Method<&Self::FormKeyPress>("FormKeyPress");
    c.Method<&Self::FormResize>("FormResize");
    c.Method<&Self::pgOptionChange>("pgOptionChange");
    c.Method<&Self::pgOptionChanging>("pgOptionChanging");
    c.Method<&Self::tsOption2Show>("tsOption2Show");
    c.Method<&Self::btnOkClick>("btnOkClick");
    c.Method<&Self::btnCancelClick>("btnCancelClick");
    c.Method<&Self::btnOpenClick>("btnOpenClick");
    c.Method<&Self::btnDeleteClick>("btnDeleteClick");
    c.Method<&Self::lstConditionEdited>("lstConditionEdited");
    c.Method<&Self::ToolButton1Click>("ToolButton1Click");
    c.Method<&Self::ViewIconExecute>("ViewIconExecute");
    c.Method<&Self::ViewSmallIconExecute>("ViewSmallIconExecute");
    c.Method<&Self::ViewListExecute>("ViewListExecute");
    c.Method<&Self::ViewReportExecute>("ViewReportExecute");
    c.Method<&Self::DateFieldEnter>("DateFieldEnter");
    c.Method<&Self::DateFieldExit>("DateFieldExit");
    c.Method<&Self::RequiredExit>("RequiredExit");

    if constexpr (kBuildEdition == beTraditional) {
        // These names exist only in the Traditional edition's layout. FormShow tests USERBTN01 for
        // null before it touches the side panel.
        c.Component("USERBTN01", &Self::USERBTN01);
        c.Component("USERBTN02", &Self::USERBTN02);
        c.Component("USERPAN03", &Self::USERPAN03);
        c.Component("USERPAN01", &Self::USERPAN01);
        c.Component("USERPAN02", &Self::USERPAN02);
        c.Component("USERF2004", &Self::USERF2004);
        c.Component("USERF201", &Self::USERF201);
        c.Component("USERF202", &Self::USERF202);
        c.Component("USERLV01", &Self::USERLV01);
        c.Component("N1", &Self::N1);
        c.Method<&Self::USERBTN01Click>("USERBTN01Click");
        c.Method<&Self::USERBTN02Click>("USERBTN02Click");
        c.Method<&Self::USERF201Click>("USERF201Click");
        c.Method<&Self::USERLV01DblClick>("USERLV01DblClick");
        c.Method<&Self::USERF202Click>("USERF202Click");
        c.Method<&Self::USERF2004Click>("USERF2004Click");
    }

    // The three event properties hold the window's own handlers, which FormCreate binds.
    // SetDateFields and SetRequiredFields then put them on controls.
    c.Prop("OnDateFieldEnter", &Self::OnDateFieldEnter);
    c.Prop("OnDateFieldExit", &Self::OnDateFieldExit);
    c.Prop("OnRequiredExit", &Self::OnRequiredExit);
    c.Prop("WantLog", &Self::WantLog);

    // Each message's long parameter is used as a control pointer by its handler. CM_RELEASE is
    // intercepted so that freeing the window can wait for a TBusy guard to end.
    c.Message<&Self::WMLookupRequest>(WM_LOOKUPREQUEST);
    if constexpr (kBuildEdition == beTraditional) c.Message<&Self::WMFocusRequest>(kFocusRequest);
    c.Message<&Self::CMFocusChanged>(ui::CM_FOCUSCHANGED);
    c.Message<&Self::CMRelease>(ui::CM_RELEASE);
}

namespace {

// The window's fixed version text.
constexpr const char* kVersionText = "870401-0.00.00";

// The short-date separator of the machine's locale ("/" when the locale names none).
char LocaleDateSeparator() {
    // Only the first character of the user's "sDate" value is used; for example "-" gives '-'. A
    // missing key or an empty value falls back to '/'.
    plat::TRegistry reg;
    reg.SetRootKey(plat::HKEY::CurrentUser);
    if (reg.OpenKeyReadOnly("Control Panel\\International")) {
        const std::string sep = reg.ReadString("sDate");
        if (!sep.empty()) return sep.front();
    }
    return '/';
}

}  // namespace

TfrmBaseGene::TfrmBaseGene(ui::TComponent* owner) : TVxForm(owner) {
    // FormCreate sets the same text again, so it holds both before and after the layout's creation
    // handler runs.
    VersionText = kVersionText;
}

TfrmBaseGene::~TfrmBaseGene() = default;

void TfrmBaseGene::AfterConstruction() {
    // Runs after every layout component exists, so the walk below also reaches the edition-only
    // lookup buttons.
    TVxForm::AfterConstruction();
    // Construction is complete: every lookup button of the window is flat.
    for (ui::TComponent* component : ComponentList())
        if (auto* button = dynamic_cast<TF2Button*>(component)) button->SetFlat(true);
}

// ---- creation ----

void TfrmBaseGene::FormCreate(ui::TObject* sender) {
    TVxForm::FormCreate(sender);
    // With system code page 950, the global date separator follows the user's locale setting.
    if (SysCodePage() == "950") plat::FormatSettings().DateSeparator = LocaleDateSeparator();
    ui::Application->SetHintHidePause(500000);
    VersionText = kVersionText;
    // The identity strings are cleared here because Initialize treats a non-empty CompanyID as
    // "already initialised".
    CompanyID.clear();
    ProgramID.clear();
    ProgramName.clear();
    RequiredFields.clear();
    PrintDateFields.clear();
    YearMonthFields.clear();
    // Binds the published events to this window's methods before any control is hooked to them.
    OnDateFieldEnter = ui::TNotifyEvent::Of<&TfrmBaseGene::DateFieldEnter>(this);
    OnDateFieldExit = ui::TNotifyEvent::Of<&TfrmBaseGene::DateFieldExit>(this);
    OnRequiredExit = ui::TNotifyEvent::Of<&TfrmBaseGene::RequiredExit>(this);
    ValidationFailed = false;
    SystemPageLaidOut = false;
    // LastFocused starts as the window itself, so it is never null before the first focus-change
    // message arrives.
    LastFocused = this;
    PageChangeGuard = false;
    ShowInfoMessages = true;
    // Runs during creation, so every client dataset's fields carry the conversion handlers before
    // any data is shown.
    HookDataSetTexts();
    SchemeDateRules.clear();
    // The Traditional edition lets an outside documentation tool record its windows.
    if constexpr (kBuildEdition == beTraditional) PellidoInit(this);
    // The base window's creation has already given every component with an input-method name an
    // empty one.
}

void TfrmBaseGene::SetModuleFileName(const std::string& path) {
    // SetupProgram derives ProgramID from this path, so the path must be set before Initialize
    // runs.
    ModuleFileName = path;
    // A stand-alone executable build initialises itself with the test installation's parameters.
    if (!IsLibraryModule(path))
        Initialize(plat::VarArrayOf({plat::Variant("DS"), plat::Variant("01"), plat::Variant("KRVDEMO01")}));
}

// ---- initialisation ----

TfrmBaseGene::TBusy::TBusy(TfrmBaseGene& window) : window_(window) {
    // The counter nests: each live TBusy adds one, so an inner guard ending does not release the
    // window early.
    ++window_.busy_;
}

TfrmBaseGene::TBusy::~TBusy() {
    // Only the outermost guard acts, and only if a release arrived meanwhile. The flag is cleared
    // before the repost so the new CM_RELEASE is handled rather than deferred again.
    if (--window_.busy_ == 0 && window_.releasePending_) {
        window_.releasePending_ = false;
        ui::PostMessage(window_.Handle(), ui::CM_RELEASE, 0, 0);
    }
}

void TfrmBaseGene::CMRelease(ui::TMessage& message) {
    // While the window's own code is still running, the release is only noted and swallowed. TBusy
    // reposts it later.
    if (busy_ > 0) {
        releasePending_ = true;
        return;
    }
    DispatchInherited(StaticClass(), message);
}

bool TfrmBaseGene::Initialize(const plat::Variant& params) {
    // Returns false without doing anything once a company is known. An initialisation that read an
    // empty company can therefore run again.
    if (!CompanyID.empty()) return false;  // already initialised
    // Message boxes and posted closes below cannot free the window before this method returns.
    const TBusy busy(*this);
    try {
        PageAdvanceControls.clear();
        savedColors_.clear();
        savedDateHandlers_.clear();
        savedButtonHandlers_.clear();
        sysParams_.clear();
        sysParamsLoaded_ = false;
        CounterService = plat::Variant();
        ValidatorService = plat::Variant();
        LookupService = plat::Variant();
        VarService = plat::Variant();
        PhraseService = plat::Variant();
        InputDayService = plat::Variant();
        FrameworkConditionCount = 1;
        RecordFreeText("");
        edPrintDate->SetText("");
        HostValues = plat::Variant::Null();
        ApplyHostValueSet = true;
        AutoConfirm = false;

        // The host array: user, company, database, window handle, extra value.
        const bool isArray = params.IsArray() && params.Array().DimCount() == 1;
        // For a parameter that is not a one-dimensional array, low is 0 and high is -1, so every
        // element read yields an empty Variant.
        const int low = isArray ? params.Array().LowBound(1) : 0;
        const int high = isArray ? params.Array().HighBound(1) : -1;
        // Out-of-range indexes give an empty Variant, so the reads below need no bound checks of
        // their own.
        auto element = [&](int i) { return isArray && i >= low && i <= high ? params[i] : plat::Variant(); };
        HostWindow = high >= 3 ? static_cast<ui::HWND>(element(3).AsInt64()) : 0;
        // Bounds 0..4 give a window handle and an extra value. Bounds 0..3 give the handle only,
        // and then message E;000038 is shown and a close is posted.
        if (high > 3) {
            HostExtra = element(4);
        } else {
            ShowMessageIds("E;000038");
            ui::PostMessage(Handle(), ui::WM_CLOSE, 0, 0);
        }

        SetVisible(false);
        // An empty or null element becomes an empty string. An empty company leaves CompanyID
        // empty.
        UserID = element(0).IsEmptyOrNull() ? std::string() : element(0).AsString();
        CompanyID = element(1).IsEmptyOrNull() ? std::string() : element(1).AsString();
        DBName = element(2).IsEmptyOrNull() ? std::string() : element(2).AsString();

        // PrepareServices runs SetupProgram, which sets the ProgramID that the name check below
        // compares against.
        PrepareServices();
        // DBVersion was read inside SetupProgram, so the check must follow PrepareServices. Its
        // answer is not used here; on an older database it has already posted the close.
        if constexpr (kBuildEdition == beTraditional) CheckDatabaseVersion();

        // Characters 4 to 6 of the window's name are the first three of the program ID.
        const std::string nameLetters = Name().size() > 3 ? Name().substr(3, 3) : std::string();
        // Example: a window named "frmABC01" gives "ABC", which is compared without regard to case
        // with the first three characters of ProgramID, such as those of "ABCD07". On a mismatch
        // the close is posted and the method still answers true.
        if (!plat::SameText(nameLetters, ProgramID.substr(0, 3))) {
            ShowMessageIds("E;000036");
            ui::PostMessage(Handle(), ui::WM_CLOSE, 0, 0);
            return true;
        }

        // ConfigureConnection and ConnectServer run only when the server address was set. The
        // comma makes ConnectServer's answer the result.
        const bool connected = SetServerAddress() && (ConfigureConnection(MainMidas), ConnectServer());
        if (!connected) {
            ShowMessageIds("E;000006");
            ui::PostMessage(Handle(), ui::WM_CLOSE, 0, 0);
            return false;
        }
    } catch (const std::exception& e) {
        // Any std::exception, including the unguarded VersionType call, ends initialisation with
        // false after its text is recorded. The busy guard still unwinds.
        RecordFreeText(e.what());
        return false;
    }
    return true;
}

void TfrmBaseGene::PrepareServices() {
    // Colours are saved before any field is coloured, and the services exist before the work
    // center is asked anything.
    SaveControlColors();
    CreateServiceObjects();
    // The version type is asked without a net: without a work center it fails and ends the
    // initialisation with its message.
    VersionType = Call(WorkCenter, "VersionType").AsInteger();
    try {
        // A failed product query leaves the field's default value of 3.
        ProductCode = Call(WorkCenter, "ProductID").AsInteger();
    } catch (const std::exception&) {
        ProductCode = 3;
    }
    // SetupProgram runs before CreateLookupService because it sets the ServiceFlags that
    // CreateLookupService reads.
    SetupProgram();
    CreateLookupService();
}

void TfrmBaseGene::SetupProgram() {
    // Derived levels call this first and then change or extend these settings.
    SetDateFields("edPrintDate");
    ProgramKind = "R";
    // Nine environment entries, matching the entries 1 to 9 that FillEnvironment fills at this
    // level.
    EnvCount = 9;
    ServiceFlags = 0;

    // The program ID: the module's name without folder and extension, less its last character (a
    // library) or its last two (an executable), but at least six characters.
    const std::string file = plat::ExtractFileName(ModuleFileName);
    const std::string base = plat::ChangeFileExt(file, "");
    // Example: a library "ABCD07P.dll" gives base "ABCD07P", cut 1, and keeps "ABCD07". An
    // executable "ABCD07XY.exe" cuts 2 and also gives "ABCD07".
    const size_t cut = IsLibraryModule(ModuleFileName) ? 1 : 2;
    size_t keep = base.size() > cut ? base.size() - cut : 0;
    // A short name is raised to six characters or to its whole length. For example, "ABC.exe"
    // keeps 1 by the cut but is raised to all 3 characters, "ABC".
    if (keep < 6) keep = std::min<size_t>(6, base.size());
    ProgramID = plat::UpperCase(base.substr(0, keep));
    // Example: ProgramID "ABCD07" gives the server class "ABCD07S.Class1".
    ProgramServerClass = ProgramID + "S.Class1";

    // The program's name and log flag from the program table.
    try {
        plat::Variant row;
        // A missing row is turned into an exception so that the catch below supplies the fallback
        // name and turns logging off.
        if (!ValidatorQuery("ADMMB", "01", false, row, plat::VarArrayOf({plat::Variant(ProgramID)})))
            throw plat::Exception("program " + ProgramID + " is not in the program table");
        ProgramName = row[0].AsString();
        // Element 0 is the name and element 4 the log flag; only an exact "Y" turns logging on.
        // When the row reaches element 7 and the UI code page is 437, that element replaces the
        // name.
        WantLog = row[4].AsString() == "Y";
        if (row.Array().HighBound(1) >= 7 && UICodePage() == "437") ProgramName = row[7].AsString();
    } catch (const std::exception&) {
        ProgramName = ProgramID;
        WantLog = false;
    }
    if constexpr (kBuildEdition == beTraditional) ReadDatabaseVersion();
    SetProgramConditionCount(0);
}

void TfrmBaseGene::ReadDatabaseVersion() {
    plat::Variant row;
    DBVersion.clear();
    // An array answer gives its first element and any other answer gives its whole text. A failed
    // query or empty text falls back to the required version, so CheckDatabaseVersion then passes.
    if (ValidatorQuery("KRVME", "01", false, row, plat::VarArrayOf({"Zq", DBName}))) {
        if (row.IsArray() && row.Array().ElementCount() > 0)
            DBVersion = plat::VarToStr(row.Array().Elements().front());
        else
            DBVersion = plat::VarToStr(row);
    }
    if (DBVersion.empty()) DBVersion = kRequiredDBVersion;
}

bool TfrmBaseGene::CheckDatabaseVersion() {
    // Version texts compare as texts, ordinally.
    if (std::string(kRequiredDBVersion).compare(DBVersion) <= 0) return true;
    // The required version is appended to the message id after a semicolon.
    ShowMessageIds(std::string("E;000438;") + kRequiredDBVersion);
    ui::PostMessage(Handle(), ui::WM_CLOSE, 0, 0);
    return false;
}

void TfrmBaseGene::ReservedHook() {}

void TfrmBaseGene::ResetOutputOptions() {}

void TfrmBaseGene::AfterRightsLoaded() {}

// Empty slot, reached from TakeHostAction for codes above 2 once the value set has been checked or
// written.
void TfrmBaseGene::RunHostAction(int) {}

void TfrmBaseGene::HookDataSetTexts() {
    for (ui::TComponent* component : ComponentList()) {
        auto* dataSet = dynamic_cast<ui::TClientDataSet*>(component);
        if (!dataSet) continue;
        // Bound controls are frozen while the fields change and are refreshed once afterwards.
        dataSet->DisableControls();
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            ui::TField* field = dataSet->Fields(i);
            // Every field's label is converted. The text handlers below go only to string and memo
            // fields that have neither handler yet, so handlers set elsewhere are kept.
            field->SetDisplayLabel(
                VxConverter->ConvertUIString(plat::Variant(field->DisplayLabel())).AsString());
            const bool isText = field->DataType() == ui::ftString || field->DataType() == ui::ftMemo;
            if (!isText || field->OnGetText.Assigned() || field->OnSetText.Assigned()) continue;
            field->OnGetText = ui::TFieldGetTextEvent::Of<&TfrmBaseGene::DataSetGetText>(this);
            field->OnSetText = ui::TFieldSetTextEvent::Of<&TfrmBaseGene::DataSetSetText>(this);
        }
        dataSet->EnableControls();
    }
}

void TfrmBaseGene::DataSetGetText(ui::TField* sender, std::string& text, bool) {
    // Database text is converted for the screen. The displayText flag is ignored, so editing and
    // display show the same text.
    text = VxConverter->ConvertUIString(plat::Variant(sender->AsString())).AsString();
}

void TfrmBaseGene::DataSetSetText(ui::TField* sender, const std::string& text) {
    // The reverse of DataSetGetText: screen text is recovered to database text before it is
    // stored.
    sender->SetAsString(VxConverter->RecoverUIString(plat::Variant(text)).AsString());
}

// ---- showing and pages ----

void TfrmBaseGene::SetWindowCaption() {
    // Example: program name "Ledger" with suffix "X" gives "Ledger[X]". An empty suffix still
    // shows "[]".
    SetCaption(ProgramName + "[" + CaptionSuffix + "]");
}

void TfrmBaseGene::FormShow(ui::TObject* sender) {
    TVxForm::FormShow(sender);
    SetWindowCaption();
    if (pgOption->PageCount() > 0) {
        // pgOptionChange is called directly so the first page's first control gets the focus on
        // showing.
        pgOption->SetActivePageIndex(0);
        pgOptionChange(pgOption);
    }
    TranslateWindow();
    ShowSchemeColumns();
    RefreshSchemeList();
    // The user-defined conditions work only once the window knows its company and program.
    if (USERBTN01 && CompanyID.empty()) {
        USERBTN01->SetVisible(false);
        USERBTN02->SetVisible(false);
    }
}

void TfrmBaseGene::FocusFirstControl(ui::TTabSheet* page) {
    if (!page) return;
    // The windowed control of tab order 0; when it is disabled, the one of tab order 1, and so on.
    for (int order = 0;; ++order) {
        ui::TWinControl* found = nullptr;
        for (int i = 0; i < page->ControlCount(); ++i) {
            auto* control = dynamic_cast<ui::TWinControl*>(page->Controls(i));
            if (control && control->TabOrder() == order) {
                found = control;
                break;
            }
        }
        if (!found) return;
        if (!found->Enabled()) continue;
        ui::TWinControl* target = found;
        // A selection panel passes the focus to its begin edit in range mode, else to its list
        // view.
        if (auto* panel = dynamic_cast<TSelectPanel*>(found))
            target = panel->IsRangeMode() ? static_cast<ui::TWinControl*>(panel->BeginEdit())
                                          : static_cast<ui::TWinControl*>(panel->ListView());
        if (target->CanFocus()) target->SetFocus();
        return;
    }
}

void TfrmBaseGene::pgOptionChange(ui::TObject*) {
    FocusFirstControl(pgOption->ActivePage());
}

void TfrmBaseGene::pgOptionChanging(ui::TObject*, bool& allowChange) {
    // Leaving a page runs the exit checks of the control being left. The guard tells those
    // handlers a page change is under way, and a failed check shows up in ValidationFailed, which
    // is cleared first.
    PageChangeGuard = true;
    ValidationFailed = false;
    try {
        // The exit checks of the control being left (of its selection panel when it is part of one).
        ui::TControl* active = ActiveControl();
        ui::TControl* owner = active;
        for (ui::TControl* p = active; p; p = p->Parent())
            if (dynamic_cast<TSelectPanel*>(p)) {
                owner = p;
                break;
            }
        if (owner) {
            // The published OnExit is read from the control or its panel; a null Code means no
            // handler is set.
            const ui::TMethod exit = ui::GetMethodProp(owner, "OnExit");
            if (exit.Code) {
                const ui::TNotifyEvent handler(exit);
                handler(owner);
            }
        }
    } catch (...) {
        // The guard is cleared on both paths, so a handler's exception cannot leave it set.
        PageChangeGuard = false;
        throw;
    }
    PageChangeGuard = false;
    allowChange = !ValidationFailed;
}

void TfrmBaseGene::tsOption2Show(ui::TObject*) {
    // Laid out only once per window; FormCreate resets the flag.
    if (SystemPageLaidOut) return;
    SystemPageLaidOut = true;
    LayoutSystemPage();
}

void TfrmBaseGene::LayoutSystemPage() {
    tsOption2->SetParentFont(false);
    tsOption2->Font()->Assign(Font());
    tsOption2->Font()->SetSize(9);
    // The window is enlarged to at least 315 by 110 so the fixed positions below fit.
    if (Height() < 110) SetHeight(110);
    if (Width() < 315) SetWidth(315);
    lblToday->SetAutoSize(true);
    lblToday->SetBounds(8, 12, lblToday->Width(), lblToday->Height());
    edPrintDate->SetBounds(60, 8, 85, edPrintDate->Height());
    btnPrintDate->SetAutoAlign(true);
}

void TfrmBaseGene::FormResize(ui::TObject*) {
    // The host's window is repainted whenever this window moves or is resized.
    if (HostWindow) ui::UpdateWindow(HostWindow);
}

void TfrmBaseGene::StepPage(bool forward) {
    pgOption->SelectNextPage(forward);
}

// ---- keys ----

void TfrmBaseGene::FormKeyDown(ui::TObject*, ui::Word& key, ui::TShiftState shift) {
    const bool ctrl = shift.Contains(ui::ssCtrl);
    const bool alt = shift.Contains(ui::ssAlt);
    const bool shiftKey = shift.Contains(ui::ssShift);
    if constexpr (kBuildEdition == beTraditional)
        if (TraditionalKey(key, shift)) return;
    switch (key) {
        // Esc, F1 and F2 leave the key unchanged. The page-stepping combinations set it to 0 so
        // the focused control does not also act on it.
        case ui::VK_ESCAPE:
            Close();
            break;
        case ui::VK_F1:
            CallHelp();
            break;
        case ui::VK_F2:
            LookupKey(key, ActiveControl());
            break;
        case 'V':
            if (ctrl && alt) plat::ShellExecute(Handle(), "properties", ModuleFileName, "", "", 1);
            break;
        case ui::VK_TAB:
            if (ctrl) {
                // Ctrl+Tab goes to the next page and Ctrl+Shift+Tab to the previous one.
                StepPage(!shiftKey);
                key = 0;
            }
            break;
        case ui::VK_PRIOR:
            if (ctrl) {
                StepPage(false);
                key = 0;
            }
            break;
        case ui::VK_NEXT:
            if (ctrl) {
                StepPage(true);
                key = 0;
            }
            break;
        default:
            break;
    }
}

namespace {

// The control of the page-advance list that stands for the active control: a selection panel when
// the focus is in its end edit or its list view, a radio group when the focus is in it, else the
// control itself.
ui::TWinControl* PageAdvanceSubject(ui::TWinControl* active) {
    // The first selection-panel or radio-group ancestor decides. Focus in a panel part other than
    // its end edit or list view counts as the active control itself.
    if (!active) return nullptr;
    for (ui::TWinControl* p = active->Parent(); p; p = p->Parent()) {
        if (auto* panel = dynamic_cast<TSelectPanel*>(p)) {
            if (active == panel->FinalEdit() || active == panel->ListView()) return panel;
            return active;
        }
        if (dynamic_cast<TVxRadioGroup*>(p)) return p;
    }
    return active;
}

}  // namespace

void TfrmBaseGene::FormKeyPress(ui::TObject*, char& key) {
    // Only Enter is handled. Draw grids come first, then the page-advance list, then a plain move
    // to the next control.
    if (key != '\r') return;
    ui::TWinControl* active = ActiveControl();
    if (!active) return;

    int caretLine = 0;
    auto* memo = dynamic_cast<ui::TCustomMemo*>(active);
    if (memo) caretLine = memo->CaretPos().Y;

    // In a draw grid Enter walks the cells: to the right, and from the last column to the first
    // non-fixed column of the next row, adding a row after the last.
    if (auto* grid = dynamic_cast<ui::TDrawGrid*>(active)) {
        key = 0;
        // Example: in a grid with 5 columns and 1 fixed column, Enter on column 4 of the last row
        // adds a row and focuses column 1 of the new row.
        if (grid->Col() >= grid->ColCount() - 1) {
            if (grid->Row() >= grid->RowCount() - 1) grid->SetRowCount(grid->RowCount() + 1);
            grid->FocusCell(grid->FixedCols(), grid->Row() + 1);
        } else {
            grid->SetCol(grid->Col() + 1);
        }
        return;
    }

    // Grids never advance the page, even when listed; they fall through to the move to the next
    // control.
    const bool isGrid = dynamic_cast<ui::TCustomGrid*>(active) != nullptr;
    ui::TWinControl* subject = PageAdvanceSubject(active);
    const bool advances = std::find(PageAdvanceControls.begin(), PageAdvanceControls.end(), subject) !=
                          PageAdvanceControls.end();
    if (advances && !isGrid) {
        if (memo && caretLine < 2) return;
        key = 0;
        // On the last page Enter is swallowed and nothing moves.
        if (pgOption->ActivePageIndex() < pgOption->PageCount() - 1) StepPage(true);
        return;
    }
    if (!advances && memo && caretLine < 2) return;  // a new line in the memo

    key = 0;
    // Moves forward to the next control that is a tab stop.
    SelectNext(active, true, true);
}

// ---- lookups ----

void TfrmBaseGene::LookupKey(ui::Word, ui::TControl* control) {
    auto* windowed = dynamic_cast<ui::TWinControl*>(control);
    // The control is focused first, so the lookup works on it. At this level only the print date
    // is answered, through the date picker; overriding levels handle their own controls.
    if (windowed && windowed->CanFocus()) windowed->SetFocus();
    if (control && control == edPrintDate) edPrintDate->SetText(ShowDatePicker(edPrintDate->Text()));
}

void TfrmBaseGene::WMLookupRequest(ui::TMessage& message) {
    // The long parameter carries a control pointer, widened through uintptr_t before the cast.
    LookupKey(ui::VK_F2, reinterpret_cast<ui::TControl*>(static_cast<std::uintptr_t>(message.LParam)));
}

void TfrmBaseGene::WMFocusRequest(ui::TMessage& message) {
    FocusOnRequest(reinterpret_cast<ui::TControl*>(static_cast<std::uintptr_t>(message.LParam)));
}

void TfrmBaseGene::FocusOnRequest(ui::TControl* control) {
    auto* windowed = dynamic_cast<ui::TWinControl*>(control);
    if (windowed && windowed->CanFocus()) windowed->SetFocus();
}

bool TfrmBaseGene::TraditionalKey(ui::Word& key, ui::TShiftState shift) {
    const bool ctrl = shift.Contains(ui::ssCtrl);
    const bool alt = shift.Contains(ui::ssAlt);
    // Ctrl+Right steps forward and Ctrl+Left steps back; the key is consumed. F3 is reported as
    // handled but keeps its key value.
    if (ctrl && (key == ui::VK_LEFT || key == ui::VK_RIGHT)) {
        StepPage(key == ui::VK_RIGHT);
        key = 0;
        return true;
    }
    if (key == ui::VK_F3) {
        FocusOnRequest(ActiveControl());
        return true;
    }
    if (ctrl && alt && key == 'I') {
        ShowInformationBox();
        return true;
    }
    return false;
}

void TfrmBaseGene::ShowInformationBox() {
    // Nothing in the plug-in keeps the lookup's or the validator's last answer: their lines say
    // whether the service is there; the message line holds the message ids shown since the last
    // reset.
    auto state = [](const plat::Variant& service) {
        // A service counts as ready when it holds a dispatch object and is not clear.
        return service.IsDispatch() && !plat::VarIsClear(service) ? "ready" : "none";
    };
    const std::string text = "Last Common Group Message :\r\nDBVersion  : " + DBVersion +
                             "\r\nF2Window   : " + state(LookupService) +
                             "\r\nCheckValue : " + state(ValidatorService) +
                             "\r\nMessage    : " + plat::Trim(PendingIds());
    ui::ShowMessageBox(text, Caption(), ui::mtInformation, ui::TMsgDlgButtons{ui::mbOK});
}

void TfrmBaseGene::CMFocusChanged(ui::TMessage& message) {
    auto* control = reinterpret_cast<ui::TWinControl*>(static_cast<std::uintptr_t>(message.LParam));
    // A null control is ignored, so LastFocused keeps the last real control.
    if (control) LastFocused = control;
}

// ---- help ----

void TfrmBaseGene::CallHelp() {
    // The topic: "6" for an "A" as fourth letter, "8" for an "M" (both then look at the fifth
    // letter), else "1" looking at the fourth; "B" adds "3", "R" adds "2"; then the program's last
    // two characters and "0000".
    std::string topic;
    size_t looked = 3;
    // Example: ID "ABCB07" has 'B' as its fourth letter, giving "1" plus "3", then "07" and
    // "0000", so "13070000". ID "ABCAR07" gives "6", "2", "07", "0000", so "62070000".
    if (ProgramID.size() > 3 && ProgramID[3] == 'A') {
        topic = "6";
        looked = 4;
    } else if (ProgramID.size() > 3 && ProgramID[3] == 'M') {
        topic = "8";
        looked = 4;
    } else {
        topic = "1";
    }
    // Short IDs end here. Reaching the append below means the ID has at least four characters, so
    // taking its last two is in range.
    if (looked >= ProgramID.size()) return;
    if (ProgramID[looked] == 'B')
        topic += "3";
    else if (ProgramID[looked] == 'R')
        topic += "2";
    else
        return;
    topic += ProgramID.substr(ProgramID.size() - 2) + "0000";
    try {
        // The call passes the first three letters of the ID and the topic. A failure is recorded,
        // not shown.
        Call(WorkCenter, "CallHelp",
             {plat::VarArrayOf({plat::Variant(ProgramID.substr(0, 3)), plat::Variant(topic)})});
    } catch (const std::exception& e) {
        RecordFreeText(e.what());
    }
}

// ---- host actions ----

bool TfrmBaseGene::CheckHostValueSet(const plat::Variant& valueSet) {
    bool ok = false;
    try {
        // Element 0 lists the entries, and element 1 of each entry names a control. An empty list,
        // an unknown name, an unsupported control kind or any exception fails the check and shows
        // warning W;000014.
        const plat::Variant& entries = valueSet[0];
        if (entries.IsArray() && entries.Array().ElementCount() > 0) {
            ok = true;
            for (const plat::Variant& entry : entries.Array().Elements()) {
                const std::string name = entry.IsArray() ? entry[1].AsString() : std::string();
                ui::TComponent* control = FindComponent(name);
                const bool supported =
                    control &&
                    (dynamic_cast<TSelectPanel*>(control) || dynamic_cast<ui::TCustomComboBox*>(control) ||
                     ui::IsPublishedProp(control, "ItemIndex") || ui::IsPublishedProp(control, "Checked") ||
                     ui::IsPublishedProp(control, "Text") || ui::IsPublishedProp(control, "Lines"));
                if (!supported) {
                    ok = false;
                    break;
                }
            }
        }
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) ShowMessageIds("W;000014");
    return ok;
}

void TfrmBaseGene::TakeHostAction(const plat::Variant& action) {
    // Element 1 of the action is stored as HostValues even when it is empty. Its element 0 is the
    // action code and its element 1 the pair [check only, value set].
    const plat::Variant x = action[1];
    HostValues = x;
    if (!x.IsArray() || x.Array().ElementCount() == 0) return;
    const int code = x[0].IsEmptyOrNull() ? 0 : x[0].AsInteger();
    // Only codes 0 and 1 show information messages.
    ShowInfoMessages = code == 0 || code == 1;
    AutoConfirm = false;

    bool ok = false;
    const int low = x.Array().LowBound(1);
    const int high = x.Array().HighBound(1);
    if (low <= 1 && high >= 1 && x[1].IsArray()) {
        const plat::Variant& hostSet = x[1];
        ApplyHostValueSet = hostSet[0].AsBoolean();
        const plat::Variant valueSet = hostSet[1];
        if (valueSet.IsArray() && valueSet.Array().ElementCount() > 0) {
            // A true flag only checks the set; a false flag writes it through ApplyHostValues.
            // Automatic confirmation needs success and a non-zero code.
            ok = ApplyHostValueSet ? CheckHostValueSet(valueSet) : ApplyHostValues(valueSet);
            AutoConfirm = ok && code != 0;
        }
    }

    // The first host action translates a window that is not yet translated. On code page 950 the
    // program name is then converted and the caption rebuilt.
    if (!Translated()) {
        TranslateWindow();
        if (SysCodePage() == "950") {
            ProgramName = VxConverter->ConvertText(ProgramName, cpcGBToBig5);
            SetWindowCaption();
        }
    }

    // Example: code 3 with a good set runs RunHostAction(3). Code 1 or 2 with a good set clicks
    // OK. Code 0 does neither.
    if (code > 2 && ok)
        RunHostAction(code);
    else if (AutoConfirm)
        btnOk->Click();
}

// ---- confirming, closing, destroying ----

void TfrmBaseGene::btnOkClick(ui::TObject*) {}

void TfrmBaseGene::btnCancelClick(ui::TObject*) {
    Close();
}

void TfrmBaseGene::FormClose(ui::TObject*, ui::TCloseAction& action) {
    // The window is freed once closed. The release passes through CMRelease, so it waits while a
    // TBusy guard is held.
    action = ui::caFree;
}

void TfrmBaseGene::FormDestroy(ui::TObject*) {
    // The lists and the server connection are released when the window is destroyed.
    if constexpr (kBuildEdition == beTraditional) PellidoKill(this);
    PageAdvanceControls.clear();
    savedColors_.clear();
    savedDateHandlers_.clear();
    savedButtonHandlers_.clear();
    sysParams_.clear();
    ReleaseConnection();
}

bool TfrmBaseGene::CancelIsActive() const {
    // The older editions check the fields whatever control has the focus.
    if (kBuildEdition != beCurrent) return false;
    return btnCancel && ActiveControl() == btnCancel;
}
