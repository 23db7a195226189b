// TfrmBaseOpt: class registration, creation, initialisation, the system page's layout, the
// generation time, the alert switch, lookups and the confirm-and-stay choice.
#include "options/BaseOpt.h"
#include "platform/BuildEdition.h"

#include <initializer_list>
#include <optional>

#include "condition/DateRuleEditor.h"
#include "controls/BtChkBox.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/VxRadioButton.h"
#include "controls/VxSpin.h"
#include "options/VxNotify.h"
#include "platform/BuildEdition.h"
#include "platform/SysUtils.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Mask.h"
#include "ui/Menus.h"
#include "ui/SConnect.h"
#include "ui/StdCtrls.h"

// Each Component call pairs a layout name with the member pointer it fills, and each Method call
// pairs a handler name with its method; the quoted strings must stay as the layout spells them.
UI_IMPLEMENT_CLASS(TfrmBaseOpt)
void TfrmBaseOpt::DefineClass(ui::TClassBuilder<TfrmBaseOpt>& c) {
    c.Component("grpGenTime", &Self::grpGenTime);
    c.Component("rdoRealTime", &Self::rdoRealTime);
    c.Component("rdoQueue", &Self::rdoQueue);
    c.Component("rdoExceptTime", &Self::rdoExceptTime);
    c.Component("pnlTime", &Self::pnlTime);
    c.Component("edDate", &Self::edDate);
    c.Component("btnDate", &Self::btnDate);
    c.Component("edHour", &Self::edHour);
    c.Component("lblHour", &Self::lblHour);
    c.Component("edMin", &Self::edMin);
    c.Component("lblMin", &Self::lblMin);
    c.Component("edSec", &Self::edSec);
    c.Component("lblSec", &Self::lblSec);
    c.Component("chkNotify", &Self::chkNotify);
    c.Component("btnNotify", &Self::btnNotify);
    c.Component("grpAlarm", &Self::grpAlarm);
    c.Component("chkAlarm", &Self::chkAlarm);
    c.Component("chkVxPager", &Self::chkVxPager);
    c.Component("btnPeriod", &Self::btnPeriod);
    c.Component("btnSpd", &Self::btnSpd);
    c.Component("btnOK02", &Self::btnOK02);
    c.Component("pmOKExit", &Self::pmOKExit);
    c.Component("miOKExit", &Self::miOKExit);
    c.Component("miOKNoExit", &Self::miOKNoExit);
    c.Component("tsPeriodOption", &Self::tsPeriodOption);
    c.Component("lblPeriod1", &Self::lblPeriod1);
    c.Component("sePeriodHour", &Self::sePeriodHour);
    c.Component("lblPeriod2", &Self::lblPeriod2);
    c.Component("sePeriodMin", &Self::sePeriodMin);
    c.Component("lblPeriod3", &Self::lblPeriod3);
    c.Component("gbCycleStyle", &Self::gbCycleStyle);
    c.Component("rdoEveryday", &Self::rdoEveryday);
    c.Component("rdoEveryWeek", &Self::rdoEveryWeek);
    c.Component("rdoEveryMonth", &Self::rdoEveryMonth);
    c.Component("rbEveryHour", &Self::rbEveryHour);
    c.Component("pnDay", &Self::pnDay);
    c.Component("lblPeriod4", &Self::lblPeriod4);
    c.Component("meDay", &Self::meDay);
    c.Component("lblPeriod5", &Self::lblPeriod5);
    c.Component("pnWeek", &Self::pnWeek);
    c.Component("lblPeriod6", &Self::lblPeriod6);
    c.Component("meWeek", &Self::meWeek);
    c.Component("lblPeriod7", &Self::lblPeriod7);
    c.Component("cboDayofWeek", &Self::cboDayofWeek);
    c.Component("pnMonth", &Self::pnMonth);
    c.Component("rdomonth_1", &Self::rdomonth_1);
    c.Component("meMonth_M1", &Self::meMonth_M1);
    c.Component("lblPeriod8", &Self::lblPeriod8);
    c.Component("meMonth_D", &Self::meMonth_D);
    c.Component("lblPeriod9", &Self::lblPeriod9);
    c.Component("rdomonth_2", &Self::rdomonth_2);
    c.Component("meMonth_M2", &Self::meMonth_M2);
    c.Component("lblPeriod10", &Self::lblPeriod10);
    c.Component("cbo1Month_M2", &Self::cbo1Month_M2);
    c.Component("cbo2Month_M2", &Self::cbo2Month_M2);
    c.Component("pnEveryHour", &Self::pnEveryHour);
    c.Component("lblEveryHour1", &Self::lblEveryHour1);
    c.Component("edEveryHour", &Self::edEveryHour);
    c.Component("lblEveryHour2", &Self::lblEveryHour2);
    c.Component("gbCycleRang", &Self::gbCycleRang);
    c.Component("lblPeriod11", &Self::lblPeriod11);
    c.Component("meStartDate", &Self::meStartDate);
    c.Component("btnStartDate", &Self::btnStartDate);
    c.Component("rbCycleRang_1", &Self::rbCycleRang_1);
    c.Component("rbCycleRang_2", &Self::rbCycleRang_2);
    c.Component("meCycleRang_2", &Self::meCycleRang_2);
    c.Component("lblPeriod12", &Self::lblPeriod12);
    c.Component("rbCycleRang_3", &Self::rbCycleRang_3);
    c.Component("meEndDate", &Self::meEndDate);
    c.Component("btnEndDate", &Self::btnEndDate);
    c.Component("gbDynamicFields", &Self::gbDynamicFields);
    c.Component("lblDynamicCondition", &Self::lblDynamicCondition);
    c.Component("cbocondition", &Self::cbocondition);
    c.Component("pnSp", &Self::pnSp);
    c.Component("spChangeDate_B", &Self::spChangeDate_B);
    c.Component("lblRunDay_B", &Self::lblRunDay_B);
    c.Component("seDay_B1", &Self::seDay_B1);
    c.Component("cboDay_B1", &Self::cboDay_B1);
    c.Component("cboDay_B2", &Self::cboDay_B2);
    c.Component("seDay_B2", &Self::seDay_B2);
    c.Component("lblDays_B", &Self::lblDays_B);
    c.Component("spChangeDate_E", &Self::spChangeDate_E);
    c.Component("lblRunDay_E", &Self::lblRunDay_E);
    c.Component("seDay_E1", &Self::seDay_E1);
    c.Component("cboDay_E1", &Self::cboDay_E1);
    c.Component("cboDay_E2", &Self::cboDay_E2);
    c.Component("seDay_E2", &Self::seDay_E2);
    c.Component("lblDays_E", &Self::lblDays_E);
    c.Component("pnEdit", &Self::pnEdit);
    c.Component("edChangeDate", &Self::edChangeDate);
    c.Component("lblRunDay", &Self::lblRunDay);
    c.Component("seDay1", &Self::seDay1);
    c.Component("cboDay1", &Self::cboDay1);
    c.Component("cboDay2", &Self::cboDay2);
    c.Component("seDay2", &Self::seDay2);
    c.Component("lblDays", &Self::lblDays);

    // These are the handlers the layout can name. The framework operations such as Initialize,
    // SetupProgram and LookupKey are virtual overrides and are not listed.
    c.Method<&Self::FormShow>("FormShow");
    c.Method<&Self::btnOkClick>("btnOkClick");
    c.Method<&Self::btnCancelClick>("btnCancelClick");
    c.Method<&Self::btnSpdClick>("btnSpdClick");
    c.Method<&Self::miOKExitClick>("miOKExitClick");
    c.Method<&Self::miOKNoExitClick>("miOKNoExitClick");
    c.Method<&Self::pgOptionChange>("pgOptionChange");
    c.Method<&Self::rdoQueueClick>("rdoQueueClick");
    c.Method<&Self::rdoExceptTimeClick>("rdoExceptTimeClick");
    c.Method<&Self::chkNotifyClick>("chkNotifyClick");
    c.Method<&Self::btnNotifyClick>("btnNotifyClick");
    c.Method<&Self::btnInsertClick>("btnInsertClick");
    c.Method<&Self::btnPeriodClick>("btnPeriodClick");
    c.Method<&Self::tsPeriodOptionShow>("tsPeriodOptionShow");
    c.Method<&Self::rdoEverydayClick>("rdoEverydayClick");
    c.Method<&Self::rdoEveryWeekClick>("rdoEveryWeekClick");
    c.Method<&Self::rdoEveryMonthClick>("rdoEveryMonthClick");
    c.Method<&Self::rbEveryHourClick>("rbEveryHourClick");
    c.Method<&Self::rdomonth_1Click>("rdomonth_1Click");
    c.Method<&Self::rdomonth_2Click>("rdomonth_2Click");
    c.Method<&Self::rbCycleRang_1Click>("rbCycleRang_1Click");
    c.Method<&Self::rbCycleRang_2Click>("rbCycleRang_2Click");
    c.Method<&Self::rbCycleRang_3Click>("rbCycleRang_3Click");
    c.Method<&Self::meCycleRang_2Change>("meCycleRang_2Change");
    c.Method<&Self::meEndDateChange>("meEndDateChange");
    c.Method<&Self::meEndDateExit>("meEndDateExit");
    c.Method<&Self::meDayExit>("meDayExit");
    c.Method<&Self::meMonth_DExit>("meMonth_DExit");
    c.Method<&Self::seDay_B1Exit>("seDay_B1Exit");
    c.Method<&Self::sePeriodHourExit>("sePeriodHourExit");
    c.Method<&Self::edEveryHourExit>("edEveryHourExit");
    c.Method<&Self::edEveryHourKeyPress>("edEveryHourKeyPress");
    c.Method<&Self::cboconditionChange>("cboconditionChange");
    c.Method<&Self::spChangeDate_BClick>("spChangeDate_BClick");
    c.Method<&Self::spChangeDate_EClick>("spChangeDate_EClick");
    c.Method<&Self::edChangeDateClick>("edChangeDateClick");
    c.Method<&Self::cboDay2Change>("cboDay2Change");
    c.Method<&Self::cboDay_B2Change>("cboDay_B2Change");
    c.Method<&Self::cboDay_E2Change>("cboDay_E2Change");
    c.Method<&Self::seDay1Change>("seDay1Change");
    c.Method<&Self::seDay_B1Change>("seDay_B1Change");
    c.Method<&Self::seDay1Enter>("seDay1Enter");
    c.Method<&Self::seDay_B1Enter>("seDay_B1Enter");
}

