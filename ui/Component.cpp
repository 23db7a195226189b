/*
 * Implements ownership, naming, free notifications and the form-reading hooks of TComponent. An
 * owner keeps two views of its components in step: components_ in insertion order, and nameIndex_,
 * keyed by NameKey, for the named ones; Attach and Detach are the only places that change both.
 * Deleting a component first marks it as destroying. It then tells each free-notification partner,
 * frees its own components last first, and finally leaves its owner, whose Notification passes the
 * removal on to the owner's other components.
 */
#include "ui/Component.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "ui/DfmValue.h"

namespace ui {

using plat::EComponentError;

UI_IMPLEMENT_CLASS(TComponent)
void TComponent::DefineClass(TClassBuilder<TComponent>& c) {
    c.Prop("Name", &Self::Name, &Self::SetName);
    c.Prop("Tag", &Self::Tag, &Self::SetTag);
}

// Needs an ASCII letter or underscore first, then letters, digits or underscores: "_a1" passes,
// "1a" and an empty name fail.
bool IsValidIdent(std::string_view name) {
    auto letter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_'; };
    if (name.empty() || !letter(name[0])) return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [&](char ch) { return letter(ch) || (ch >= '0' && ch <= '9'); });
}

// A class without a factory cannot be created. When AfterConstruction throws, the new component is
// freed before the error goes on, so the caller never receives a half-built object.
TComponent* TClassInfo::CreateInstance(TComponent* owner) const {
    if (!factory_) throw EComponentError("Cannot create an instance of class " + name_);
    TComponent* component = factory_(owner);
    try {
        component->AfterConstruction();
    } catch (...) {
        component->Free();
        throw;
    }
    return component;
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

void TComponent::BeforeDestruction() {
    if (!Destroying()) SetDestroyingState();
}

// Each partner is popped from this list before it hears the news, so the loop ends even when a
// partner's Notification calls RemoveNotifier on this component again.
TComponent::~TComponent() {
    SetDestroyingState();
    // Everyone linked by a free notification hears of the end, and forgets this component.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        other->RemoveNotifier(this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[static_cast<size_t>(index)];
}

// A linear search of the owner's list; a component without an owner gives -1.
int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    const auto& list = owner_->components_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// Unnamed components never enter nameIndex_, so an empty name is answered at once.
TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it = nameIndex_.find(NameKey(name));
    return it == nameIndex_.end() ? nullptr : it->second;
}

// Checks validity before checking for a clash; a clash with this component itself is allowed. The
// old key is erased before the new one is stored, so a rename whose key equals the old one still
// leaves an entry. Without an owner only name_ changes.
void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    if (owner_) {
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this) throw EComponentError("A component named " + name + " already exists");
        if (!name_.empty()) owner_->nameIndex_.erase(NameKey(name_));
        if (!name.empty()) owner_->nameIndex_[NameKey(name)] = this;
    }
    name_ = name;
}

// The clash check comes before any change, so a throw leaves both lists untouched.
void TComponent::Attach(TComponent* component) {
    if (!component->name_.empty()) {
        if (FindComponent(component->name_))
            throw EComponentError("A component named " + component->name_ + " already exists");
        nameIndex_[NameKey(component->name_)] = component;
    }
    components_.push_back(component);
    component->owner_ = this;
}

// Searches from the back; DestroyComponents always detaches the last element, so it is found at
// once. The name entry is erased only while it still maps to this component.
void TComponent::Detach(TComponent* component) {
    auto it = std::find(components_.rbegin(), components_.rend(), component);
    if (it == components_.rend()) return;
    components_.erase(std::next(it).base());
    if (!component->name_.empty()) {
        auto named = nameIndex_.find(NameKey(component->name_));
        if (named != nameIndex_.end() && named->second == component) nameIndex_.erase(named);
    }
    component->owner_ = nullptr;
}

// The clash is checked before the component leaves its old owner, so a failure leaves it where it
// was. The old owner hears opRemove, and this owner hears opInsert only once the component is
// attached.
void TComponent::InsertComponent(TComponent* component) {
    if (component->owner_ == this) return;
    if (!component->name_.empty() && FindComponent(component->name_))
        throw EComponentError("A component named " + component->name_ + " already exists");
    if (component->owner_) component->owner_->RemoveComponent(component);
    Attach(component);
    Notification(component, opInsert);
}

// The announcement comes before Detach, so the component is still listed and hears its own removal
// along with its siblings.
void TComponent::RemoveComponent(TComponent* component) {
    if (component->owner_ != this) return;
    Notification(component, opRemove);
    Detach(component);
}

void TComponent::DestroyComponents() {
    // Last created first; an owner going away tells nobody about each of its components.
    while (!components_.empty()) {
        TComponent* component = components_.back();
        Detach(component);
        component->Free();
    }
}

// Links both ways through recursion: A lists B, then B lists A and calls back into A, which finds
// B already listed and stops. Null and self are ignored.
void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) != freeNotifies_.end()) return;
    freeNotifies_.push_back(component);
    component->FreeNotification(this);
}

// Drops the link on both sides.
void TComponent::RemoveFreeNotification(TComponent* component) {
    RemoveNotifier(component);
    if (component) component->RemoveNotifier(this);
}

void TComponent::RemoveNotifier(TComponent* component) {
    auto it = std::find(freeNotifies_.begin(), freeNotifies_.end(), component);
    if (it != freeNotifies_.end()) freeNotifies_.erase(it);
}

// Only removals matter here. Children are walked from the back with a bounds check, because a
// child's Notification may shrink components_ while the loop is running.
void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation != opRemove) return;
    RemoveNotifier(component);
    // A component going away is announced to every owned component (and theirs), so that none
    // keeps a pointer to it. Nothing is announced while this owner itself goes away.
    if (Destroying()) return;
    for (size_t i = components_.size(); i-- > 0;)
        if (i < components_.size()) components_[i]->Notification(component, operation);
}

// Turning loading off clears only csReading; csLoading stays until Loaded.
void TComponent::SetLoadingState(bool loading) {
    if (loading) {
        state_.Include(csLoading);
        state_.Include(csReading);
    } else {
        state_.Exclude(csReading);
    }
}

void TComponent::Loaded() {
    state_.Exclude(csLoading);
}

// Packs integer Left and Top values into designInfo_ as 16-bit words. Left = 10 and Top = 20 give
// 20 << 16 | 10 = 1310730, and Left = -1 gives a low word of 0xFFFF. Any other name, or a
// non-integer value, goes to the base class.
bool TComponent::ReadCustomProperty(std::string_view name, const TDfmValue& value) {
    const bool left = plat::SameText(name, "Left");
    if ((!left && !plat::SameText(name, "Top")) || value.Kind != TDfmValue::vaInteger)
        return TPersistent::ReadCustomProperty(name, value);
    const auto word = static_cast<std::uint32_t>(static_cast<std::uint16_t>(value.Int));
    auto info = static_cast<std::uint32_t>(designInfo_);
    info = left ? (info & 0xFFFF0000u) | word : (info & 0x0000FFFFu) | (word << 16);
    designInfo_ = static_cast<int>(info);
    return true;
}

}  // namespace ui
