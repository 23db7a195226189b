/*
 * Implements a group box that keeps one TVxGroupButton per line of its Items list. A change of
 * Items outside loading, or the end of loading, rebuilds the buttons, captions them, checks the
 * one at ItemIndex and lays them out in columns. A button's click reaches ButtonClick, which
 * records the button's position as ItemIndex. Buttons enter the group's list when constructed and
 * leave it when destroyed, and the group's destructor detaches those that remain.
 */
#include "controls/VxRadioGroup.h"

#include <algorithm>

// ---- TVxGroupButton ----

UI_IMPLEMENT_CLASS(TVxGroupButton)
void TVxGroupButton::DefineClass(ui::TClassBuilder<TVxGroupButton>&) {}

TVxGroupButton::TVxGroupButton(TVxRadioGroup* group) : TVxRadioButton(group), group_(group) {
    group->buttons_.push_back(this);
    // The button stays hidden until ArrangeButtons gives it its bounds.
    SetVisible(false);
    SetEnabled(group->Enabled());
    SetParentShowHint(false);
    OnClick = ui::TNotifyEvent::Of<&TVxRadioGroup::ButtonClick>(group);
    SetParent(group);
}

TVxGroupButton::~TVxGroupButton() {
    // group_ is null once the group's destructor has run, so the freed list is not touched.
    if (group_) std::erase(group_->buttons_, this);
}

void TVxGroupButton::KeyPress(char& key) {
    TVxRadioButton::KeyPress(key);
    // A key that the button's own handling zeroed is not passed on.
    if (group_ && key != 0) group_->KeyPress(key);
}

void TVxGroupButton::KeyDown(ui::Word& key, ui::TShiftState shift) {
    TVxRadioButton::KeyDown(key, shift);
    if (group_ && key != 0) group_->KeyDown(key, shift);
}

// ---- TVxRadioGroup ----

UI_IMPLEMENT_CLASS(TVxRadioGroup)
void TVxRadioGroup::DefineClass(ui::TClassBuilder<TVxRadioGroup>& c) {
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Columns", &Self::Columns, &Self::SetColumns);
    c.Prop("ItemIndex", &Self::ItemIndex, &Self::SetItemIndex);
    c.Prop("Items", &Self::Items, &Self::SetItems);
    c.Message<&Self::CMFontChanged>(ui::CM_FONTCHANGED);
}

TVxRadioGroup::TVxRadioGroup(ui::TComponent* owner) : TCustomGroupBox(owner), items_(new ui::TStringList) {
    controlStyle_.Include(ui::csDoubleClicks).Include(ui::csSetCaption);
    items_->OnChange = ui::TNotifyEvent::Of<&TVxRadioGroup::ItemsChanged>(this);
}

TVxRadioGroup::~TVxRadioGroup() {
    // The buttons go with the group; they no longer tell it.
    for (TVxGroupButton* button : buttons_)
        button->group_ = nullptr;
    delete items_;
}

void TVxRadioGroup::ItemsChanged(ui::TObject*) {
    if (Loading()) return;
    // Example: with 3 items an index of 4 becomes 2; with no items it becomes -1.
    if (itemIndex_ >= items_->Count()) itemIndex_ = items_->Count() - 1;
    UpdateButtons();
}

void TVxRadioGroup::UpdateButtons() {
    while (ButtonCount() < items_->Count())
        new TVxGroupButton(this);
    while (ButtonCount() > items_->Count())
        buttons_.back()->Free();  // its destructor takes it off the list
    for (int i = 0; i < ButtonCount(); ++i)
        buttons_[static_cast<size_t>(i)]->SetCaption(items_->Strings(i));
    if (itemIndex_ >= 0) {
        // While this is set, the click that checking raises reaches ButtonClick and is ignored
        // there. The flag is cleared on an exception too.
        updating_ = true;
        try {
            buttons_[static_cast<size_t>(itemIndex_)]->SetChecked(true);
        } catch (...) {
            updating_ = false;
            throw;
        }
        updating_ = false;
    }
    ArrangeButtons();
    Invalidate();
}

void TVxRadioGroup::ArrangeButtons() {
    if (buttons_.empty() || Loading()) return;
    const int textHeight = ui::TextHeightOf(*Font());
    const int count = ButtonCount();
    // Example: 5 buttons, 2 columns, a 210 by 100 box and a 13-pixel text height give 3 per
    // column, a width of 100, free space of 82, a height of 27 and a top margin of 14. Button 3
    // then sits at 108, 14.
    const int perColumn = (count + columns_ - 1) / columns_;
    const int width = (Width() - 10) / columns_;
    const int free = Height() - textHeight - 5;
    const int height = free / perColumn;
    const int topMargin = (free % perColumn) / 2 + textHeight + 1;
    for (int i = 0; i < count; ++i) {
        TVxGroupButton* button = buttons_[static_cast<size_t>(i)];
        button->SetBounds((i / perColumn) * width + 8, (i % perColumn) * height + topMargin, width, height);
        button->SetVisible(true);
    }
}

void TVxRadioGroup::ButtonClick(ui::TObject* sender) {
    if (updating_) return;
    auto it = std::find(buttons_.begin(), buttons_.end(), sender);
    if (it == buttons_.end()) return;
    itemIndex_ = static_cast<int>(it - buttons_.begin());
    Click();
}

void TVxRadioGroup::SetItemIndex(int index) {
    if (Loading()) {
        itemIndex_ = index;
        return;
    }
    index = std::clamp(index, -1, ButtonCount() - 1);
    if (index == itemIndex_) return;
    // Checking the new button unchecks its siblings and runs its checked click, which ButtonClick
    // turns into the group's Click.
    if (itemIndex_ >= 0) buttons_[static_cast<size_t>(itemIndex_)]->SetChecked(false);
    itemIndex_ = index;
    if (index >= 0) buttons_[static_cast<size_t>(index)]->SetChecked(true);
}

void TVxRadioGroup::SetColumns(int columns) {
    // Keeps the column count between 1 and 16, so ArrangeButtons never divides by zero.
    columns = std::clamp(columns, 1, 16);
    if (columns == columns_) return;
    columns_ = columns;
    ArrangeButtons();
    Invalidate();
}

void TVxRadioGroup::SetEnabled(bool enabled) {
    TCustomGroupBox::SetEnabled(enabled);
    for (TVxGroupButton* button : buttons_)
        button->SetEnabled(enabled);
}

void TVxRadioGroup::Loaded() {
    TCustomGroupBox::Loaded();
    // An index stored unchecked during loading is clamped here, before the buttons are built.
    itemIndex_ = std::clamp(itemIndex_, -1, items_->Count() - 1);
    UpdateButtons();
}

void TVxRadioGroup::Resize() {
    ArrangeButtons();
    TCustomGroupBox::Resize();
}

void TVxRadioGroup::CMFontChanged(ui::TMessage& message) {
    // Inherited handling runs first so the layout uses the new font's text height.
    DispatchInherited(StaticClass(), message);
    ArrangeButtons();
}
