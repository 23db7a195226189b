// Runs a host script against the plug-in of a TPluginHost: each step acts on the controller or on
// the plug-in's window as a user or the host would, then the posted messages are delivered, the
// dialogs the step showed are printed (kind, caption, text, the button that answered) and any dialog
// that nothing answered stops the script with an error naming the line. The verbs are listed in
// docs/host.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Variant.h"
#include "suite/host/HostDriver.h"
#include "suite/host/HostScript.h"
#include "suite/host/PluginHost.h"

namespace host {

class TScriptRunner {
  public:
    // extra is element 4 of the host parameter array.
    TScriptRunner(TPluginHost& host, std::ostream& out, plat::Variant extra);
    ~TScriptRunner();
    TScriptRunner(const TScriptRunner&) = delete;
    TScriptRunner& operator=(const TScriptRunner&) = delete;

    // Checks every step (verbs, number of words, keys, numbers) before anything runs; raises
    // EScriptError for the first fault.
    static void Check(const std::vector<TScriptStep>& steps);
    // Checks, then runs the steps in order; raises EScriptError for the first step that fails, and
    // when an answer the script queued was never used.
    void Run(const std::vector<TScriptStep>& steps);

    // The host action array of a Run or RunAction step: [code, [check, [[entries], [values]]]],
    // each entry [name, name] (element 1 is the control's name). words: code [check|apply]
    // [name=value ...]; values are UTF-8 and become program text.
    static plat::Variant HostAction(const std::vector<std::string>& words, int line);

  private:
    struct TVerb;
    static const std::vector<TVerb>& Verbs();
    static const TVerb& VerbOf(const TScriptStep& step);

    void RunStep(const TScriptStep& step);
    void AfterStep(const TScriptStep& step);
    // Prints the dialogs of the log not printed yet; settledOnly leaves out those still open.
    void PrintDialogs(bool settledOnly);
    ui::TCustomForm& Window(const TScriptStep& step);

    void Open(const TScriptStep& step);
    void DoExecute(const TScriptStep& step);
    void Show(const TScriptStep& step);
    void Hide(const TScriptStep& step);
    void Modal(const TScriptStep& step);
    void Close(const TScriptStep& step);
    void Info(const TScriptStep& step);
    void Version(const TScriptStep& step);
    void SetText(const TScriptStep& step);
    void CheckBox(const TScriptStep& step);
    void Choose(const TScriptStep& step);
    void Focus(const TScriptStep& step);
    void Type(const TScriptStep& step);
    void Press(const TScriptStep& step);
    void Click(const TScriptStep& step);
    void Page(const TScriptStep& step);
    void Menu(const TScriptStep& step);
    void Answer(const TScriptStep& step);
    void DoRun(const TScriptStep& step);
    void DoRunAction(const TScriptStep& step);
    void Print(const TScriptStep& step);
    void Screenshot(const TScriptStep& step);
    void Expect(const TScriptStep& step);

    void ExpectDialog(const TScriptStep& step, const std::string& what, const std::string& pattern,
                      bool wildcards);
    std::string CataloguePattern(const TScriptStep& step, const std::string& id);
    // The code page of the login database's texts, as the database states it (asked of the work
    // center once).
    unsigned LoginDatabaseCodePage();

    TPluginHost& host_;
    std::ostream& out_;
    plat::Variant extra_;
    THostDriver driver_;
    std::int64_t lastReturn_ = 0;
    bool hasReturn_ = false;
    std::size_t printedDialogs_;          // dialogs of the log printed so far
    std::size_t checkedDialogs_;          // dialogs an expectation has passed over
    unsigned loginDatabaseCodePage_ = 0;  // 0: not asked yet
    std::size_t checkedNotifications_ = 0;
};

// Whether text matches a catalogue format whose "%s" (any conversion) stands for any text and
// "%%" for a percent sign.
bool MatchesFormat(const std::string& text, const std::string& format);

}  // namespace host
