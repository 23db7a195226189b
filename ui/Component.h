// TComponent: named objects with an owner. The owner keeps its components in creation order and
// deletes them, last first, when it is deleted; a component deleted on its own leaves its owner's
// list and tells the components that asked for a free notification.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ui/Persistent.h"

namespace ui {

enum TComponentStateElem {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating
};
using TComponentState = TSet<TComponentStateElem>;
enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
    UI_CLASS(TComponent, TPersistent)
  public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    void BeforeDestruction() override;

    const std::string& Name() const { return name_; }
    // Raises EComponentError for a name that is no identifier or that another component of the same
    // owner already has (without regard to case).
    virtual void SetName(const std::string& name);
    TComponent* Owner() const { return owner_; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    TComponentState ComponentState() const { return state_; }
    bool Loading() const { return state_.Contains(csLoading); }
    bool Destroying() const { return state_.Contains(csDestroying); }

    // The owned components in creation order.
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;
    const std::vector<TComponent*>& ComponentList() const { return components_; }
    int ComponentIndex() const;
    // The owned component of this name (without regard to case), or nullptr.
    TComponent* FindComponent(std::string_view name) const;

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void DestroyComponents();

    // Asks to be told (Notification opRemove) when component is deleted.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // The parent a component takes in a form definition (a control's parent, a menu item's menu).
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent*) {}

    // Form reading: the reader marks the components it reads as loading and calls Loaded on each
    // once everything is read.
    void SetLoadingState(bool loading);
    virtual void Loaded();

    std::string GetNamePath() const override { return name_.empty() ? ClassName() : name_; }

    // Where a component without a window sits in the designer (the platform's DesignInfo: Left in
    // the low word, Top in the high word); form definitions store it as Left and Top.
    int DesignInfo() const { return designInfo_; }
    bool ReadCustomProperty(std::string_view name, const TDfmValue& value) override;

    // Notification of components inserted into or removed from this owner, and of free
    // notifications.
    virtual void Notification(TComponent* component, TOperation operation);

  protected:
    void SetDestroyingState() { state_.Include(csDestroying); }

  private:
    void Attach(TComponent* component);
    void Detach(TComponent* component);
    void RemoveNotifier(TComponent* component);

    std::string name_;
    TComponent* owner_ = nullptr;
    int tag_ = 0;
    int designInfo_ = 0;
    TComponentState state_;
    std::vector<TComponent*> components_;
    std::unordered_map<std::string, TComponent*> nameIndex_;
    std::vector<TComponent*> freeNotifies_;
};

// Creates a component and completes its construction (AfterConstruction: a form reads its form
// definition and fires OnCreate there). If that fails the component is freed and the error goes on.
// Further arguments go to the constructor (what a window must hold before its OnCreate runs).
template <class T, class... Args>
T* Create(TComponent* owner, Args&&... args) {
    T* component = new T(owner, std::forward<Args>(args)...);
    try {
        component->AfterConstruction();
    } catch (...) {
        component->Free();
        throw;
    }
    return component;
}

bool IsValidIdent(std::string_view name);

}  // namespace ui