namespace {

// The window's own minimum size on the system page, and the periodic page's.
constexpr int kSystemPageWidth = 340;
// LayoutSystemPage only grows the window up to these sizes and never shrinks it.
constexpr int kSystemPageHeight = 275;

// Whether the module is a library (the platform's ".dll", this machine's ".so") rather than a
// stand-alone program.
bool IsLibraryModule(const std::string& path) {
    // The comparison ignores case: "Report.DLL" and "report.so" count as libraries, while
    // "report.exe" does not.
    const std::string ext = plat::ExtractFileExt(path);
    return plat::SameText(ext, ".dll") || plat::SameText(ext, ".so");
}

}  // namespace

TfrmBaseOpt::TfrmBaseOpt(ui::TComponent* owner) : TfrmBaseGene(owner) {}

TfrmBaseOpt::~TfrmBaseOpt() = default;

void TfrmBaseOpt::AfterConstruction() {
    // The inherited construction runs first, so the components read from the definitions exist
    // before the steps below touch them.
    TfrmBaseGene::AfterConstruction();
    // The controls exist once the definitions are read: OK wears the glyph of the hidden second
    // OK button, the job date starts empty, and a confirmation closes the window.
    btnOk->Glyph()->Assign(btnOK02->Glyph());
    edDate->SetText("");
    CloseAfterSubmit = true;
    // Runs once, after the glyph and defaults are set, and fixes which controls are visible for
    // the build's edition.
    ShowEditionChoices();
    // Only the Traditional edition builds the hour-minute cycle, and it does so at construction
    // time.
    if constexpr (kBuildEdition == beTraditional) CreateHourMinCycle();
}

