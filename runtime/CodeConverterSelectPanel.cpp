// The selection-panel pass of DoTranslate: its word lists and hints, and the texts of its list view.
#include "controls/SelectPnl.h"
#include "runtime/CodeConverter.h"
#include "runtime/CodeConverterPasses.h"

bool IsSelectPanel(const ui::TComponent* c) {
    return c->Is<TSelectPanel>();
}

void ConvertSelectPanel(const TCodeConverter& conv, ui::TComponent* c, TCodePageChangeType type) {
    auto* panel = static_cast<TSelectPanel*>(c);
    ConvertStrings(conv, panel->ChildHints(), type);
    ConvertStrings(conv, panel->BeginWords(), type);
    ConvertStrings(conv, panel->FinalWords(), type);
    panel->SetHintWord(conv.ConvertText(panel->HintWord(), type));
    ConvertListViewTexts(conv, panel->ListView(), type);
}
