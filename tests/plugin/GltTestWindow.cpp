/*
 * Registers the tests' window's two components. It names the tests' chosen server class on the
 * connection unless that is still the option level's own.
 */
#include "GltTestWindow.h"

#include "ui/SConnect.h"
#include "ui/StdCtrls.h"

UI_IMPLEMENT_CLASS(TfrmGltTest)
void TfrmGltTest::DefineClass(ui::TClassBuilder<TfrmGltTest>& c) {
    c.Component("lbl01", &Self::lbl01);
    c.Component("ed01", &Self::ed01);
}

void TfrmGltTest::ConfigureConnection(ui::TSocketConnection* connection) {
    TfrmBaseOpt::ConfigureConnection(connection);
    if (ServerClass != kOptionLevelClass) connection->SetServerName(ServerClass);
}
