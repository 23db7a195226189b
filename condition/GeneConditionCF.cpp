// TfrmGeneCondition: the scheme dialog -- the name, the replace question and the date rules.
#include "condition/GeneConditionCF.h"

#include "condition/BaseGene.h"
#include "condition/DateRuleEditor.h"
#include "controls/SelectPnl.h"
#include "controls/VxSpin.h"
#include "platform/BuildEdition.h"
#include "platform/Exceptions.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "runtime/ScheduleModel.h"
#include "ui/Buttons.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"
#include "ui/TypInfo.h"

using namespace plat::literals;

namespace {

// The longest scheme name, in bytes of database text.
constexpr size_t kMaxSchemeName = 20;

}  // namespace

// Registers each form resource name with its member and each handler name with its method; the
// names must match the stored form for loading to link them.
UI_IMPLEMENT_CLASS(TfrmGeneCondition)
void TfrmGeneCondition::DefineClass(ui::TClassBuilder<TfrmGeneCondition>& c) {
    c.Component("lblConName", &Self::lblConName);
    c.Component("edConName", &Self::edConName);
    c.Component("gbDateFields", &Self::gbDateFields);
    c.Component("lblDateCondition", &Self::lblDateCondition);
    c.Component("cbodatecondition", &Self::cbodatecondition);
    c.Component("pnSp", &Self::pnSp);
    c.Component("spDate_B", &Self::spDate_B);
    c.Component("lblRunDay_B", &Self::lblRunDay_B);
    c.Component("seSetDay_B1", &Self::seSetDay_B1);
    c.Component("cboSetDay_B1", &Self::cboSetDay_B1);
    c.Component("cboSetDay_B2", &Self::cboSetDay_B2);
    c.Component("seSetDay_B2", &Self::seSetDay_B2);
    c.Component("lblDays_B", &Self::lblDays_B);
    c.Component("spDate_E", &Self::spDate_E);
    c.Component("lblRunDay_E", &Self::lblRunDay_E);
    c.Component("seSetDay_E1", &Self::seSetDay_E1);
    c.Component("cboSetDay_E1", &Self::cboSetDay_E1);
    c.Component("cboSetDay_E2", &Self::cboSetDay_E2);
    c.Component("seSetDay_E2", &Self::seSetDay_E2);
    c.Component("lblDays_E", &Self::lblDays_E);
    c.Component("pnEdit", &Self::pnEdit);
    c.Component("edSetDate", &Self::edSetDate);
    c.Component("lblRunDay", &Self::lblRunDay);
    c.Component("seSetDay1", &Self::seSetDay1);
    c.Component("cboSetDay1", &Self::cboSetDay1);
    c.Component("cboSetDay2", &Self::cboSetDay2);
    c.Component("seSetDay2", &Self::seSetDay2);
    c.Component("lblDays", &Self::lblDays);
    c.Component("btnOk", &Self::btnOk);
    c.Component("btnCancel", &Self::btnCancel);
    c.Method<&Self::FormCreate>("FormCreate");
    c.Method<&Self::FormKeyPress>("FormKeyPress");
    c.Method<&Self::btnOkClick>("btnOkClick");
    c.Method<&Self::cbodateconditionChange>("cbodateconditionChange");
    c.Method<&Self::spDate_BClick>("spDate_BClick");
    c.Method<&Self::spDate_EClick>("spDate_EClick");
    c.Method<&Self::edSetDateClick>("edSetDateClick");
    c.Method<&Self::cboSetDay_B2Change>("cboSetDay_B2Change");
    c.Method<&Self::cboSetDay_E2Change>("cboSetDay_E2Change");
    c.Method<&Self::cboSetDay2Change>("cboSetDay2Change");
    c.Method<&Self::cboSetDay1Change>("cboSetDay1Change");
    c.Method<&Self::seSetDay_B1Change>("seSetDay_B1Change");
    c.Method<&Self::seSetDay1Change>("seSetDay1Change");
    c.Method<&Self::seSetDay_B1Enter>("seSetDay_B1Enter");
    c.Method<&Self::seSetDay1Enter>("seSetDay1Enter");
    c.Method<&Self::seSetDay_B1Exit>("seSetDay_B1Exit");
    c.Method<&Self::seSetDay1Exit>("seSetDay1Exit");
}

// window_ is null when the owner is not a TfrmBaseGene, and Window() then throws.
TfrmGeneCondition::TfrmGeneCondition(ui::TComponent* owner, const std::string& dateFields, int trailing)
    : TVxForm(owner),
      DialogDateFields(dateFields),
      TrailingDateFields(trailing),
      window_(dynamic_cast<TfrmBaseGene*>(owner)) {}

TfrmGeneCondition::~TfrmGeneCondition() = default;

TfrmBaseGene& TfrmGeneCondition::Window() const {
    if (!window_) throw plat::EInvalidOperation("The scheme dialog belongs to a condition window");
    return *window_;
}

