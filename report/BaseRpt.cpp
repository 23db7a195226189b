// TfrmBaseRpt: class registration, creation, showing, initialisation, the system page's layout, the
// output boxes, the footer and sign-off numbers with their catalogue checks and lookups,
// environment entries 13 and 14, the framework's condition rows and the scheme controls of the
// footer and sign-off blocks.
#include "report/BaseRpt.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "controls/BtChkBox.h"
#include "controls/DBLabel.h"
#include "controls/F2Button.h"
#include "platform/BuildEdition.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Graphics.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"

using plat::Variant;

// Registers each component field and event handler under its name, so the class builder can
// resolve them by those names.
UI_IMPLEMENT_CLASS(TfrmBaseRpt)
void TfrmBaseRpt::DefineClass(ui::TClassBuilder<TfrmBaseRpt>& c) {
    c.Component("lblDateType", &Self::lblDateType);
    c.Component("cboDateType", &Self::cboDateType);
    c.Component("grpGenType", &Self::grpGenType);
    c.Component("chkView", &Self::chkView);
    c.Component("chkHTML", &Self::chkHTML);
    c.Component("chkDirectPrint", &Self::chkDirectPrint);
    c.Component("grpNote", &Self::grpNote);
    c.Component("lblNoteID", &Self::lblNoteID);
    c.Component("edNoteID", &Self::edNoteID);
    c.Component("btnNote", &Self::btnNote);
    c.Component("lblNote1", &Self::lblNote1);
    c.Component("edNote1", &Self::edNote1);
    c.Component("lblNote2", &Self::lblNote2);
    c.Component("edNote2", &Self::edNote2);
    c.Component("lblNote3", &Self::lblNote3);
    c.Component("edNote3", &Self::edNote3);
    c.Component("chkNoteEPPrint", &Self::chkNoteEPPrint);
    c.Component("grpSignIn", &Self::grpSignIn);
    c.Component("lblSignInID", &Self::lblSignInID);
    c.Component("edSignInID", &Self::edSignInID);
    c.Component("btnSignIn", &Self::btnSignIn);
    c.Component("lblSignIn1", &Self::lblSignIn1);
    c.Component("edSignIn1", &Self::edSignIn1);
    c.Component("lblSignIn2", &Self::lblSignIn2);
    c.Component("edSignIn2", &Self::edSignIn2);
    c.Component("lblSignIn3", &Self::lblSignIn3);
    c.Component("edSignIn3", &Self::edSignIn3);
    c.Component("chkSignInEPPrint", &Self::chkSignInEPPrint);
    c.Component("btnQuery", &Self::btnQuery);
    c.Component("btnDesign", &Self::btnDesign);
    c.Component("btnWebDesign", &Self::btnWebDesign);

    c.Method<&Self::FormShow>("FormShow");
    c.Method<&Self::chkViewClick>("chkViewClick");
    c.Method<&Self::edNoteIDEnter>("edNoteIDEnter");
    c.Method<&Self::edNoteIDExit>("edNoteIDExit");
    c.Method<&Self::edSignInIDExit>("edSignInIDExit");
    c.Method<&Self::btnQueryClick>("btnQueryClick");
    c.Method<&Self::btnDesignClick>("btnDesignClick");
    c.Method<&Self::btnPeriodClick>("btnPeriodClick");
    c.Method<&Self::btnWebDesignClick>("btnWebDesignClick");
    c.Method<&Self::btnOkClick>("btnOkClick");
}

