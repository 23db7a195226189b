// TfrmBaseRpt: the report level of the condition window, between the option window TfrmBaseOpt and
// the concrete report windows (TfrmGltb07). It adds *how* the report is produced -- report file,
// web-viewable page, direct print --, the date type printed, the footer and sign-off blocks with
// their catalogue checks and lookups, and it carries these settings in the job request: as
// environment entries 13 and 14 and as the framework's condition rows before the print date.
//
// The operations live in files by concern:
//   BaseRpt.cpp      class, layout components, creation, showing, initialisation, the system
//                    page's layout, the output boxes, footer and sign-off numbers and lookups,
//                    environment entries 13 and 14, the framework's condition rows, the scheme
//                    controls of the footer and sign-off blocks
//   BaseRptRun.cpp   the query and design buttons, the periodic toggle's effect on them, the
//                    host actions 3 and 4, registration of the request, the report's opening
//   BaseRptWeb.cpp   the web report button: the report address, its probe and the browser
#pragma once

#include <string>

#include "options/BaseOpt.h"

namespace ui {
class TComboBox;
class TEdit;
class TGroupBox;
class TSpeedButton;
}  // namespace ui
class TBitCheckBox;
class TF2Button;

class TfrmBaseRpt : public TfrmBaseOpt {
    UI_CLASS(TfrmBaseRpt, TfrmBaseOpt)
  public:
    explicit TfrmBaseRpt(ui::TComponent* owner);
    ~TfrmBaseRpt() override;

    // ---- components of the stored layout (BaseRpt.dfm) ----
    // System-options page: date type, output, footer, sign-off.
    ui::TLabel* lblDateType = nullptr;
    ui::TComboBox* cboDateType = nullptr;
    ui::TGroupBox* grpGenType = nullptr;
    TBitCheckBox* chkView = nullptr;
    TBitCheckBox* chkHTML = nullptr;
    TBitCheckBox* chkDirectPrint = nullptr;
    ui::TGroupBox* grpNote = nullptr;
    ui::TLabel* lblNoteID = nullptr;
    ui::TEdit* edNoteID = nullptr;
    TF2Button* btnNote = nullptr;
    ui::TLabel* lblNote1 = nullptr;
    ui::TEdit* edNote1 = nullptr;
    ui::TLabel* lblNote2 = nullptr;
    ui::TEdit* edNote2 = nullptr;
    ui::TLabel* lblNote3 = nullptr;
    ui::TEdit* edNote3 = nullptr;
    TBitCheckBox* chkNoteEPPrint = nullptr;
    ui::TGroupBox* grpSignIn = nullptr;
    ui::TLabel* lblSignInID = nullptr;
    ui::TEdit* edSignInID = nullptr;
    TF2Button* btnSignIn = nullptr;
    ui::TLabel* lblSignIn1 = nullptr;
    ui::TEdit* edSignIn1 = nullptr;
    ui::TLabel* lblSignIn2 = nullptr;
    ui::TEdit* edSignIn2 = nullptr;
    ui::TLabel* lblSignIn3 = nullptr;
    ui::TEdit* edSignIn3 = nullptr;
    TBitCheckBox* chkSignInEPPrint = nullptr;
    // Traditional edition only (created with the window, null in the other editions): print the
    // report conditions, print the report maker, keep the window after processing.
    TBitCheckBox* chkPrintOption = nullptr;
    TBitCheckBox* chkPrintUser = nullptr;
    TBitCheckBox* chkKeepFrame = nullptr;
    // Button bar.
    ui::TBitBtn* btnQuery = nullptr;
    ui::TBitBtn* btnDesign = nullptr;
    ui::TBitBtn* btnWebDesign = nullptr;

    // ---- handlers of the stored layout ----
    // Showing: lookup buttons bound, the web report button after the system parameter (BaseRpt.cpp).
    void FormShow(ui::TObject* sender);
    // The three output boxes share one handler (BaseRpt.cpp).
    void chkViewClick(ui::TObject* sender);
    // Footer and sign-off numbers (BaseRpt.cpp).
    void edNoteIDEnter(ui::TObject* sender);
    void edNoteIDExit(ui::TObject* sender);
    void edSignInIDExit(ui::TObject* sender);
    // Direct query, report design, the periodic toggle and the host actions (BaseRptRun.cpp).
    void btnQueryClick(ui::TObject* sender);
    void btnDesignClick(ui::TObject* sender);
    // Takes the place of TfrmBaseOpt's handler: the periodic toggle, then the generation buttons.
    void btnPeriodClick(ui::TObject* sender);
    // The web report (BaseRptWeb.cpp).
    void btnWebDesignClick(ui::TObject* sender);
    // The inherited confirmation; in the Traditional edition the window closes after a submission
    // unless chkKeepFrame is checked and the window is visible.
    void btnOkClick(ui::TObject* sender);