TDateRuleEditor& TfrmGeneCondition::RuleEditor() {
    // Built on first use. The rules are the owner window's SchemeDateRules and the editing flag is
    // RuleEditing. edSetDate is the single side's move switch, and stores go through
    // StoreSchemeDateRule.
    if (!ruleEditor_)
        ruleEditor_ = std::make_unique<TDateRuleEditor>(
            cbodatecondition, pnSp, pnEdit,
            TDateRuleSide{spDate_B, seSetDay_B1, cboSetDay_B1, cboSetDay_B2, seSetDay_B2},
            TDateRuleSide{spDate_E, seSetDay_E1, cboSetDay_E1, cboSetDay_E2, seSetDay_E2},
            TDateRuleSide{edSetDate, seSetDay1, cboSetDay1, cboSetDay2, seSetDay2}, Window().SchemeDateRules,
            RuleEditing, [this] { StoreSchemeDateRule(); });
    return *ruleEditor_;
}

std::string TfrmGeneCondition::LangText(const std::string& key, const std::string& defaultText) const {
    std::string text;
    // Looks the text up under this form's name; defaultText is used when there is none.
    GetLangMessage("TfrmGeneCondition", key, text, true, defaultText);
    return text;
}

// ---- creation ----

void TfrmGeneCondition::FormCreate(ui::TObject* sender) {
    // The caption comes from the owner window after translation, and the date rules are built
    // last, once the controls exist.
    TVxForm::FormCreate(sender);
    TranslateWindow();
    SetCaption(Window().Caption());
    SetDateEnv();
}

std::string TfrmGeneCondition::SingleDateCaption(ui::TControl* edit, const plat::Variant& captions,
                                                 int n) const {
    // The caption is looked up in order: the entry among captions 1..n whose element 1 is the
    // edit's name (element 0 is the caption), the edit's own published Caption, a label of the
    // window focusing it, and finally the name.
    for (int j = 1; j <= n; ++j) {
        const plat::Variant& entry = captions[j];
        if (plat::VarIsArray(entry) && plat::VarToStr(entry[1]) == edit->Name())
            return plat::VarToStr(entry[0]);
    }
    if (ui::IsPublishedProp(edit, "Caption")) return ui::GetStrProp(edit, "Caption");
    for (int i = 0; i < Window().ComponentCount(); ++i)
        if (auto* label = dynamic_cast<ui::TLabel*>(Window().Components(i));
            label && label->FocusControl() == edit)
            return label->Caption();
    return edit->Name();
}

void TfrmGeneCondition::SetDateEnv() {
    for (ui::TComboBox* box :
         {cboSetDay_B1, cboSetDay_B2, cboSetDay_E1, cboSetDay_E2, cboSetDay1, cboSetDay2})
        box->SetItemIndex(0);
    TfrmBaseGene& window = Window();
    // The window's rules and the combo items are cleared together so they stay parallel.
    window.SchemeDateRules.clear();
    cbodatecondition->Items()->Clear();

    // Only the conditions beyond the framework ones have captions. The array is 1..max(count, 1),
    // so it always has at least one element.
    const int n = window.ConditionCount - window.FrameworkConditionCount;
    plat::Variant captions = plat::VarArrayCreate({1, std::max(window.ConditionCount, 1)});
    if (n > 0) window.FillConditionCaptions(captions, n);

    const int names = NumToken(DialogDateFields, ",");
    // The last TrailingDateFields names are left out: "a,b,c" with trailing 1 offers a and b.
    for (int i = 1; i <= names - TrailingDateFields; ++i) {
        const std::string name = plat::Trim(GetToken(DialogDateFields, ",", i));
        // A blank name, a missing control or a control of another kind adds nothing.
        ui::TComponent* control = name.empty() ? nullptr : window.FindComponent(name);
        // Select panels become range conditions and edits become single-date conditions, both with
        // unit letter "D".
        if (auto* panel = dynamic_cast<TSelectPanel*>(control))
            RuleEditor().AddCondition(panel->Caption(), kRuleRange, name, "D");
        else if (auto* edit = dynamic_cast<ui::TCustomEdit*>(control))
            RuleEditor().AddCondition(SingleDateCaption(edit, captions, n), kRuleSingleDate, name, "D");
    }
    if (cbodatecondition->Items()->Count() == 0) {
        gbDateFields->SetEnabled(false);
        return;
    }
    // The handler is called directly so the first condition's entry loads into the controls.
    cbodatecondition->SetItemIndex(0);
    cbodateconditionChange(cbodatecondition);
    gbDateFields->SetEnabled(true);
}

// ---- keys and buttons ----

void TfrmGeneCondition::FormKeyPress(ui::TObject*, char& key) {
    if (key != '\r') return;
    ui::TWinControl* active = ActiveControl();
    // Enter moves focus to the next control, unless a button is active.
    if (!active || active->Is<ui::TButtonControl>()) return;  // Enter clicks a button
    key = 0;
    SelectNext(active, true, true);
}

bool TfrmGeneCondition::SchemeExists(const std::string& name) {
    TfrmBaseGene& window = Window();
    plat::Variant row;
    // The validator query "GENES" "01" looks for this name for the current user and program; it
    // returns true when a row is found.
    return window.ValidatorQuery("GENES", "01", false, row,
                                 plat::VarArrayOf({plat::Variant(name), plat::Variant(window.UserID),
                                                   plat::Variant(window.ProgramID)}));
}