void TfrmBaseOpt::ShowEditionChoices() {
    // The older editions alert by kind (message box, pager) instead of by a recipient list, and
    // have no every-X-hours cycle.
    const bool byKind = kBuildEdition != beCurrent;
    chkNotify->SetVisible(!byKind);
    btnNotify->SetVisible(!byKind);
    // In the current edition these three are hidden and the recipient box and button are shown
    // instead; exactly one of the two alert forms is visible in each edition.
    for (ui::TControl* control : std::initializer_list<ui::TControl*>{grpAlarm, chkAlarm, chkVxPager})
        control->SetVisible(byKind);
    rbEveryHour->SetVisible(kBuildEdition == beCurrent);
    // The Traditional edition keeps the window after a submission by its keep-window box on the
    // system page; it offers no confirm-and-stay choice beside OK.
    btnSpd->SetVisible(kBuildEdition != beTraditional);
}

bool TfrmBaseOpt::IsPeriodic() const {
    // A missing period button counts as not periodic.
    return btnPeriod && btnPeriod->Down();
}

// ---- initialisation ----

bool TfrmBaseOpt::Initialize(const plat::Variant& params) {
    bool ok = TfrmBaseGene::Initialize(params);
    // Everything below is skipped when the inherited initialisation fails, yet the recipients are
    // still cleared.
    if (ok) {
        const TBusy busy(*this);
        try {
            edDate->SetText("");
            Call(AppServer, "SQLType");
            LoadUserRights();
            // A stand-alone program shows its window here, whereas a library module leaves showing
            // to its host.
            if (!IsLibraryModule(ModuleFileName)) SetVisible(true);
            // The periodic page's tab is shown only while the period button is down.
            tsPeriodOption->SetTabVisible(IsPeriodic());
            PeriodPagePending = true;
        } catch (const std::exception& e) {
            // The exception text is recorded and ok is set to false, so the caller sees failure
            // even though the base class succeeded.
            RecordFreeText(e.what());
            ok = false;
        }
    }
    // Cleared on every path, so recipients from an earlier use of the window never carry into this
    // one.
    AlertRecipients.clear();
    return ok;
}

