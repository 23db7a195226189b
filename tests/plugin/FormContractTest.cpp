// The form contract: a window's names live in three places — its form definition, its published
// component fields and handlers, and their registration lines. Every form class of the plug-in (and
// of the tests' windows) is created from its definitions; the test fails when a component of a
// definition has no published field, when a published field stays unset after reading, or when a
// handler name does not resolve (reading then fails).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gltb07/Gltb07CF.h"
#include "platform/BuildEdition.h"
#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "support/SuiteMachine.h"
#include "ui/DfmParser.h"
#include "ui/Forms.h"
#include "ui/Resources.h"
#include "ui/System.h"
#include "ui/TypInfo.h"

namespace {

// The component names of a definition, its root excluded.
void CollectNames(const ui::TDfmObject& object, std::vector<std::string>& names) {
    for (const ui::TDfmObject& child : object.Children) {
        names.push_back(child.Name);
        CollectNames(child, names);
    }
}

// The definitions of a class chain, base class first.
std::vector<const ui::TFormResource*> DefinitionChain(ui::TClass cls) {
    std::vector<const ui::TFormResource*> chain;
    for (ui::TClass c = cls; c; c = c->ClassParent())
        if (const ui::TFormResource* resource = ui::FindFormResource(c->ClassName()))
            chain.insert(chain.begin(), resource);
    return chain;
}

// The text values of a definition's properties (lists and collection items included), each with
// its property's name.
void CollectTexts(const std::string& name, const ui::TDfmValue& value,
                  std::vector<std::pair<std::string, const ui::TDfmValue*>>& texts) {
    if (value.Kind == ui::TDfmValue::vaString) texts.emplace_back(name, &value);
    for (const ui::TDfmValue& element : value.List)
        CollectTexts(name, element, texts);
    for (const auto& item : value.Items)
        for (const ui::TDfmProperty& property : item)
            CollectTexts(name + "." + property.Name, property.Value, texts);
}
void CollectTexts(const ui::TDfmObject& object,
                  std::vector<std::pair<std::string, const ui::TDfmValue*>>& texts) {
    for (const ui::TDfmProperty& property : object.Props)
        CollectTexts(object.Name + "." + property.Name, property.Value, texts);
    for (const ui::TDfmObject& child : object.Children)
        CollectTexts(child, texts);
}

// The edition's program code page, in which its windows' texts are held.
unsigned EditionCodePage() {
    return kBuildEdition == beTraditional ? 950 : 936;
}

// Published fields an edition's layout leaves out by design: the Traditional trial-balance window
// has no year-month range, no account level, no last-level option and no subtotal option.
bool LeftOutByTheEdition(const std::string& className, const std::string& field) {
    if (kBuildEdition != beTraditional || className != "TfrmGltb07") return false;
    static const std::set<std::string> leftOut = {"spMonth", "gb01", "lbl07", "ed07", "chk08", "chkTotal"};
    return leftOut.count(field) != 0;
}

TEST(FormContract, EveryWindowMatchesItsDefinitionAndItsPublishedFields) {
    // The product's window is linked in by its class, as the library's start-up code links it.
    ASSERT_NE(TfrmGltb07::StaticClass(), nullptr);
    // The definitions are read in the edition's program code page, as the library's start-up sets it.
    plat::SetProgramCodePage(EditionCodePage());
    testsupport::SuiteMachine machine(SUITE_BIN_DIR);
    const std::vector<const ui::TFormResource*> resources = ui::FormResources();
    std::set<std::string> checked, named;
    for (const ui::TFormResource* resource : resources) {
        SCOPED_TRACE(resource->FileName);
        const ui::TClass cls = ui::GetClass(resource->ClassName);
        ASSERT_NE(cls, nullptr) << "no class " << resource->ClassName << " for " << resource->FileName;
        if (!cls->InheritsFrom(ui::TCustomForm::StaticClass())) continue;

        // Every component of the definitions has a published field of the class.
        std::vector<std::string> names;
        for (const ui::TFormResource* definition : DefinitionChain(cls))
            CollectNames(ui::ParseFormDefinition(definition->Text, definition->FileName), names);
        for (const std::string& name : names)
            EXPECT_NE(cls->FindField(name), nullptr)
                << resource->ClassName << ": component " << name << " has no published field";
        named.insert(resource->ClassName);

        // Reading resolves every handler and fills every published field. A dialog made with
        // arguments of its own (no creation by class name) is checked by its names only.
        if (!cls->CanCreate()) continue;
        ui::TComponent* window = nullptr;
        try {
            window = cls->CreateInstance(nullptr);
        } catch (const std::exception& e) {
            ADD_FAILURE() << resource->ClassName << " cannot be read: " << e.what();
            continue;
        }
        for (ui::TClass c = cls; c; c = c->ClassParent())
            for (const auto& field : c->OwnFields()) {
                if (LeftOutByTheEdition(resource->ClassName, field->Name)) {
                    EXPECT_EQ(field->Get(*window), nullptr)
                        << resource->ClassName << ": " << field->Name << " is not in this edition's layout";
                    continue;
                }
                EXPECT_NE(field->Get(*window), nullptr)
                    << resource->ClassName << ": published field " << field->Name << " stays unset";
            }
        window->Free();
        checked.insert(resource->ClassName);
    }
    // The windows of the plug-in are among those checked.
    EXPECT_TRUE(checked.count("TfrmBaseGene")) << "TfrmBaseGene was not checked";
    EXPECT_TRUE(checked.count("TfrmBaseOpt")) << "TfrmBaseOpt was not checked";
    EXPECT_TRUE(checked.count("TfrmBaseRpt")) << "TfrmBaseRpt was not checked";
    EXPECT_TRUE(checked.count("TfrmGltb07")) << "TfrmGltb07 was not checked";
    EXPECT_TRUE(checked.count("TfrmGltTest")) << "TfrmGltTest was not checked";
    // The scheme dialog is made with the window's date fields: its names are checked. The
    // Traditional edition has user-defined conditions instead of schemes; its save dialog is made
    // with the user's rights and entries: its names are checked.
    if constexpr (kBuildEdition == beTraditional) {
        EXPECT_TRUE(named.count("TfrmUserDefOpt")) << "TfrmUserDefOpt was not checked";
    } else {
        EXPECT_TRUE(named.count("TfrmGeneCondition")) << "TfrmGeneCondition was not checked";
    }
}

// Every text of every form definition the edition's libraries hold is written in characters of the
// edition's program code page: read in it, a text is the same text again, not one whose characters
// the code page lacks turned into "?" (a Simplified definition in the Traditional edition would show
// "?核" for "签核").
TEST(FormContract, EveryTextOfTheDefinitionsIsHeldByTheProgramCodePage) {
    ASSERT_NE(TfrmGltb07::StaticClass(), nullptr);
    const unsigned codePage = EditionCodePage();
    plat::SetProgramCodePage(codePage);
    for (const ui::TFormResource* resource : ui::FormResources()) {
        const ui::TDfmObject definition = ui::ParseFormDefinition(resource->Text, resource->FileName);
        std::vector<std::pair<std::string, const ui::TDfmValue*>> texts;
        CollectTexts(definition, texts);
        for (const auto& [name, value] : texts)
            EXPECT_EQ(plat::CodePageToUtf8(codePage, value->Text), value->Utf8)
                << resource->FileName << "(" << value->Line << "): " << name;
    }
}

}  // namespace
