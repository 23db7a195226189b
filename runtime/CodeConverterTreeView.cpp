// The tree-view pass of DoTranslate (deep conversions only): every node's text.
#include "runtime/CodeConverter.h"
#include "runtime/CodeConverterPasses.h"
#include "ui/TreeView.h"

bool IsTreeView(const ui::TComponent* c) {
    return c->Is<ui::TCustomTreeView>();
}

void ConvertTreeView(const TCodeConverter& conv, ui::TComponent* c, TCodePageChangeType type) {
    ui::TTreeNodes* nodes = static_cast<ui::TCustomTreeView*>(c)->Items();
    for (int i = 0; i < nodes->Count(); ++i) {
        ui::TTreeNode* node = nodes->Item(i);
        node->SetText(conv.ConvertText(node->Text(), type));
    }
}