namespace {

// The report window's minimum size on the system page.
constexpr int kReportPageWidth = 585;
constexpr int kReportPageHeight = 460;
// How much wider the report window is than the option window.
constexpr int kReportExtraWidth = 80;
// The longest extension name a report file can carry.
constexpr std::size_t kExtNameLength = 10;
// The longest footer or sign-off line.
constexpr int kLineLength = 255;

// The elements of a one-dimensional array in position order; nothing for anything else.
std::vector<Variant> ElementsOf(const Variant& v) {
    // A non-array (empty, null or a scalar) gives an empty list, which TextAt then rejects and
    // OptionalTextAt reads as empty text.
    if (!v.IsArray()) return {};
    return v.Array().Elements();
}

// The element at a position of an array's elements as text; raises when it is missing, as reading
// past a row's end does.
std::string TextAt(const std::vector<Variant>& row, std::size_t i) {
    // For example, a row of 5 elements read at position 6 raises here; Initialize catches the
    // exception and records its text.
    if (i >= row.size()) throw plat::Exception("The row has no element " + std::to_string(i));
    return plat::VarToStr(row[i]);
}

// The element at a position as text; empty when the row is shorter (or missing).
std::string OptionalTextAt(const std::vector<Variant>& row, std::size_t i) {
    return i < row.size() ? plat::VarToStr(row[i]) : std::string();
}

}  // namespace

TfrmBaseRpt::TfrmBaseRpt(ui::TComponent* owner) : TfrmBaseOpt(owner) {}

TfrmBaseRpt::~TfrmBaseRpt() = default;

void TfrmBaseRpt::AfterConstruction() {
    // The base construction runs first. The extension name and the entered number then start
    // empty, and the web-design button sits 15 pixels to the right of the period button.
    TfrmBaseOpt::AfterConstruction();
    extName_.clear();
    EnteredId.clear();
    btnWebDesign->SetLeft(btnPeriod->Left() + btnPeriod->Width() + 15);
    if constexpr (kBuildEdition == beTraditional) {
        // The Traditional edition produces reports only in the background: no direct query, no
        // design.
        btnQuery->SetVisible(false);
        btnDesign->SetVisible(false);
        CreateTraditionalOptions();
    }
}

void TfrmBaseRpt::CreateTraditionalOptions() {
    using namespace plat::literals;
    // Creates a check box owned by the form, placed on tsOption2 in column 400 and sized 170 by
    // 17.
    auto box = [this](const char* name, const std::string& caption, int top) {
        auto* b = new TBitCheckBox(this);
        b->SetName(name);
        b->SetParent(tsOption2);
        b->SetCaption(caption);
        b->SetBounds(400, top, 170, 17);
        return b;
    };
    // The three boxes stack 20 pixels apart, at tops 35, 55 and 75.
    chkPrintOption = box("chkPrintOption", "列印製表條件"_pt, 35);
    chkPrintUser = box("chkPrintUser", "列印製表人 "_pt, 55);
    chkKeepFrame = box("chkKeepFrame", "執行畫面保留"_pt, 75);
    // Grayed is allowed so that the undecided third state set by LoadTraditionalOptions can be
    // shown.
    chkKeepFrame->SetAllowGrayed(true);
}

void TfrmBaseRpt::LoadTraditionalOptions(const std::vector<Variant>& settings) {
    // These are elements 17 and 18 of the program's CMSMT row; a shorter or missing row leaves
    // both boxes unchecked.
    chkPrintOption->SetChecked(OptionalTextAt(settings, 17) == "Y");
    chkPrintUser->SetChecked(OptionalTextAt(settings, 18) == "Y");
    // The catalogue row's flag: "Y" keeps the window, "N" closes it, anything else is undecided.
    Variant row;
    // Element 4 of the ADMMB row for this program; a missing row or element gives empty text and
    // therefore the grayed state.
    ValidatorQuery("ADMMB", "01", false, row, plat::VarArrayOf({Variant(ProgramID)}));
    const std::string keep = OptionalTextAt(ElementsOf(row), 4);
    chkKeepFrame->SetState(keep == "Y" ? ui::cbChecked : keep == "N" ? ui::cbUnchecked : ui::cbGrayed);
}

void TfrmBaseRpt::btnOkClick(ui::TObject* sender) {
    if constexpr (kBuildEdition == beTraditional)
        CloseAfterSubmit = !(chkKeepFrame->State() == ui::cbChecked && Visible());
    TfrmBaseOpt::btnOkClick(sender);
}

void TfrmBaseRpt::SetExtName(const std::string& name) {
    // For example, "  htmlreport01 " becomes "HTMLREPORT01" (12 characters), which is then cut to
    // "HTMLREPORT".
    extName_ = plat::Trim(plat::UpperCase(name));
    if (extName_.size() > kExtNameLength) extName_.resize(kExtNameLength);
}

