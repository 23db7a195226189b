// The tool bar and its buttons. Buttons lie left to right in the order they were added, each
// ButtonWidth x ButtonHeight (separators 8 wide). A drop-down button shows its DropdownMenu when its
// arrow is clicked; a check button keeps its Down state.
#pragma once

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/ImgList.h"
#include "ui/Menus.h"

namespace ui {

class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
UI_DECLARE_TYPEINFO(TToolButtonStyle);

class TToolButton : public TGraphicControl {
    UI_CLASS(TToolButton, TGraphicControl)
  public:
    explicit TToolButton(TComponent* owner);

    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* menu);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    bool Down() const { return down_; }
    void SetDown(bool down);
    bool Grouped() const { return grouped_; }
    void SetGrouped(bool grouped) { grouped_ = grouped; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow) { allowAllUp_ = allow; }
    bool Indeterminate() const { return indeterminate_; }
    void SetIndeterminate(bool value) { indeterminate_ = value; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    TToolBar* ToolBar() const;
    // The width of the arrow part of a drop-down button.
    static constexpr int kArrowWidth = 12;

    // A check button toggles Down; then OnClick.
    void Click() override;
    // Shows the drop-down menu under the button; false when there is none.
    bool CheckMenuDropdown();

    void SetParent(TWinControl* parent) override;
    void Notification(TComponent* component, TOperation operation) override;

  protected:
    void Paint() override;

  private:
    void WMLButtonDown(TMessage& message);
    void WMLButtonUp(TMessage& message);

    TToolButtonStyle style_ = tbsButton;
    TPopupMenu* dropdownMenu_ = nullptr;
    int imageIndex_ = -1;
    bool down_ = false;
    bool grouped_ = false;
    bool allowAllUp_ = false;
    bool indeterminate_ = false;
    bool wrap_ = false;
    bool arrowPressed_ = false;
};

class TToolBar : public TCustomControl {
    UI_CLASS(TToolBar, TCustomControl)
  public:
    explicit TToolBar(TComponent* owner);

    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int width);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int height);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool show);
    bool List() const { return list_; }
    void SetList(bool list);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TToolButton* Buttons(int index) const;
    // Places the buttons again (after a change of size, style or order).
    void ArrangeButtons();

    void Notification(TComponent* component, TOperation operation) override;

  protected:
    void Paint() override;
    void Resize() override;

  private:
    friend class TToolButton;
    void AddButton(TToolButton* button);
    void RemoveButton(TToolButton* button);

    std::vector<TToolButton*> buttons_;
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    bool flat_ = false;
    bool showCaptions_ = false;
    bool list_ = false;
    bool arranging_ = false;
    TCustomImageList* images_ = nullptr;
};

}  // namespace ui
