// A condition window of the tests derived from TfrmBaseGene: it names the application server's
// class, as the option level does, so that it connects, and adds two conditions of its own on the
// first page. Its name "frmGltTest" passes the name check against the program ID "GLTB07".
#pragma once

#include <string>

#include "condition/BaseGene.h"

namespace ui {
class TEdit;
}

class TfrmGltTest : public TfrmBaseGene {
    UI_CLASS(TfrmGltTest, TfrmBaseGene)
  public:
    explicit TfrmGltTest(ui::TComponent* owner) : TfrmBaseGene(owner) {}

    ui::TLabel* lbl01 = nullptr;
    ui::TEdit* ed01 = nullptr;

    void ConfigureConnection(ui::TSocketConnection* connection) override;
    // The server class ConfigureConnection names (the tests name none, or one without a server).
    static inline std::string ServerClass = "DavaviVadovizI.dmReportCounter";
};
