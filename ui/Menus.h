// Menus: items with captions, check marks and click events, grouped under a main menu or a
// pop-up menu. Headless, a pop-up menu records that it popped up; the UI driver chooses items.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/Classes.h"
#include "ui/Controls.h"
#include "ui/Types.h"

namespace ui {

class TMenu;
class TWinControl;

// Shortcuts: a virtual key with Shift (0x2000), Ctrl (0x4000) and Alt (0x8000), as menu items keep them.
using TShortCut = int;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
TShortCut ShortCut(Word key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift);
// "Ctrl+Del", "Alt+F4", "Shift+A"; empty for 0.
std::string ShortCutToText(TShortCut shortCut);
// The shortcut of such a text; 0 when it names none.
TShortCut TextToShortCut(std::string_view text);
// A key the user pressed on control as a menu shortcut: the pop-up menus of the control and its
// parents first, then the main menu of its form. Clicks the enabled, visible item and returns true.
bool IsMenuKey(TWinControl* control, Word key, TShiftState shift);

class TMenuItem : public TComponent {
    UI_CLASS(TMenuItem, TComponent)
  public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Default() const { return default_; }
    void SetDefault(bool d) { default_ = d; }
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool r) { radioItem_ = r; }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i) { imageIndex_ = i; }
    int ShortCut() const { return shortCut_; }
    void SetShortCut(int s) { shortCut_ = s; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }

    // The sub-items.
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return parent_; }
    // The menu the item belongs to (through its parents).
    TMenu* GetParentMenu() const;
    // The sub-item (at any depth) of this name, or nullptr.
    TMenuItem* Find(std::string_view name) const;

    // Fires OnClick when enabled.
    virtual void Click();
    TNotifyEvent OnClick;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

  private:
    friend class TMenu;
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool default_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    int imageIndex_ = -1;
    int shortCut_ = 0;
    std::string hint_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;  // for the root item of a menu
};

class TMenu : public TComponent {
    UI_CLASS(TMenu, TComponent)
  public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    // The root item holding the menu's items.
    TMenuItem* Items() const { return items_; }
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool ownerDraw) { ownerDraw_ = ownerDraw; }
    // Clicks the item with this shortcut when it and its parents are enabled and visible.
    bool IsShortCut(Word key, TShiftState shift);

  private:
    TMenuItem* items_;
    bool ownerDraw_ = false;
};

class TMainMenu : public TMenu {
    UI_CLASS(TMainMenu, TMenu)
  public:
    explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
};

class TPopupMenu : public TMenu {
    UI_CLASS(TPopupMenu, TMenu)
  public:
    explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool a) { autoPopup_ = a; }
    // Fires OnPopup and notes where and for whom the menu popped up.
    virtual void Popup(int x, int y);
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* c) { popupComponent_ = c; }
    TPoint PopupPoint() const { return popupPoint_; }
    int PopupCount() const { return popupCount_; }
    TNotifyEvent OnPopup;

  private:
    bool autoPopup_ = true;
    TComponent* popupComponent_ = nullptr;
    TPoint popupPoint_;
    int popupCount_ = 0;
};

// The driver verb of menus: chooses the menu item named so on the form; raises EInvalidOperation
// when it (or a menu above it) is hidden or disabled.
void ChooseMenuItem(const TCustomForm& form, std::string_view name);

}  // namespace ui