    // ---- the framework's operations overridden ----
    // 14 environment entries, 4 framework rows, program kind "R", output flags 1, the system date
    // kind in the date-type box, line lengths, the window 80 pixels wider.
    void SetupProgram() override;
    // Footer and sign-off defaults from the program's settings row, the date types of the system,
    // the generation buttons after the server's address and the program's lock.
    bool Initialize(const plat::Variant& params) override;
    // The system page: date type, output and the two blocks beside the inherited controls.
    void LayoutSystemPage() override;
    // Entry 13 the output flags, entry 14 the extension name.
    bool FillEnvironment(plat::Variant& env, int count) override;
    // The sign-off, footer and date-type rows before the print date.
    bool FillConditionCaptions(plat::Variant& captions, int n) override;
    bool FillConditionValues(plat::Variant& values, int n) override;
    // F2 in a footer or sign-off number: the catalogue's list.
    void LookupKey(ui::Word key, ui::TControl* control) override;
    // Host action 3 presses the design button, 4 the query button; any action then closes the
    // window (BaseRptRun.cpp).
    void RunHostAction(int code) override;
    // After the inherited list, the footer and sign-off controls.
    void CollectSchemeControls() override;
    // A scheme's values; a block the program locked keeps the program's settings.
    bool ApplyScheme(const std::string& controls, const std::string& values) override;

    void AfterConstruction() override;

    // ---- window state ----
    // Bit set of the output: 1 report file, 2 web-viewable, 4 direct print.
    int OutputFlags = 1;
    // The report's extension name: upper case, trimmed, at most 10 characters.
    const std::string& ExtName() const { return extName_; }
    void SetExtName(const std::string& name);
    // The text a footer or sign-off number held when it received the focus.
    std::string EnteredId;

  protected:
    // A footer ("1") or sign-off ("2") block: its number, its three lines, its lookup button, the
    // catalogue kind and the phrase that names the number in messages.
    struct TNumberBlock {
        ui::TEdit* Number;
        ui::TEdit* Lines[3];
        TF2Button* Button;
        const char* Kind;
        const char* Phrase;
    };
    TNumberBlock NoteBlock() const;
    TNumberBlock SignInBlock() const;
    // Checks a number on leaving its edit against the catalogue.
    void CheckNumber(const TNumberBlock& block);
    // Fills a block from the first row the catalogue's lookup answers.
    void LookupNumber(const TNumberBlock& block);
    // The footer and sign-off defaults of the program's settings row; raises when the row cannot be
    // distributed.
    bool LoadBlockDefaults();

  private:
    std::string extName_;

    // The Traditional edition's system-page additions: the three check boxes (its footer block's
    // captions "註記" are those of its own form definition).
    void CreateTraditionalOptions();
    // chkPrintOption and chkPrintUser from the program's settings row, chkKeepFrame from the
    // program's catalogue row.
    void LoadTraditionalOptions(const std::vector<plat::Variant>& settings);

    // ---- producing and opening the report (BaseRptRun.cpp, BaseRptWeb.cpp) ----
    // One operation of a generation button: the window kept alive and the button disabled while
    // it runs; the button is enabled again at its end, whatever the end. (Building the request
    // empties the shown texts, so they are those of this operation.)
    class TGenerationStep {
      public:
        TGenerationStep(TfrmBaseRpt& window, ui::TControl* button);
        ~TGenerationStep();
        TGenerationStep(const TGenerationStep&) = delete;
        TGenerationStep& operator=(const TGenerationStep&) = delete;

      private:
        TBusy busy_;
        ui::TControl* button_;
    };
    // The window's language text of class TfrmBaseRpt.
    std::string ReportLangText(const std::string& key, const std::string& defaultText) const;
    // The shown texts converted for the screen.
    std::string ScreenShownTexts() const;
    // The error box of a failed production: "sFailedReason", a line break and the shown texts.
    void ShowFailedReason(const std::string& defaultText);
    // Registers the job request with the application server (Request1); the job ID or "ERROR".
    std::string RegisterRequest();
    // Runs the program server package in process for the job; false when the run failed.
    bool RunReport(const std::string& jobID);
    // Records the end of a registered job's run with the server (UpdateStatus1: finished, or with
    // the shown texts); a failure of the call is ignored.
    void UpdateJobStatus(const std::string& jobID);
    // The design and web buttons' production: registration, the run with the given program kind,
    // the job's status; false when the operation ends there (its messages shown).
    bool RegisterAndRun(const std::string& runProgramKind, std::string& jobID);
    // Whether the program's row ("ADMMB") locks the direct query.
    bool DirectQueryLocked();
    // Enables the direct query and design buttons where they may run (allowed: not a recurring job).
    void EnableLocalRunButtons(bool allowed);
    // The web report site's address from the catalogue ("CMSMA"); false when it cannot be read.
    bool WebReportSite(std::string& site);
    // Tries the address with an HTTP request; false (the reason recorded) when it does not answer.
    bool ProbeWebReport(const std::string& address);
    // Shows the address in a browser window, else through the shell; false when neither could.
    bool OpenWebReport(const std::string& address);
};
