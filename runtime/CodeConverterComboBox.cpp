// The combo-box pass of DoTranslate: a combo box with a list draws its items itself once they are in
// another code page, and always shows an item.
#include "runtime/CodeConverter.h"
#include "runtime/CodeConverterPasses.h"
#include "ui/StdCtrls.h"

bool IsComboBox(const ui::TComponent* c) {
    return c->Is<ui::TCustomComboBox>();
}

void ConvertComboBox(const TCodeConverter&, ui::TComponent* c, TCodePageChangeType) {
    auto* box = static_cast<ui::TCustomComboBox*>(c);
    if (box->Style() == ui::csSimple) return;
    const int index = box->ItemIndex();
    box->SetStyle(ui::csOwnerDrawFixed);
    if (box->ItemIndex() != index) box->SetItemIndex(index);
    if (box->ItemIndex() < 0 && box->Items()->Count() > 0) box->SetItemIndex(0);
}