// ---- the framework's operations ----

void TfrmBaseRpt::SetupProgram() {
    TfrmBaseOpt::SetupProgram();
    // Fourteen entries, so that FillEnvironment can write env[13] and env[14].
    EnvCount = 14;
    // The Traditional edition adds the print-condition and print-maker rows.
    FrameworkConditionCount = kBuildEdition == beTraditional ? 6 : 4;
    SetProgramConditionCount(0);
    ProgramKind = "R";
    OutputFlags = 1;
    // DateKind counts from 1, while the combo box's item index counts from 0.
    cboDateType->SetItemIndex(DateKind() - 1);
    for (ui::TEdit* line : {edNote1, edNote2, edNote3, edSignIn1, edSignIn2, edSignIn3})
        line->SetMaxLength(kLineLength);
    // Only the current edition widens the window, by 80 pixels.
    if (kBuildEdition == beCurrent) SetWidth(Width() + kReportExtraWidth);
}

bool TfrmBaseRpt::Initialize(const Variant& params) {
    bool ok = TfrmBaseOpt::Initialize(params);
    // The busy state lasts until Initialize returns, which covers the block loading and the combo
    // trimming.
    const TBusy busy(*this);
    if (ok) {
        try {
            ok = LoadBlockDefaults();
            // Without Republic-of-China dates the last two date types are not offered.
            if (ok && GetSysParam("SYS026") == "2")
                for (int i = 0; i < 2 && cboDateType->Items()->Count() > 0; ++i)
                    cboDateType->Items()->Delete(cboDateType->Items()->Count() - 1);
        } catch (const std::exception& e) {
            // Any exception from loading is recorded as free text and fails the initialisation
            // instead of reaching the controller.
            RecordFreeText(e.what());
            ok = false;
        }
    }
    // The run buttons are enabled whether or not initialisation succeeded.
    EnableLocalRunButtons(true);
    return ok;
}

bool TfrmBaseRpt::LoadBlockDefaults() {
    btnNote->SetEnabled(true);
    btnSignIn->SetEnabled(true);
    Variant row;
    ValidatorQuery("CMSMT", "01", true, row, plat::VarArrayOf({ProgramID}));
    // The Traditional options are loaded even without a row; in that case both print boxes end up
    // unchecked.
    if constexpr (kBuildEdition == beTraditional) LoadTraditionalOptions(ElementsOf(row));
    if (!row.IsEmptyOrNull()) {
        // Row layout: 0 footer number, 1 footer changeable flag, 3 to 5 footer lines, 6 sign-off
        // number, 7 sign-off flag, 9 to 11 sign-off lines. A row shorter than 12 elements raises
        // through TextAt.
        const std::vector<Variant> e = ElementsOf(row);
        edNoteID->SetText(TextAt(e, 0));
        edNote1->SetText(TextAt(e, 3));
        edNote2->SetText(TextAt(e, 4));
        edNote3->SetText(TextAt(e, 5));
        btnNote->SetEnabled(TextAt(e, 1) == "Y");
        edSignInID->SetText(TextAt(e, 6));
        edSignIn1->SetText(TextAt(e, 9));
        edSignIn2->SetText(TextAt(e, 10));
        edSignIn3->SetText(TextAt(e, 11));
        btnSignIn->SetEnabled(TextAt(e, 7) == "Y");
    }
    // A block the program does not let the user change is read-only.
    for (const TNumberBlock& block : {NoteBlock(), SignInBlock()}) {
        // The lock follows the button state just set, so with no CMSMT row both blocks stay
        // editable.
        const bool locked = !block.Button->Enabled();
        block.Number->SetReadOnly(locked);
        for (ui::TEdit* line : block.Lines)
            line->SetReadOnly(locked);
    }
    // Always true here; failures surface as exceptions, which Initialize catches.
    return true;
}

bool TfrmBaseRpt::FillEnvironment(Variant& env, int count) {
    if (!TfrmBaseOpt::FillEnvironment(env, count)) return false;
    // Only the three output bits go into env[13]; for example, view plus direct print gives 5.
    env[13] = OutputFlags & 7;
    env[14] = extName_;
    return true;
}

