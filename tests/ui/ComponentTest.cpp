/*
 * Tests how components own, free, name and notify one another. TProbe writes its destruction and
 * the opRemove notifications it gets into a log vector that the test owns, and Make creates a
 * named probe under an owner. The expected logs show the order of events: a probe's own destructor
 * body runs before its owned components are freed, and a component is removed only after its
 * destructor body has logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "ui/Classes.h"

namespace {

using namespace ui;

// Notes its destruction and the notifications it gets.
class TProbe : public TComponent {
    UI_CLASS(TProbe, TComponent)
  public:
    // log may be null. Such a probe logs nothing, as the stack-held owner in the second test does.
    TProbe(TComponent* owner, std::vector<std::string>* log) : TComponent(owner), log_(log) {}
    explicit TProbe(TComponent* owner) : TProbe(owner, nullptr) {}
    ~TProbe() override {
        if (log_) log_->push_back("destroy " + Name());
    }
    // The base handler runs first. Clearing watched when the notified component is the one watched
    // is what the cross-owner test checks: watched must be null after the target is freed.
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (log_ && operation == opRemove) log_->push_back(Name() + " heard " + component->Name() + " go");
        if (component == watched) watched = nullptr;
    }
    // Throwing here exercises the cleanup that runs when construction fails. This happens after
    // the constructor, in code that Create and CreateInstance run.
    void AfterConstruction() override {
        if (failConstruction) throw plat::EComponentError("construction failed");
    }
    TComponent* watched = nullptr;
    // It is static because Create<TProbe> and CreateInstance build the probe themselves, so
    // nothing can be set on the instance beforehand. Every test that sets it must reset it.
    static inline bool failConstruction = false;

  private:
    std::vector<std::string>* log_;
};

// TProbe publishes nothing, so its DefineClass below registers no members.
UI_IMPLEMENT_CLASS(TProbe)
void TProbe::DefineClass(TClassBuilder<TProbe>&) {}

TProbe* Make(TComponent* owner, const char* name, std::vector<std::string>* log) {
    auto* p = new TProbe(owner, log);
    p->SetName(name);
    return p;
}

// The expected log starts with "destroy owner" because a derived destructor body runs before the
// base destructor. The owned components follow in reverse order of creation: c, then b, then a.
TEST(Component, OwnerFreesItsComponentsLastCreatedFirst) {
    std::vector<std::string> log;
    auto* owner = Make(nullptr, "owner", &log);
    Make(owner, "a", &log);
    Make(owner, "b", &log);
    Make(owner, "c", &log);
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(1)->Name(), "b");
    EXPECT_EQ(owner->Components(2)->ComponentIndex(), 2);
    owner->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy owner", "destroy c", "destroy b", "destroy a"}));
}

// The owner is on the stack with no log, so only a and b record. a logs its destruction first,
// then b, its sibling under the same owner, hears a being removed.
TEST(Component, FreedComponentLeavesItsOwnerAndTellsTheOthers) {
    std::vector<std::string> log;
    TProbe owner(nullptr, nullptr);
    owner.SetName("owner");
    auto* a = Make(&owner, "a", &log);
    Make(&owner, "b", &log);
    a->Free();
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.FindComponent("a"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"destroy a", "b heard a go"}));
}

TEST(Component, FreeNotificationReachesComponentsOfOtherOwners) {
    TComponent ownerA(nullptr), ownerB(nullptr);
    auto* watcher = new TProbe(&ownerA);
    auto* target = new TProbe(&ownerB);
    watcher->watched = target;
    // Registers the watcher with the target even though they have different owners. Without this
    // the watcher would hear nothing when the target is freed.
    target->FreeNotification(watcher);
    target->Free();
    EXPECT_EQ(watcher->watched, nullptr);

    // A watcher that goes first is forgotten by what it watched.
    auto* target2 = new TProbe(&ownerB);
    auto* watcher2 = new TProbe(&ownerA);
    target2->FreeNotification(watcher2);
    // Freeing the watcher first must drop it from target2's list. Otherwise freeing target2 would
    // notify a freed object.
    watcher2->Free();
    target2->Free();  // must not touch the freed watcher
}

TEST(Component, NamesAreIdentifiersAndUniquePerOwnerWithoutCase) {
    TComponent owner(nullptr);
    auto* a = new TProbe(&owner);
    a->SetName("btnOk");
    auto* b = new TProbe(&owner);
    // Names are unique per owner regardless of case, so "BTNOK" clashes with "btnOk".
    EXPECT_THROW(b->SetName("BTNOK"), plat::EComponentError);
    for (const char* bad : {"1abc", "a b", "a-b", "a.b"})
        EXPECT_THROW(b->SetName(bad), plat::EComponentError) << bad;
    b->SetName("btnCancel");
    EXPECT_EQ(owner.FindComponent("BTNCANCEL"), b);
    b->SetName("btnOther");  // renaming updates the owner's index
    EXPECT_EQ(owner.FindComponent("btnCancel"), nullptr);
    EXPECT_EQ(owner.FindComponent("btnother"), b);
    // An empty name takes the component out of its owner's name lookup.
    a->SetName("");
    EXPECT_EQ(owner.FindComponent("btnOk"), nullptr);
}

TEST(Component, MovingToAnotherOwner) {
    TComponent first(nullptr), second(nullptr);
    auto* c = new TProbe(&first);
    c->SetName("moved");
    second.InsertComponent(c);
    EXPECT_EQ(c->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(second.FindComponent("moved"), c);
    auto* clash = new TProbe(&first);
    clash->SetName("moved");
    // Inserting into an owner that already has the name throws, and the component stays with its
    // first owner.
    EXPECT_THROW(second.InsertComponent(clash), plat::EComponentError);
    EXPECT_EQ(clash->Owner(), &first);
}

TEST(Component, FailedConstructionFreesTheComponent) {
    TComponent owner(nullptr);
    TProbe::failConstruction = true;
    EXPECT_THROW(Create<TProbe>(&owner), plat::EComponentError);
    EXPECT_THROW(TProbe::StaticClass()->CreateInstance(&owner), plat::EComponentError);
    TProbe::failConstruction = false;
    // Both creation paths throw, and neither leaves a half-built component in the owner's list.
    EXPECT_EQ(owner.ComponentCount(), 0);  // nothing left behind (and nothing leaked)
}

}  // namespace
