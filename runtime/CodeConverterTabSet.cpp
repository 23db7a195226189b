// The tab-set pass of DoTranslate: the tabs' text converted as a whole, the selected tab kept.
#include "runtime/CodeConverter.h"
#include "runtime/CodeConverterPasses.h"
#include "ui/Tabs.h"

bool IsTabSet(const ui::TComponent* c) {
    return c->Is<ui::TTabSet>();
}

void ConvertTabSet(const TCodeConverter& conv, ui::TComponent* c, TCodePageChangeType type) {
    auto* tabs = static_cast<ui::TTabSet*>(c);
    const int index = tabs->TabIndex();
    ConvertStrings(conv, tabs->Tabs(), type);
    if (tabs->TabIndex() != index && index < tabs->Tabs()->Count()) tabs->SetTabIndex(index);
}
