#include "ui/Menus.h"

#include <algorithm>

#include "platform/SysUtils.h"

namespace ui {

UI_IMPLEMENT_CLASS(TMenuItem)
void TMenuItem::DefineClass(TClassBuilder<TMenuItem>& c) {
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Checked", &Self::Checked, &Self::SetChecked);
    c.Prop("Default", &Self::Default, &Self::SetDefault);
    c.Prop("Enabled", &Self::Enabled, &Self::SetEnabled);
    c.Prop("GroupIndex", &Self::GroupIndex, &Self::SetGroupIndex);
    c.Prop("Hint", &Self::Hint, &Self::SetHint);
    c.Prop("ImageIndex", &Self::ImageIndex, &Self::SetImageIndex);
    c.Prop("RadioItem", &Self::RadioItem, &Self::SetRadioItem);
    c.Prop("ShortCut", &Self::ShortCut, &Self::SetShortCut);
    c.Prop("Visible", &Self::Visible, &Self::SetVisible);
    c.Prop("OnClick", &Self::OnClick);
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
    while (!items_.empty()) {
        TMenuItem* child = items_.back();
        items_.pop_back();
        child->parent_ = nullptr;
        child->Free();
    }
    if (parent_) parent_->Remove(this);
}

void TMenuItem::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    // A checked radio item unchecks the other radio items of its group.
    if (checked && radioItem_ && parent_)
        for (TMenuItem* sibling : parent_->items_)
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_)
                sibling->checked_ = false;
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item->parent_) throw plat::EInvalidOperation("Menu item " + item->Name() + " is already in a menu");
    if (index < 0 || index > Count()) throw plat::EListError("Menu index out of range");
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* item = this;
    while (item->parent_)
        item = item->parent_;
    return item->menu_;
}

TMenuItem* TMenuItem::Find(std::string_view name) const {
    for (TMenuItem* item : items_) {
        if (plat::SameText(item->Name(), name)) return item;
        if (TMenuItem* found = item->Find(name)) return found;
    }
    return nullptr;
}

void TMenuItem::Click() {
    if (enabled_) OnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
    if (parent_ && parent_->menu_) return parent_->menu_;
    return parent_;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    if (parent_) parent_->Remove(this);
    if (auto* menu = dynamic_cast<TMenu*>(parent))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parent))
        item->Add(this);
}

UI_IMPLEMENT_CLASS(TMenu)
void TMenu::DefineClass(TClassBuilder<TMenu>& c) {
    c.Prop("OwnerDraw", &Self::OwnerDraw, &Self::SetOwnerDraw);
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this)) {
    items_->menu_ = this;
}

TMenu::~TMenu() = default;  // the root item is owned, and freed, as a component of the menu

UI_IMPLEMENT_CLASS(TMainMenu)
void TMainMenu::DefineClass(TClassBuilder<TMainMenu>&) {}

UI_IMPLEMENT_CLASS(TPopupMenu)
void TPopupMenu::DefineClass(TClassBuilder<TPopupMenu>& c) {
    c.Prop("AutoPopup", &Self::AutoPopup, &Self::SetAutoPopup);
    c.Prop("OnPopup", &Self::OnPopup);
}

void TPopupMenu::Popup(int x, int y) {
    popupPoint_ = {x, y};
    ++popupCount_;
    OnPopup(this);
}

}  // namespace ui