void TfrmBaseOpt::SetupProgram() {
    TfrmBaseGene::SetupProgram();
    // PrintDateFields is appended after the three date edits of this window, so those three are
    // always among the date fields.
    SetDateFields("edDate,meStartDate,meEndDate," + PrintDateFields);
    EnvCount = 12;
    ServiceFlags = 4;
}

void TfrmBaseOpt::ConfigureConnection(ui::TSocketConnection* connection) {
    TfrmBaseGene::ConfigureConnection(connection);
    // Set after the inherited configuration has run, so this is the server name left on the
    // connection.
    connection->SetServerName("DavaviVadovizI.dmReportCounter");
}

bool TfrmBaseOpt::RunInProcess(const plat::Variant& jobID, const std::string& programID,
                               const plat::Variant& batchID, int runArgument, const plat::Variant& values,
                               const std::string& dbName, const std::string& programKind,
                               const std::string& serverClass, const std::string& userID,
                               const std::string& companyID, const std::string& extName) {
    // Every argument is passed through to the inherited run unchanged.
    return TfrmBaseGene::RunInProcess(jobID, programID, batchID, runArgument, values, dbName, programKind,
                                      serverClass, userID, companyID, extName);
}

// ---- showing and the system page ----

void TfrmBaseOpt::FormShow(ui::TObject* sender) {
    TfrmBaseGene::FormShow(sender);
    // The arrow of the confirm-and-stay choice sits right against OK.
    btnSpd->SetBounds(btnOk->Left() + btnOk->Width(), btnOk->Top(), btnSpd->Width(), btnOk->Height());
}

void TfrmBaseOpt::LayoutSystemPage() {
    TfrmBaseGene::LayoutSystemPage();
    // The generation-time group starts 6 pixels below the print-date field, and each row below is
    // positioned from the one above it.
    const int below = edPrintDate->Top() + edPrintDate->Height() + 6;
    grpGenTime->SetTop(below);
    chkNotify->SetTop(grpGenTime->Top() + grpGenTime->Height() + 6);
    btnNotify->SetTop(chkNotify->Top() - 2);
    btnNotify->SetLeft(UICodePage() == "437" ? 160 : 108);
    // The alert group shares the notify row, because ShowEditionChoices shows only one of the two
    // in each edition.
    grpAlarm->SetTop(chkNotify->Top());
    // Puts the print date first in the tab order.
    edPrintDate->SetTabOrder(0);
    if (Width() < kSystemPageWidth) SetWidth(kSystemPageWidth);
    if (Height() < kSystemPageHeight) SetHeight(kSystemPageHeight);
}

void TfrmBaseOpt::LookupKey(ui::Word key, ui::TControl* control) {
    TfrmBaseGene::LookupKey(key, control);
    // The date picker opens for the job date and for the start and end dates of the cycle range;
    // any other control gets only the inherited lookup.
    for (ui::TMaskEdit* edit : {edDate, meStartDate, meEndDate})
        if (control == edit) edit->SetText(ShowDatePicker(edit->Text()));
}

// ---- generation time ----

void TfrmBaseOpt::rdoQueueClick(ui::TObject*) {
    pnlTime->SetEnabled(false);
    // Queued generation needs no time, so the job date is no longer required; the cycle and range
    // requirements are passed along with the cleared one.
    GenTimeRequired.clear();
    UpdateOptionRequired({&CycleRequired, &RangeRequired, &GenTimeRequired});
}

