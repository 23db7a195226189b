/*
 * Registers TfrmDemo and TfrmDemoChild with the class system. Each published component field and
 * handler method is bound to a string name through a member pointer, so a lookup by name reaches
 * that field or handler. The string must match the member's name exactly.
 */
#include "DemoForms.h"

UI_IMPLEMENT_CLASS(TfrmDemo)
void TfrmDemo::DefineClass(ui::TClassBuilder<TfrmDemo>& c) {
    c.Component("pnlTop", &Self::pnlTop);
    c.Component("pnlClient", &Self::pnlClient);
    c.Component("pnlBottom", &Self::pnlBottom);
    c.Component("lblTitle", &Self::lblTitle);
    c.Component("btnA", &Self::btnA);
    c.Component("btnB", &Self::btnB);
    c.Component("btnC", &Self::btnC);
    c.Component("btnOk", &Self::btnOk);
    c.Component("btnCancel", &Self::btnCancel);
    c.Component("muDemo", &Self::muDemo);
    c.Method<&Self::FormCreate>("FormCreate");
    c.Method<&Self::FormShow>("FormShow");
    c.Method<&Self::FormClose>("FormClose");
    c.Method<&Self::FormKeyDown>("FormKeyDown");
    c.Method<&Self::btnAClick>("btnAClick");
    c.Method<&Self::btnBEnter>("btnBEnter");
    c.Method<&Self::btnBExit>("btnBExit");
    c.Method<&Self::N1Click>("N1Click");
}

UI_IMPLEMENT_CLASS(TfrmDemoChild)
void TfrmDemoChild::DefineClass(ui::TClassBuilder<TfrmDemoChild>& c) {
    c.Component("btnD", &Self::btnD);
    c.Method<&Self::ChildShow>("ChildShow");
    c.Method<&Self::ChildAClick>("ChildAClick");
}
