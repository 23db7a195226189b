// The demonstration forms of the tests: TfrmDemo (Demo.dfm) and TfrmDemoChild (DemoChild.dfm), a
// derived form that changes and adds to its ancestor's components. Their handlers note what
// happened in `events`.
#pragma once

#include <string>
#include <vector>

#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

// Each handler only appends a short text to events, so a test can check which handlers ran and in
// what order.
class TfrmDemo : public ui::TForm {
    UI_CLASS(TfrmDemo, ui::TForm)
  public:
    explicit TfrmDemo(ui::TComponent* owner) : ui::TForm(owner) {}

    // Published component fields.
    ui::TPanel* pnlTop = nullptr;
    ui::TPanel* pnlClient = nullptr;
    ui::TPanel* pnlBottom = nullptr;
    ui::TLabel* lblTitle = nullptr;
    ui::TButton* btnA = nullptr;
    ui::TButton* btnB = nullptr;
    ui::TButton* btnC = nullptr;
    ui::TButton* btnOk = nullptr;
    ui::TButton* btnCancel = nullptr;
    ui::TPopupMenu* muDemo = nullptr;

    std::vector<std::string> events;
    // FormClose hands this value back through action, so a test chooses how a close ends by
    // setting it before closing. It starts as caHide.
    ui::TCloseAction closeAction = ui::caHide;

    void FormCreate(ui::TObject*) { events.push_back("create"); }
    void FormShow(ui::TObject*) { events.push_back("show"); }
    void FormClose(ui::TObject*, ui::TCloseAction& action) {
        events.push_back("close");
        action = closeAction;
    }
    void FormKeyDown(ui::TObject*, ui::Word& key, ui::TShiftState) {
        events.push_back("form key " + std::to_string(key));
        // Zeroing F2 consumes it. Other keys pass on unchanged after being logged.
        if (key == ui::VK_F2) key = 0;
    }
    void btnAClick(ui::TObject*) { events.push_back("A clicked"); }
    void btnBEnter(ui::TObject*) { events.push_back("B enter"); }
    void btnBExit(ui::TObject*) { events.push_back("B exit"); }
    void N1Click(ui::TObject*) { events.push_back("N1 chosen"); }
};

// It adds btnD and two handlers that log under "child" texts, so the log tells the child's
// handlers apart from the ancestor's.
class TfrmDemoChild : public TfrmDemo {
    UI_CLASS(TfrmDemoChild, TfrmDemo)
  public:
    explicit TfrmDemoChild(ui::TComponent* owner) : TfrmDemo(owner) {}
    ui::TButton* btnD = nullptr;
    void ChildShow(ui::TObject*) { events.push_back("child show"); }
    void ChildAClick(ui::TObject*) { events.push_back("child A clicked"); }
};
