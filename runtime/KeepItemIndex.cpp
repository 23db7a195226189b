/*
 * Records a component's selected index when constructed and gives it back on Restore. Combo boxes
 * and list boxes are read and set through their own ItemIndex methods, and any other component
 * through its published integer ItemIndex by type information. has_ records whether either
 * applies; when it is false Restore does nothing.
 */
#include "runtime/KeepItemIndex.h"

#include "ui/StdCtrls.h"
#include "ui/TypInfo.h"

namespace {

bool PublishesItemIndex(const ui::TComponent* c) {
    const ui::TPropInfo* p = ui::GetPropInfo(c, "ItemIndex");
    return p && p->Kind() == ui::tkInteger && p->Writable();
}

}  // namespace

TKeepItemIndex::TKeepItemIndex(ui::TComponent* component) : component_(component) {
    has_ = component_->Is<ui::TCustomComboBox>() || component_->Is<ui::TCustomListBox>() ||
           PublishesItemIndex(component_);
    if (has_) index_ = Current();
}

std::int64_t TKeepItemIndex::Current() const {
    if (auto* box = dynamic_cast<ui::TCustomComboBox*>(component_)) return box->ItemIndex();
    if (auto* list = dynamic_cast<ui::TCustomListBox*>(component_)) return list->ItemIndex();
    // Reached only for components whose published ItemIndex passed the check in the constructor,
    // since both callers test has_ first.
    return ui::GetOrdProp(component_, "ItemIndex");
}

void TKeepItemIndex::Restore() const {
    if (!has_ || Current() == index_) return;
    // The boxes take an int, while the published property is set with the full 64-bit value.
    const int index = static_cast<int>(index_);
    if (auto* box = dynamic_cast<ui::TCustomComboBox*>(component_))
        box->SetItemIndex(index);
    else if (auto* list = dynamic_cast<ui::TCustomListBox*>(component_))
        list->SetItemIndex(index);
    else
        ui::SetOrdProp(component_, "ItemIndex", index_);
}