bool TfrmBaseRpt::FillConditionCaptions(Variant& captions, int n) {
    if (!TfrmBaseOpt::FillConditionCaptions(captions, n)) return false;
    try {
        // Each caption row pairs the shown text with the control's name; the sign-off row comes
        // before the footer row.
        captions[n + 1] = plat::VarArrayOf({grpSignIn->Caption(), "grpSignIn"});
        captions[n + 2] = plat::VarArrayOf({grpNote->Caption(), "grpNote"});
        captions[n + 3] = plat::VarArrayOf({lblDateType->Caption(), "cboDateType"});
        if constexpr (kBuildEdition == beTraditional) {
            captions[n + 4] = plat::VarArrayOf({chkPrintOption->Caption(), "chkPrintOption"});
            captions[n + 5] = plat::VarArrayOf({chkPrintUser->Caption(), "chkPrintUser"});
        }
    } catch (const std::exception&) {
        // Any failure while writing the rows shows message 000030 together with the text of
        // message 000011 and fails the whole fill.
        ShowMessageIds("E;000030;" + GetMessageText("I", "000011"));
        return false;
    }
    return true;
}

bool TfrmBaseRpt::FillConditionValues(Variant& values, int n) {
    if (!TfrmBaseOpt::FillConditionValues(values, n)) return false;
    try {
        auto block = [](TBitCheckBox* everyPage, const TNumberBlock& b) {
            // The value row holds the every-page caption, its checked state, the number and the
            // three lines.
            return plat::VarArrayOf({everyPage->Caption(), everyPage->Checked(), b.Number->Text(),
                                     b.Lines[0]->Text(), b.Lines[1]->Text(), b.Lines[2]->Text()});
        };
        values[n + 1] = block(chkSignInEPPrint, SignInBlock());
        values[n + 2] = block(chkNoteEPPrint, NoteBlock());
        const int index = cboDateType->ItemIndex();
        const std::string text =
            index >= 0 && index < cboDateType->Items()->Count() ? cboDateType->Items()->Strings(index) : "";
        values[n + 3] = plat::VarArrayOf({index + 1, text});
        if constexpr (kBuildEdition == beTraditional) {
            values[n + 4] = chkPrintOption->Checked();
            values[n + 5] = chkPrintUser->Checked();
        }
    } catch (const std::exception&) {
        ShowMessageIds("E;000030");
        return false;
    }
    return true;
}

// ---- showing and the system page ----

void TfrmBaseRpt::FormShow(ui::TObject* sender) {
    TfrmBaseOpt::FormShow(sender);
    // F2 on each lookup button acts on its number edit.
    btnNote->SetF2Control(edNoteID);
    btnSignIn->SetF2Control(edSignInID);
    // The web report belongs to the current edition.
    btnWebDesign->SetVisible(kBuildEdition == beCurrent && GetSysParam("SYS181") != "N");
}

