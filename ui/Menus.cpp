/*
 * Menu items form a tree through parent_ and items_, and each TMenu owns a root item, marked by
 * menu_, that holds its top-level items. Shortcuts are ints with the key in the low byte and
 * Shift, Ctrl and Alt as bits above it, converted here to and from keys and text. IsMenuKey asks
 * menus in turn; IsShortCut searches one menu's tree and clicks the first enabled, visible match.
 */
#include "ui/Menus.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "ui/Forms.h"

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

// Children come off the back and have parent_ cleared before Free, so their own destructors skip
// calling Remove on this item while its list is emptied.
TMenuItem::~TMenuItem() {
    while (!items_.empty()) {
        TMenuItem* child = items_.back();
        items_.pop_back();
        child->parent_ = nullptr;
        child->Free();
    }
    if (parent_) parent_->Remove(this);
}

// Only checking a radio item that has a parent clears its siblings; unchecking touches nothing
// else. Siblings are cleared through checked_ directly, so no further SetChecked runs.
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

// index may equal Count, which appends. An item still in a menu raises instead of moving;
// SetParentComponent removes it first.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item->parent_) throw plat::EInvalidOperation("Menu item " + item->Name() + " is already in a menu");
    if (index < 0 || index > Count()) throw plat::EListError("Menu index out of range");
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
}

// An item not in the list is ignored; the item is detached, not freed.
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

// Only a menu's root item has menu_ set, so a tree not under a menu gives nullptr.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* item = this;
    while (item->parent_)
        item = item->parent_;
    return item->menu_;
}

// Depth-first: each sub-item's name is tested before its own sub-items; this item's name is never
// tested.
TMenuItem* TMenuItem::Find(std::string_view name) const {
    for (TMenuItem* item : items_) {
        if (plat::SameText(item->Name(), name)) return item;
        if (TMenuItem* found = item->Find(name)) return found;
    }
    return nullptr;
}

// Only this item's enabled flag is checked, not its visibility or its parents'.
void TMenuItem::Click() {
    if (enabled_) OnClick(this);
}

// A top-level item reports the menu, not the root item, as its parent.
TComponent* TMenuItem::GetParentComponent() const {
    if (parent_ && parent_->menu_) return parent_->menu_;
    return parent_;
}

// A parent that is neither a menu nor an item leaves the item detached.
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

// wanted is 0 when key has bits in its high byte and equals key when no modifier is held; then
// only F1 to F12, Delete and Insert are looked up, so a plain 'A' returns false while Ctrl+A goes
// on.
bool TMenu::IsShortCut(Word key, TShiftState shift) {
    const TShortCut wanted = ShortCut(key, shift);
    if (wanted == 0 || wanted == key) {
        // A plain key is a shortcut only for function and editing keys (letters are typed).
        if (!(key >= VK_F1 && key <= VK_F12) && key != VK_DELETE && key != VK_INSERT) return false;
    }
    // Sub-items are pushed reversed so they pop in menu order; a disabled or hidden item is
    // skipped before its sub-items are pushed, so its whole branch is out.
    std::vector<TMenuItem*> stack(items_->items_.rbegin(), items_->items_.rend());
    while (!stack.empty()) {
        TMenuItem* item = stack.back();
        stack.pop_back();
        if (!item->Enabled() || !item->Visible()) continue;
        if (item->ShortCut() == wanted) {
            item->Click();
            return true;
        }
        stack.insert(stack.end(), item->items_.rbegin(), item->items_.rend());
    }
    return false;
}

// ---- shortcuts ----

namespace {
const std::vector<std::pair<Word, const char*>>& KeyNames() {
    static const std::vector<std::pair<Word, const char*>> names = {
        {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},    {VK_ESCAPE, "Esc"}, {VK_RETURN, "Enter"},
        {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},  {VK_END, "End"},
        {VK_HOME, "Home"},   {VK_LEFT, "Left"},  {VK_UP, "Up"},      {VK_RIGHT, "Right"},
        {VK_DOWN, "Down"},   {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
    };
    return names;
}

// Letters and digits name themselves, VK_F1 + 4 gives "F5", and a key not in the table gives an
// empty name.
std::string KeyName(Word key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F1 + 11) return "F" + std::to_string(key - VK_F1 + 1);
    for (const auto& [k, name] : KeyNames())
        if (k == key) return name;
    return std::string();
}
}  // namespace

TShortCut ShortCut(Word key, TShiftState shift) {
    // The high byte holds the modifier bits, so a key using it cannot be encoded. Example:
    // Ctrl+'S' is 0x53 | 0x4000 = 0x4053.
    if (key & 0xFF00) return 0;
    TShortCut result = key;
    if (shift.Contains(ssShift)) result |= scShift;
    if (shift.Contains(ssCtrl)) result |= scCtrl;
    if (shift.Contains(ssAlt)) result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift) {
    key = static_cast<Word>(shortCut & 0xFF);
    shift = {};
    if (shortCut & scShift) shift.Include(ssShift);
    if (shortCut & scCtrl) shift.Include(ssCtrl);
    if (shortCut & scAlt) shift.Include(ssAlt);
}

// Modifiers come in the fixed order Shift, Ctrl, Alt: 0x6053 reads "Shift+Ctrl+S".
std::string ShortCutToText(TShortCut shortCut) {
    const std::string name = KeyName(static_cast<Word>(shortCut & 0xFF));
    if (name.empty()) return std::string();
    std::string text;
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    return text + name;
}

// Prefixes may come in any order; the rest is compared with the name of each key from 1 to 255, so
// "Alt+F4" gives VK_F4 | scAlt and an unknown or missing key name gives 0.
TShortCut TextToShortCut(std::string_view text) {
    TShortCut modifiers = 0;
    for (;;) {
        if (plat::StartsText("Shift+", text)) {
            modifiers |= scShift;
            text.remove_prefix(6);
        } else if (plat::StartsText("Ctrl+", text)) {
            modifiers |= scCtrl;
            text.remove_prefix(5);
        } else if (plat::StartsText("Alt+", text)) {
            modifiers |= scAlt;
            text.remove_prefix(4);
        } else {
            break;
        }
    }
    for (int key = 1; key < 0x100; ++key)
        if (const std::string name = KeyName(static_cast<Word>(key));
            !name.empty() && plat::SameText(name, text))
            return key | modifiers;
    return 0;
}

// The nearest control's pop-up menu is asked first; the first menu that handles the key ends the
// search.
bool IsMenuKey(TWinControl* control, Word key, TShiftState shift) {
    for (TControl* c = control; c; c = c->Parent())
        if (TPopupMenu* menu = c->PopupMenu(); menu && menu->IsShortCut(key, shift)) return true;
    TCustomForm* form = GetParentForm(control);
    return form && form->Menu() && form->Menu()->IsShortCut(key, shift);
}

// ---- driver verb ----

void ChooseMenuItem(const TCustomForm& form, std::string_view name) {
    // When the name gives no menu item, EComponentError is raised; the walk up the parents
    // includes the menu's root item.
    auto* item = dynamic_cast<TMenuItem*>(FindFormComponent(form, name));
    if (!item) throw plat::EComponentError(std::string(name) + " is not a menu item");
    for (const TMenuItem* i = item; i; i = i->Parent())
        if (!i->Enabled() || !i->Visible())
            throw plat::EInvalidOperation("Cannot choose " + item->Name() + ": it is hidden or disabled");
    item->Click();
}

}  // namespace ui
