// A condition window of the tests derived from the most derived window level built so far
// (TfrmBaseOpt, which names the application server's class, so that it connects), with one
// condition of its own on the first page; the tests can make it name no server class, or one
// without a server. Its name "frmGltTest" passes the name check against the program ID "GLTB07".
#pragma once

#include <string>

#include "options/BaseOpt.h"

namespace ui {
class TEdit;
}

class TfrmGltTest : public TfrmBaseOpt {
    UI_CLASS(TfrmGltTest, TfrmBaseOpt)
  public:
    explicit TfrmGltTest(ui::TComponent* owner) : TfrmBaseOpt(owner) {}

    ui::TLabel* lbl01 = nullptr;
    ui::TEdit* ed01 = nullptr;

    void ConfigureConnection(ui::TSocketConnection* connection) override;
    // The server class the window names; the option level's own when empty-handed tests leave it.
    static inline const char* const kOptionLevelClass = "DavaviVadovizI.dmReportCounter";
    static inline std::string ServerClass = kOptionLevelClass;
};