void TfrmBaseRpt::LayoutSystemPage() {
    TfrmBaseOpt::LayoutSystemPage();
    // Enforces the minimum report size after the base class has laid out the page.
    if (Height() < kReportPageHeight) SetHeight(kReportPageHeight);
    if (Width() < kReportPageWidth) SetWidth(kReportPageWidth);

    lblToday->SetLeft(8);
    lblToday->SetTop(9);
    edPrintDate->SetBounds(70, 5, 75, edPrintDate->Height());
    edPrintDate->SetTabOrder(0);
    btnPrintDate->SetF2Control(edPrintDate);
    lblDateType->SetLeft(224);
    lblDateType->SetTop(9);
    cboDateType->SetLeft(280);
    cboDateType->SetTop(5);
    cboDateType->SetTabOrder(1);
    grpGenTime->SetTop(31);
    grpGenTime->SetWidth(225);
    grpGenTime->SetTabOrder(2);
    grpGenType->SetBounds(242, 31, 146, 62);
    grpGenType->SetTabOrder(3);
    // The three output boxes sit 15 pixels apart inside grpGenType.
    const int outputTops[] = {13, 28, 43};
    TBitCheckBox* const outputs[] = {chkView, chkHTML, chkDirectPrint};
    for (int i = 0; i < 3; ++i) {
        outputs[i]->SetLeft(8);
        outputs[i]->SetTop(outputTops[i]);
    }
    chkNotify->SetLeft(241);
    chkNotify->SetTop(120);
    chkNotify->SetTabOrder(4);
    btnNotify->SetLeft(350);
    btnNotify->SetTop(116);

    // The footer and sign-off blocks share their layout; only the line labels sit one pixel apart.
    struct TBlockLayout {
        ui::TGroupBox* Group;
        int Top;
        int TabOrder;
        ui::TLabel* NumberLabel;
        ui::TLabel* LineLabels[3];
        int LabelLeft;
        int FirstLabelTop;
        TBitCheckBox* EveryPage;
        int EveryPageTop;
        TNumberBlock Block;
    };
    // The footer group sits at 152 and the sign-off group at 256; each group is 99 high. Line
    // edits sit at 34, 54 and 74, footer labels at left 10 from top 39, and sign-off labels at
    // left 9 from top 38.
    const TBlockLayout layouts[] = {
        {grpNote, 152, 5, lblNoteID, {lblNote1, lblNote2, lblNote3}, 10, 39, chkNoteEPPrint, 15, NoteBlock()},
        {grpSignIn,
         256,
         6,
         lblSignInID,
         {lblSignIn1, lblSignIn2, lblSignIn3},
         9,
         38,
         chkSignInEPPrint,
         16,
         SignInBlock()},
    };
    for (const TBlockLayout& l : layouts) {
        l.Group->SetBounds(8, l.Top, 420, 99);
        l.Group->SetTabOrder(l.TabOrder);
        l.NumberLabel->SetLeft(22);
        l.NumberLabel->SetTop(16);
        for (int i = 0; i < 3; ++i) {
            l.LineLabels[i]->SetLeft(l.LabelLeft);
            l.LineLabels[i]->SetTop(l.FirstLabelTop + 20 * i);
            l.Block.Lines[i]->SetBounds(53, 34 + 20 * i, 365, l.Block.Lines[i]->Height());
        }
        l.Block.Number->SetBounds(53, 12, 65, l.Block.Number->Height());
        l.EveryPage->SetLeft(148);
        l.EveryPage->SetTop(l.EveryPageTop);
    }
    // Only the footer's every-page box gets this wider width.
    chkNoteEPPrint->SetWidth(261);
}

// ---- output ----

void TfrmBaseRpt::chkViewClick(ui::TObject*) {
    if (chkView->Checked() || chkHTML->Checked() || chkDirectPrint->Checked()) {
        // Bits: view 1, HTML 2, direct print 4; for example, view and HTML checked give 3.
        OutputFlags =
            (chkView->Checked() ? 1 : 0) | (chkHTML->Checked() ? 2 : 0) | (chkDirectPrint->Checked() ? 4 : 0);
        return;
    }
    // At least one kind of output: the flags stay as they were.
    ShowCatalogMessage("I", "000005", {}, {Variant("")});
}

// ---- footer and sign-off numbers ----

TfrmBaseRpt::TNumberBlock TfrmBaseRpt::NoteBlock() const {
    // Kind "1" is the footer's CMSMS key and "2" the sign-off's; the second text is the phrase
    // naming the block in warnings.
    return {edNoteID, {edNote1, edNote2, edNote3}, btnNote, "1", "100235"};
}

TfrmBaseRpt::TNumberBlock TfrmBaseRpt::SignInBlock() const {
    return {edSignInID, {edSignIn1, edSignIn2, edSignIn3}, btnSignIn, "2", "100236"};
}

void TfrmBaseRpt::edNoteIDEnter(ui::TObject* sender) {
    // Remembers the number as it was on entry, so an exit with the text unchanged skips the
    // catalogue check.
    if (auto* edit = dynamic_cast<ui::TEdit*>(sender)) EnteredId = edit->Text();
}

void TfrmBaseRpt::edNoteIDExit(ui::TObject*) {
    if (edNoteID->Text() != EnteredId) CheckNumber(NoteBlock());
}