void TfrmBaseOpt::rdoExceptTimeClick(ui::TObject*) {
    pnlTime->SetEnabled(true);
    GenTimeRequired = "edDate";
    // A periodic job also needs its cycle and range; a one-off job needs only the job date.
    if (IsPeriodic())
        UpdateOptionRequired({&CycleRequired, &RangeRequired, &GenTimeRequired});
    else
        UpdateOptionRequired({&GenTimeRequired});
}

// ---- alert ----

int AlertKind(bool message, bool pager) {
    // For example, neither box gives 1, the message box gives 2, the pager gives 3, and both give
    // 4.
    return 1 + (message ? 1 : 0) + (pager ? 2 : 0);
}

plat::Variant TfrmBaseOpt::AlertEntry() const {
    // The older editions send this number. The current edition sends the recipient list, or an
    // empty string when the box is unchecked, while the list itself is kept for re-checking.
    if (kBuildEdition != beCurrent)
        return plat::Variant(AlertKind(chkAlarm->Checked(), chkVxPager->Checked()));
    return plat::Variant(chkNotify->Checked() ? AlertRecipients : std::string());
}

void TfrmBaseOpt::chkNotifyClick(ui::TObject*) {
    // The recipient button is usable only while alerts are on.
    btnNotify->SetEnabled(chkNotify->Checked());
    // Switched on with no recipients: the user alone, as a portal recipient alerted by message.
    if (chkNotify->Checked() && AlertRecipients.empty()) AlertRecipients = DefaultRecipients(UserID);
}

namespace {

// The first column of the first row of a SimpleSQL answer; nothing when the answer holds no row.
std::optional<std::string> FirstValue(const plat::Variant& answer) {
    // Examples: [["x"]] gives "x"; [[null]] gives an empty string, which still replaces the stored
    // setting; [] and [[]] give nothing.
    if (!answer.IsArray() || answer.Array().ElementCount() == 0) return std::nullopt;
    const plat::Variant& row = answer.Array().Elements().front();
    if (!row.IsArray() || row.Array().ElementCount() == 0) return std::nullopt;
    const plat::Variant& value = row.Array().Elements().front();
    return value.IsEmptyOrNull() ? std::string() : value.AsString();
}

}  // namespace

void TfrmBaseOpt::btnNotifyClick(ui::TObject*) {
    // The portal settings of the suite; a missing answer keeps what the previous click read.
    plat::Variant answer;
    // The same answer variable receives both queries, and each result is read right after its own
    // call.
    CounterCall("SimpleSQL",
                plat::VarArrayOf({plat::Variant("SELECT MA003 FROM KRVINTMA WHERE MA001='StartupPortal' "),
                                  plat::Variant("MA003")}),
                answer);
    if (auto value = FirstValue(answer)) PortalStartup = *value;
    CounterCall("SimpleSQL",
                plat::VarArrayOf({plat::Variant("SELECT MA003 FROM KRVINTMA WHERE MA001='Portal WS' "),
                                  plat::Variant("MA003")}),
                answer);
    if (auto value = FirstValue(answer)) PortalServiceAddress = *value;
    // The chooser starts from the current list and the two portal settings, and its result
    // replaces the list.
    AlertRecipients = ChooseRecipients(this, AlertRecipients, PortalStartup, PortalServiceAddress);
}

// ---- confirm and stay ----

void TfrmBaseOpt::btnSpdClick(ui::TObject*) {
    // The menu opens at OK's bottom-left corner, converted to screen coordinates.
    const ui::TPoint corner = btnOk->ClientToScreen(ui::TPoint{0, btnOk->Height()});
    pmOKExit->Popup(corner.X, corner.Y);
}

void TfrmBaseOpt::miOKExitClick(ui::TObject*) {
    // Clicking OK runs the confirmation; this flag then decides whether the window closes after
    // the job is submitted.
    CloseAfterSubmit = true;
    btnOk->Glyph()->Assign(btnOK02->Glyph());
    btnOk->Click();
}

void TfrmBaseOpt::miOKNoExitClick(ui::TObject*) {
    // The same confirmation as the close choice, except that the window stays open after the
    // submission.
    CloseAfterSubmit = false;
    btnOk->Glyph()->Assign(btnOK02->Glyph());
    btnOk->Click();
}
