// TVxRadioGroup: a group box holding one TVxRadioButton (TVxGroupButton) per item, arranged in
// columns. ItemIndex is the checked button (-1: none). The buttons are the group's own and are not
// written to form definitions.
#pragma once

#include <vector>

#include "controls/VxRadioButton.h"
#include "ui/StringList.h"

class TVxRadioGroup;

class TVxGroupButton : public TVxRadioButton {
    UI_CLASS(TVxGroupButton, TVxRadioButton)
  public:
    // Created by the group: hidden, enabled as the group is, its click going to the group.
    explicit TVxGroupButton(TVxRadioGroup* group);
    explicit TVxGroupButton(ui::TComponent* owner) : TVxRadioButton(owner) {}
    ~TVxGroupButton() override;

    void KeyPress(char& key) override;
    void KeyDown(ui::Word& key, ui::TShiftState shift) override;

  private:
    friend class TVxRadioGroup;
    TVxRadioGroup* group_ = nullptr;
};

class TVxRadioGroup : public ui::TCustomGroupBox {
    UI_CLASS(TVxRadioGroup, ui::TCustomGroupBox)
  public:
    explicit TVxRadioGroup(ui::TComponent* owner);
    ~TVxRadioGroup() override;

    ui::TStrings* Items() const { return items_; }
    void SetItems(ui::TStrings* items) { items_->Assign(items); }
    int ItemIndex() const { return itemIndex_; }
    // Kept within -1 .. buttons - 1; checks the chosen button (which runs the group's click).
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    // 1 to 16.
    void SetColumns(int columns);
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TVxGroupButton* Buttons(int index) const { return buttons_.at(static_cast<size_t>(index)); }

    void SetEnabled(bool enabled) override;
    void Loaded() override;

  protected:
    void Resize() override;

  private:
    friend class TVxGroupButton;
    void ItemsChanged(ui::TObject*);
    void ButtonClick(ui::TObject* sender);
    void UpdateButtons();
    void ArrangeButtons();
    void CMFontChanged(ui::TMessage& message);

    ui::TStringList* items_;
    std::vector<TVxGroupButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool updating_ = false;
};