void TfrmGeneCondition::btnOkClick(ui::TObject*) {
    const std::string name = edConName->Text();
    auto refuse = [&](const std::string& text) {
        VxConverter->VxCodeMessageDlg(text, ui::mtError, ui::TMsgDlgButtons{ui::mbOK});
        edConName->SetFocus();
    };
    // A blank name is refused and focus returns to the name box.
    if (plat::Trim(name).empty()) return refuse(LangText("sEmptyProjName", "方案名不可空白!"_pt));
    // The server keeps at most 20 bytes of database text; a longer name would be refused without a
    // word when saving, so the dialog says so here (a name set without typing is not limited by the
    // name box).
    if (VxConverter->RecoverDataString(plat::Variant(name)).AsString().size() > kMaxSchemeName)
        return refuse(Window().LangText("sProjNameError", "方案名长度不可大于20!"_pt));
    // An existing name needs confirmation. OK marks the save as a replacement, and Cancel keeps
    // the dialog open.
    if (SchemeExists(name)) {
        const int answer = VxConverter->VxCodeMessageDlg(
            LangText("sReplaceProj", "此方案名已存在！是否将原来的方案替换为此方案?"_pt), ui::mtConfirmation,
            ui::TMsgDlgButtons{ui::mbOK, ui::mbCancel});
        if (answer != ui::mrOk) {
            edConName->SetFocus();
            return;
        }
        ReplaceExisting = true;
    }
    // The dialog closes with OK only after every check passes.
    SetModalResult(ui::mrOk);
}

// ---- rule editing ----

void TfrmGeneCondition::cbodateconditionChange(ui::TObject*) {
    RuleEditor().ConditionChanged();
}

void TfrmGeneCondition::spDate_BClick(ui::TObject*) {
    // Each move switch passes itself with clicked set, so the side's controls follow and the rule
    // is stored.
    RuleEditor().MoveChanged(spDate_B, true);
}

void TfrmGeneCondition::spDate_EClick(ui::TObject*) {
    RuleEditor().MoveChanged(spDate_E, true);
}

void TfrmGeneCondition::edSetDateClick(ui::TObject*) {
    RuleEditor().MoveChanged(edSetDate, true);
}

void TfrmGeneCondition::cboSetDay_B2Change(ui::TObject*) {
    // Each mode box passes itself, so the days control follows and the rule is stored while the
    // user edits.
    RuleEditor().ModeChanged(cboSetDay_B2);
}

void TfrmGeneCondition::cboSetDay_E2Change(ui::TObject*) {
    RuleEditor().ModeChanged(cboSetDay_E2);
}

void TfrmGeneCondition::cboSetDay2Change(ui::TObject*) {
    RuleEditor().ModeChanged(cboSetDay2);
}

void TfrmGeneCondition::cboSetDay1Change(ui::TObject*) {
    // These value changes store the rule only while RuleEditing is set.
    RuleEditor().ValueChanged();
}

void TfrmGeneCondition::seSetDay_B1Change(ui::TObject*) {
    RuleEditor().ValueChanged();
}

void TfrmGeneCondition::seSetDay1Change(ui::TObject*) {
    RuleEditor().ValueChanged();
}

void TfrmGeneCondition::seSetDay_B1Enter(ui::TObject*) {
    // Entering a count or days edit sets RuleEditing; ConditionChanged clears it again.
    RuleEditing = true;
}

void TfrmGeneCondition::seSetDay1Enter(ui::TObject*) {
    RuleEditing = true;
}

void TfrmGeneCondition::seSetDay_B1Exit(ui::TObject* sender) {
    // Leaving the edit writes its number plainly, or "0".
    LeaveRuleNumber(dynamic_cast<ui::TCustomEdit*>(sender));
}

void TfrmGeneCondition::seSetDay1Exit(ui::TObject* sender) {
    LeaveRuleNumber(dynamic_cast<ui::TCustomEdit*>(sender));
}

void TfrmGeneCondition::StoreSchemeDateRule() {
    // This is the store callback handed to the rule editor.
    RuleEditor().Store();
}

// ---- the dialog of a save ----

TSchemeDialogResult ShowSchemeDialog(TfrmBaseGene* owner, const std::string& dateFields, int trailing) {
    // The Traditional edition has no condition schemes, and its library holds no definition of
    // this dialog: nothing is saved.
    if constexpr (kBuildEdition == beTraditional) return {};
    // The dialog is freed on every path, and an exception from ShowModal is rethrown after
    // freeing.
    auto* dialog = ui::Create<TfrmGeneCondition>(owner, dateFields, trailing);
    TSchemeDialogResult result;
    try {
        // Only OK fills the result with the name, the date field list and the replace flag;
        // otherwise it stays default.
        if (dialog->ShowModal() == ui::mrOk)
            result = {true, dialog->edConName->Text(), dialog->DialogDateFields, dialog->ReplaceExisting};
    } catch (...) {
        dialog->Free();
        throw;
    }
    dialog->Free();
    return result;
}