void TfrmBaseRpt::edSignInIDExit(ui::TObject*) {
    if (edSignInID->Text() != EnteredId) CheckNumber(SignInBlock());
}

void TfrmBaseRpt::CheckNumber(const TNumberBlock& block) {
    const std::string number = block.Number->Text();
    // The block is cleared before the check, so an empty number leaves it blank and an unknown
    // number leaves it blank with a warning.
    block.Number->SetText("");
    for (ui::TEdit* line : block.Lines)
        line->SetText("");
    if (number.empty()) return;
    Variant row;
    if (ValidatorQuery("CMSMS", "01", true, row, plat::VarArrayOf({block.Kind, number}))) {
        const std::vector<Variant> e = ElementsOf(row);
        block.Number->SetText(number);
        for (std::size_t i = 0; i < 3; ++i)
            block.Lines[i]->SetText(i + 1 < e.size() ? plat::VarToStr(e[i + 1]) : std::string());
        return;
    }
    ShowCatalogMessage("W", "000004", {}, {Variant(GetMessageText("R", block.Phrase))});
    if (block.Number->CanFocus()) block.Number->SetFocus();
}

void TfrmBaseRpt::LookupKey(ui::Word key, ui::TControl* control) {
    TfrmBaseOpt::LookupKey(key, control);
    for (const TNumberBlock& block : {NoteBlock(), SignInBlock()})
        // A block the program locked keeps its settings.
        if (control && (control == block.Number || control == block.Button) && block.Button->Enabled())
            LookupNumber(block);
}

void TfrmBaseRpt::LookupNumber(const TNumberBlock& block) {
    Variant answer;
    // Looks up by block kind and takes only the first row: element 0 is the number and elements 2
    // to 4 are the lines, with element 1 skipped.
    FetchLookupData("CMSMS", "01", Variant(""), false, block.Kind, answer);
    if (answer.IsEmptyOrNull()) return;
    const std::vector<Variant> rows = ElementsOf(answer);
    if (rows.empty()) return;
    const std::vector<Variant> row = ElementsOf(rows.front());
    block.Number->SetText(TextAt(row, 0));
    // Updating the entered number stops the following exit from re-checking the value just picked.
    EnteredId = block.Number->Text();
    for (std::size_t i = 0; i < 3; ++i)
        block.Lines[i]->SetText(TextAt(row, i + 2));
}

// ---- schemes ----

void TfrmBaseRpt::CollectSchemeControls() {
    TfrmBaseOpt::CollectSchemeControls();
    // Footer and sign-off settings are part of a scheme although they sit on the system page.
    for (const ui::TGroupBox* group : {grpNote, grpSignIn})
        for (const ui::TControl* control : group->ControlList()) {
            // Edits are saved by their text and check boxes by their checked state, as in
            // "edNoteID.text;"; labels and buttons are skipped.
            if (dynamic_cast<const ui::TCustomEdit*>(control))
                SchemeControls += control->Name() + ".text;";
            else if (dynamic_cast<const TBitCheckBox*>(control) ||
                     dynamic_cast<const ui::TCustomCheckBox*>(control))
                SchemeControls += control->Name() + ".checked;";
        }
}

bool TfrmBaseRpt::ApplyScheme(const std::string& controls, const std::string& values) {
    // The number and lines of a locked block are read-only as the program set them; a scheme (kept
    // before the lock, or before the program's settings changed) would otherwise replace them.
    std::vector<std::pair<ui::TEdit*, std::string>> kept;
    for (const TNumberBlock& block : {NoteBlock(), SignInBlock()}) {
        // Only locked blocks are snapshotted; an unlocked block takes the scheme's values.
        if (block.Button->Enabled()) continue;
        kept.emplace_back(block.Number, block.Number->Text());
        for (ui::TEdit* line : block.Lines)
            kept.emplace_back(line, line->Text());
    }
    // The locked texts are put back after the base class applies the scheme, and the base class's
    // result is returned unchanged.
    const bool applied = TfrmBaseOpt::ApplyScheme(controls, values);
    for (const auto& [edit, text] : kept)
        edit->SetText(text);
    return applied;
}
