/*
 * Checks the runtime type information of the ui library through a sample component. Its
 * DefineClass publishes one property of each kind and three methods under names. The tests reach
 * those members only by name: as text, as variants, through typed accessors that check the kind,
 * and as events saved and put back as code/data pairs. The last tests check the class registry,
 * lookup by name along the class chain and creation of components by class name. Each TypInfo test
 * gets its own fresh sample component from the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Exceptions.h"
#include "ui/Classes.h"
#include "ui/Graphics.h"

namespace {

using namespace ui;

enum TSample { smFirst, smSecond, smThird };

}  // namespace

namespace ui {
UI_DECLARE_TYPEINFO(TSample);
}
// The names are given in ordinal order, so smFirst, smSecond and smThird read as 0, 1 and 2 in
// text and ordinal access.
UI_DEFINE_ENUM_TYPE(TSample, "smFirst", "smSecond", "smThird")

namespace {

// A component with one published property of every kind.
class TSampleComponent : public TComponent {
    UI_CLASS(TSampleComponent, TComponent)
  public:
    // The component makes its own font and deletes it in the destructor. SetFont copies into that
    // font with Assign rather than keeping the pointer it is given.
    explicit TSampleComponent(TComponent* owner) : TComponent(owner), font_(new TFont) {}
    ~TSampleComponent() override { delete font_; }

    int Count = 0;
    char Letter = 'a';
    TSample Kind = smFirst;
    bool Flag = false;
    double Ratio = 0.0;
    std::string Title;
    std::u16string Wide;
    plat::Variant Any;
    TFontStyles Styles;
    TColor Colour = clWindow;
    TNotifyEvent OnPing;
    // A getter with no setter, so WideRead is published read-only, and setting it throws.
    std::u16string WideRead() const { return Wide; }

    TFont* Font() const { return font_; }
    void SetFont(TFont* f) { font_->Assign(f); }

    std::string log;
    void Ping(TObject*) { log += "ping;"; }
    void Pong(TObject*) { log += "pong;"; }
    // Takes a char& after the sender, unlike Ping and Pong, so it cannot be bound to a
    // TNotifyEvent.
    void Key(TObject*, char& key) { key = 'x'; }

  private:
    TFont* font_;
};

UI_IMPLEMENT_CLASS(TSampleComponent)
void TSampleComponent::DefineClass(TClassBuilder<TSampleComponent>& c) {
    // Each Prop binds a published name to a field, or to a getter and an optional setter, and its
    // kind is taken from the C++ type. Each Method publishes a handler under a name for
    // FindPublishedMethod and MethodAddress.
    c.Prop("Count", &Self::Count);
    c.Prop("Letter", &Self::Letter);
    c.Prop("Kind", &Self::Kind);
    c.Prop("Flag", &Self::Flag);
    c.Prop("Ratio", &Self::Ratio);
    c.Prop("Title", &Self::Title);
    c.Prop("Wide", &Self::Wide);
    c.Prop("WideRead", &Self::WideRead);
    c.Prop("Any", &Self::Any);
    c.Prop("Styles", &Self::Styles);
    c.Prop("Colour", &Self::Colour);
    c.Prop("Font", &Self::Font, &Self::SetFont);
    c.Prop("OnPing", &Self::OnPing);
    c.Method<&Self::Ping>("Ping");
    c.Method<&Self::Pong>("Pong");
    c.Method<&Self::Key>("Key");
}

class TypInfo : public ::testing::Test {
  protected:
    // Made with no owner, so the fixture alone destroys it.
    TSampleComponent sample{nullptr};
};

TEST_F(TypInfo, KindsFollowTheCppTypes) {
    struct Case {
        const char* name;
        TTypeKind kind;
    };
    // A bool is reported as an enumeration and a TColor as an integer. Name and Tag come from
    // TComponent, not from DefineClass.
    const Case cases[] = {
        {"Count", tkInteger}, {"Letter", tkChar},    {"Kind", tkEnumeration}, {"Flag", tkEnumeration},
        {"Ratio", tkFloat},   {"Title", tkString},   {"Wide", tkWString},     {"Any", tkVariant},
        {"Styles", tkSet},    {"Colour", tkInteger}, {"Font", tkClass},       {"OnPing", tkMethod},
        {"Name", tkString},   {"Tag", tkInteger},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PropType(&sample, c.name), c.kind) << c.name;
        EXPECT_TRUE(HasProperty(&sample, c.name, c.kind)) << c.name;
    }
    // Property names are found without regard to case. The class filter passes for TFont and fails
    // for TStrings.
    EXPECT_TRUE(HasProperty(&sample, "font", tkClass, TFont::StaticClass()));  // any case
    EXPECT_FALSE(HasProperty(&sample, "Font", tkClass, TStrings::StaticClass()));
    EXPECT_FALSE(HasProperty(&sample, "Title", tkInteger));
    EXPECT_FALSE(IsPublishedProp(&sample, "Missing"));
    EXPECT_THROW(PropType(&sample, "Missing"), plat::EPropertyError);
}

TEST_F(TypInfo, PropertiesSetFromText) {
    struct Case {
        const char* path;
        const char* text;
        const char* readBack;
    };
    // Blanks around a number are accepted, and $ marks hex, so $10 is 16. A colour whose value has
    // a name reads back as that name, like clRed, while 11534335 has none and stays a number.
    // Dotted paths reach into the Font object.
    const Case cases[] = {
        {"Count", " 42 ", "42"},
        {"Count", "$10", "16"},
        {"Letter", "Q", "Q"},
        {"Kind", "smThird", "smThird"},
        {"Kind", "SMSECOND", "smSecond"},  // enumeration names without regard to case
        {"Kind", "0", "smFirst"},          // or the ordinal
        {"Flag", "True", "True"},
        {"Ratio", "2.5", "2.5"},
        {"Title", "hello", "hello"},
        {"Styles", "[fsBold, fsUnderline]", "[fsBold,fsUnderline]"},
        {"Styles", "[]", "[]"},
        {"Colour", "clBtnFace", "clBtnFace"},
        {"Colour", "$000000FF", "clRed"},
        {"Colour", "11534335", "11534335"},
        {"Font.Name", "Tahoma", "Tahoma"},
        {"Font.Charset", "GB2312_CHARSET", "GB2312_CHARSET"},
        {"Font.Charset", "136", "CHINESEBIG5_CHARSET"},
        {"Font.Style", "[fsItalic]", "[fsItalic]"},
        {"font.height", "-13", "-13"},
    };
    for (const Case& c : cases) {
        SetPropText(&sample, c.path, c.text);
        EXPECT_EQ(GetPropText(&sample, c.path), c.readBack) << c.path << " = " << c.text;
    }
    // Font.Height was set to -13 last in the table, and its Size is checked as 10.
    EXPECT_EQ(sample.Font()->Size(), 10);  // -13 pixels at 96 DPI
}

TEST_F(TypInfo, BadTextIsRejectedAndLeavesTheValue) {
    sample.Kind = smSecond;
    sample.Count = 7;
    // Each text fails in its own way: an unknown name, a non-number, an unclosed or unknown set,
    // two letters for a char, a path into a missing or non-object property, or a charset number
    // the property refuses.
    const std::pair<const char*, const char*> bad[] = {
        {"Kind", "smFourth"},   {"Count", "seven"},    {"Styles", "[fsBold,"},
        {"Styles", "[fsHuge]"}, {"Letter", "ab"},      {"Ratio", "x1"},
        {"Font.Nope", "1"},     {"Title.Length", "1"}, {"Font.Charset", "300"},
    };
    for (const auto& [path, text] : bad)
        EXPECT_THROW(SetPropText(&sample, path, text), plat::EPropertyError) << path;
    // A refused text leaves the old value in place.
    EXPECT_EQ(sample.Kind, smSecond);
    EXPECT_EQ(sample.Count, 7);
}

TEST_F(TypInfo, VariantAccessConvertsByKind) {
    SetPropValue(&sample, "Count", plat::Variant(12));
    // A string variant is read as an enumeration name for Kind and as a colour name for
    // Font.Color.
    SetPropValue(&sample, "Kind", plat::Variant("smThird"));
    SetPropValue(&sample, "Flag", plat::Variant(true));
    SetPropValue(&sample, "Ratio", plat::Variant(0.25));
    SetPropValue(&sample, "Wide", plat::Variant(std::u16string(u"wide")));
    SetPropValue(&sample, "Any", plat::VarArrayOf({1, "two"}));
    SetPropValue(&sample, "Font.Color", plat::Variant("clRed"));
    EXPECT_EQ(sample.Count, 12);
    EXPECT_EQ(sample.Kind, smThird);
    EXPECT_TRUE(sample.Flag);
    EXPECT_EQ(sample.Ratio, 0.25);
    EXPECT_EQ(sample.Wide, u"wide");
    EXPECT_TRUE(sample.Any.IsArray());
    EXPECT_EQ(sample.Font()->Color(), clRed);

    EXPECT_EQ(GetPropValue(&sample, "Kind").AsString(), "smThird");
    // With false as the third argument, an enumeration comes back as its ordinal, 2 for smThird,
    // not as its name.
    EXPECT_EQ(GetPropValue(&sample, "Kind", false).AsInteger(), 2);
    EXPECT_TRUE(GetPropValue(&sample, "Flag").IsBoolean());
    EXPECT_EQ(GetPropValue(&sample, "Count").AsInteger(), 12);
    // A class property has no variant value, so reading Font this way throws.
    EXPECT_THROW(GetPropValue(&sample, "Font"), plat::EPropertyError);
    EXPECT_THROW(SetPropValue(&sample, "WideRead", plat::Variant("x")), plat::EPropertyError);  // read-only
    EXPECT_EQ(GetWideStrProp(&sample, "WideRead"), u"wide");
}

TEST_F(TypInfo, TypedAccessChecksTheKind) {
    SetOrdProp(&sample, "Count", 3);
    EXPECT_EQ(GetOrdProp(&sample, "Count"), 3);
    SetEnumProp(&sample, "Kind", "smSecond");
    EXPECT_EQ(GetEnumProp(&sample, "Kind"), "smSecond");
    // GetSetProp with false returns the members without the brackets.
    SetSetProp(&sample, "Styles", "[fsStrikeOut]");
    EXPECT_EQ(GetSetProp(&sample, "Styles", false), "fsStrikeOut");
    SetStrProp(&sample, "Title", "t");
    EXPECT_EQ(GetStrProp(&sample, "Title"), "t");
    EXPECT_EQ(GetObjectProp(&sample, "Font"), sample.Font());
    EXPECT_THROW(GetOrdProp(&sample, "Title"), plat::EPropertyError);
    EXPECT_THROW(GetStrProp(&sample, "Count"), plat::EPropertyError);
    // SetObjectProp checks the class of the object, and a TSampleComponent is not a TFont.
    EXPECT_THROW(SetObjectProp(&sample, "Font", &sample), plat::EPropertyError);  // not a TFont
    // Kind has ordinals 0 to 2 only, so 5 is refused.
    EXPECT_THROW(SetOrdProp(&sample, "Kind", 5), plat::EPropertyError);           // out of range
}

TEST_F(TypInfo, EventSavedInTwoPartsAndPutBackCallsTheOriginalHandler) {
    SetMethodProp(&sample, "OnPing", TMethod{FindPublishedMethod(&sample, "Ping"), &sample});
    // The handler is kept as its two parts, Code and Data, so it can be put back later without the
    // TNotifyEvent itself.
    const TMethod saved = GetMethodProp(&sample, "OnPing");
    const TMethodInfo* code = saved.Code;
    TObject* data = saved.Data;
    EXPECT_EQ(MethodName(saved), "Ping");
    EXPECT_EQ(GetPropText(&sample, "OnPing"), "Ping");

    sample.OnPing = TNotifyEvent::Of<&TSampleComponent::Pong>(&sample);
    sample.OnPing(&sample);
    EXPECT_NE(GetMethodProp(&sample, "OnPing"), saved);

    TMethod restored;
    restored.Code = code;
    restored.Data = data;
    SetMethodProp(&sample, "OnPing", restored);
    EXPECT_EQ(GetMethodProp(&sample, "OnPing"), saved);
    sample.OnPing(&sample);
    // Pong ran while it was bound, then Ping ran after the saved parts were restored, in that
    // order.
    EXPECT_EQ(sample.log, "pong;ping;");

    // The same method bound from code is the same code part.
    EXPECT_EQ(TNotifyEvent::Of<&TSampleComponent::Ping>(&sample).Method(), saved);
}

TEST_F(TypInfo, EventsRefuseHandlersOfAnotherSignature) {
    const TMethodInfo* key = FindPublishedMethod(&sample, "Key");
    ASSERT_NE(key, nullptr);
    // The Key method's signature does not match OnPing, so SetMethodProp refuses it and leaves the
    // event unassigned.
    EXPECT_THROW(SetMethodProp(&sample, "OnPing", TMethod{key, &sample}), plat::EPropertyError);
    EXPECT_FALSE(sample.OnPing.Assigned());

    // The right code on an object of the wrong class is refused when called.
    TStringList other;
    // Assign does not check the object's class here. The mismatch shows only when the event is
    // called and raises EInvalidCast.
    sample.OnPing.Assign(TMethod{FindPublishedMethod(&sample, "Ping"), &other});
    EXPECT_THROW(sample.OnPing(&sample), plat::EInvalidCast);
}

TEST_F(TypInfo, PublishedMethodsFoundByNameAlongTheClassChain) {
    // Method lookup ignores case, and a method that cannot be found gives nullptr, not an
    // exception.
    EXPECT_NE(sample.MethodAddress("ping"), nullptr);
    EXPECT_EQ(sample.MethodAddress("Missing"), nullptr);
    EXPECT_EQ(sample.MethodAddress("Ping")->Owner, TSampleComponent::StaticClass());
}

// Every module that needs classes by name may register them, as often as it likes: the classes stay
// registered and the process still ends normally (registering used to take the class information
// over each time, so it was freed twice at exit).
TEST(ClassInfoDeathTest, RegisteringAgainKeepsTheClassAndEndsNormally) {
    // The block runs in a child process so that its exit can be checked. It exits with 0 only if
    // registering the same class twice still leaves FindClass returning that class.
    EXPECT_EXIT(
        {
            RegisterClass(TSampleComponent::StaticClass());
            RegisterClass(TSampleComponent::StaticClass());
            RegisterClass(TFont::StaticClass());
            std::exit(FindClass("TSampleComponent") == TSampleComponent::StaticClass() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ClassInfo, ChainRegistryAndCreationByName) {
    // FindClass ignores case and throws for a name it cannot find, while GetClass returns nullptr
    // instead.
    TClass cls = FindClass("tsamplecomponent");
    EXPECT_EQ(cls, TSampleComponent::StaticClass());
    EXPECT_EQ(cls->ClassName(), "TSampleComponent");
    EXPECT_EQ(cls->ClassParent(), TComponent::StaticClass());
    EXPECT_TRUE(cls->InheritsFrom(TPersistent::StaticClass()));
    EXPECT_FALSE(TComponent::StaticClass()->InheritsFrom(cls));
    EXPECT_THROW(FindClass("TNoSuchClass"), plat::EClassNotFound);
    EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);

    TComponent owner(nullptr);
    TComponent* made = cls->CreateInstance(&owner);
    EXPECT_TRUE(made->Is<TSampleComponent>());
    EXPECT_EQ(made->Owner(), &owner);
    // TFont is not a component, so it cannot be made by class name, and CreateInstance throws
    // EComponentError.
    EXPECT_FALSE(TFont::StaticClass()->CanCreate());  // not a component
    EXPECT_THROW(TFont::StaticClass()->CreateInstance(&owner), plat::EComponentError);
}

}  // namespace
