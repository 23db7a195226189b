/*
 * Exercises the reading of textual form definitions, first as a syntax tree and then as live
 * components. ParseFormDefinition turns text into a TDfmObject tree of properties and child
 * objects, and reports errors as EReadError messages that begin with "file(line)". Create<T> and
 * ReadComponentDefinitions then apply such trees to a form: they set properties, bind event
 * handlers by method name, resolve references to other components and merge a derived form's
 * definition into its ancestor's. The last tests check that embedded definitions are parsed once
 * and that every definition file in the source tree parses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DemoForms.h"
#include "platform/ProgramText.h"
#include "ui/FormReader.h"
#include "ui/Resources.h"
#include "ui/ScriptedDriver.h"

namespace {

using namespace ui;
using namespace plat::literals;

// One definition holds every value kind, so the eleven properties keep their order in Props; the
// child object goes into Children, not Props.
TEST(FormDefinitionSyntax, Values) {
    const TDfmObject root = ParseFormDefinition(
        "object frmX: TfrmX\n"
        "  Count = -12\n"
        "  Mask = $FF\n"
        "  Ratio = 1.5\n"
        "  Caption = 'it''s'#13#10'next' +\n"
        "    ' more'\n"
        "  Wide = '名称'#$4E00\n"
        "  Color = clBtnFace\n"
        "  Font.Style = [fsBold, fsItalic]\n"
        "  Empty = []\n"
        "  Items.Strings = (\n"
        "    'a'\n"
        "    'b')\n"
        "  Columns = <\n"
        "    item\n"
        "      Width = 10\n"
        "    end>\n"
        "  Glyph.Data = {\n"
        "    0A0b\n"
        "    FF}\n"
        "  object child: TButton [1]\n"
        "  end\n"
        "end\n",
        "x.dfm");
    EXPECT_EQ(root.Name, "frmX");
    EXPECT_EQ(root.ClassName, "TfrmX");
    ASSERT_EQ(root.Props.size(), 11u);
    const auto& p = root.Props;
    EXPECT_EQ(p[0].Value.Int, -12);
    // A leading $ makes the number hexadecimal, so $FF reads as 255.
    EXPECT_EQ(p[1].Value.Int, 255);
    EXPECT_EQ(p[2].Value.Float, 1.5);
    // Doubled quotes inside a string give one quote, #13#10 are character codes joined directly to
    // the next string, and a trailing + continues the value on the next line.
    EXPECT_EQ(p[3].Value.Text, "it's\r\nnext more");
    EXPECT_EQ(p[3].Line, 5);
    EXPECT_EQ(p[4].Value.Text, plat::ProgramText("名称一"));  // #$4E00 is the code point of 一
    EXPECT_EQ(p[4].Value.Utf8, "名称一");
    EXPECT_EQ(p[5].Value.Kind, TDfmValue::vaIdent);
    EXPECT_EQ(p[6].Name, "Font.Style");
    EXPECT_EQ(p[6].Value.Names, (std::vector<std::string>{"fsBold", "fsItalic"}));
    EXPECT_TRUE(p[7].Value.Names.empty());
    ASSERT_EQ(p[8].Value.List.size(), 2u);
    EXPECT_EQ(p[8].Value.List[1].Text, "b");
    ASSERT_EQ(p[9].Value.Items.size(), 1u);
    EXPECT_EQ(p[9].Value.Items[0][0].Name, "Width");
    // Hex digits in braces are read in pairs, ignoring case and line breaks: 0A, 0b, FF give the
    // bytes 0x0A 0x0B 0xFF.
    EXPECT_EQ(p[10].Value.Text, std::string("\x0A\x0B\xFF"));
    ASSERT_EQ(root.Children.size(), 1u);
    // The bracketed number after the class name is stored as Position.
    EXPECT_EQ(root.Children[0].Position, 1);
    // DefinitionClassName reads only the header, which may begin with inherited as well as object.
    EXPECT_EQ(DefinitionClassName("inherited frmY: TfrmY\nend"), "TfrmY");
}

TEST(FormDefinitionSyntax, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"object a: TA\n  X = 'open\nend", "bad.dfm(2)"},
        {"object a: TA\n  X = 1\n", "bad.dfm(1)"},  // end missing
        {"object a: TA\n  X 1\nend", "bad.dfm(2)"},
        {"object a: TA\n  X = [a b]\nend", "bad.dfm(2)"},
        {"object a: TA\n  X = { 0A1 }\nend", "bad.dfm(2)"},
        {"object a: TA\n\n  X = #\nend", "bad.dfm(3)"},
        {"thing a: TA\nend", "bad.dfm(1)"},
        {"object a: TA\nend\nmore", "bad.dfm(3)"},
        {"object a: TA\n  X = ?\nend", "bad.dfm(2)"},
    };
    for (const Case& c : cases) {
        try {
            ParseFormDefinition(c.text, "bad.dfm");
            // Reached only when the parser accepted malformed text.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const plat::EReadError& e) {
            // rfind with position 0 can only match at the very start, so this is a prefix test.
            EXPECT_EQ(e.Message().rfind(c.where, 0), 0u) << e.Message();
        }
    }
}

// Nesting is bounded: a hostile definition is refused with its file and line before it can exhaust
// the stack, while nesting as deep as any real window's parses.
TEST(FormDefinitionSyntax, NestingIsBounded) {
    // Concatenates part n times, for example repeat("(", 3) gives "(((".
    const auto repeat = [](const std::string& part, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += part;
        return out;
    };
    const auto lists = [&](int n) {
        return "object a: TA\n  X = " + repeat("(", n) + repeat(")", n) + "\nend\n";
    };
    const auto collections = [&](int n) {
        // Each level is a collection whose only item sets X to the next level; the innermost X is
        // 1.
        return "object a: TA\n  X = " + repeat("<item X = ", n) + "1" + repeat(" end>", n) + "\nend\n";
    };
    const auto objects = [&](int n) { return repeat("object a: TA\n", n) + repeat("end\n", n); };
    const auto mixed = [&](int n) {
        // Each level nests a list inside a collection, so 150 levels open 300 constructs and must
        // be refused, while 100 levels open 200 and must read.
        return "object a: TA\n  X = " + repeat("<item X = (", n) + "1" + repeat(") end>", n) + "\nend\n";
    };
    struct Case {
        const char* what;
        std::string deep;
        const char* where;
        std::string fine;
    };
    const Case cases[] = {
        {"lists", lists(3000), "deep.dfm(2): ", lists(200)},
        {"collections", collections(3000), "deep.dfm(2): ", collections(200)},
        {"objects", objects(3000), "deep.dfm(257): ", objects(200)},
        {"lists in collections", mixed(150), "deep.dfm(2): ", mixed(100)},
    };
    for (const Case& c : cases) {
        try {
            ParseFormDefinition(c.deep, "deep.dfm");
            ADD_FAILURE() << "accepted: " << c.what;
        } catch (const plat::EReadError& e) {
            EXPECT_EQ(e.Message().rfind(c.where, 0), 0u) << c.what << ": " << e.Message();
        }
        // The shallower text must still parse, so the bound is not set below real windows.
        EXPECT_NO_THROW(ParseFormDefinition(c.fine, "fine.dfm")) << c.what;
    }
}

TEST(FormDefinitions, DemonstrationFormIsBuiltFromItsDefinition) {
    // Create reads the class's embedded definition while building the form; the single "create"
    // event shows that OnCreate ran once.
    auto* form = Create<TfrmDemo>(nullptr);
    EXPECT_EQ(form->Name(), "frmDemo");
    EXPECT_EQ(form->Caption(), "演示窗口"_pt);
    EXPECT_EQ(form->Font()->Name(), "宋体"_pt);
    EXPECT_EQ(form->Font()->Charset(), GB2312_CHARSET);
    EXPECT_EQ(form->Font()->Height(), -13);
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_EQ(form->events, std::vector<std::string>{"create"});

    // Published fields, parents, alignment and parent fonts.
    ASSERT_NE(form->btnOk, nullptr);
    EXPECT_EQ(form->btnOk->Parent(), form->pnlBottom);
    EXPECT_EQ(form->btnOk->Caption(), "确定"_pt);
    EXPECT_EQ(form->btnA->Hint(), "first button");
    EXPECT_EQ(form->lblTitle->Caption(), "名称(&T)"_pt + "\r\nsecond line");
    EXPECT_EQ(form->lblTitle->FocusControl(), form->btnA);
    // The expectations fix the layout: the top panel spans the client width at 60 pixels high, the
    // bottom panel is 43 high at the bottom, and the client panel fills the remaining ClientHeight
    // - 103.
    EXPECT_EQ(form->pnlTop->BoundsRect(), Rect(0, 0, form->ClientWidth(), 60));
    EXPECT_EQ(form->pnlBottom->Top(), form->ClientHeight() - 43);
    EXPECT_EQ(form->pnlClient->Height(), form->ClientHeight() - 60 - 43);
    EXPECT_EQ(form->btnA->Font()->Name(), "宋体"_pt);  // follows the form
    EXPECT_TRUE(form->pnlClient->Font()->Style().Contains(fsBold));
    EXPECT_TRUE(form->btnC->Font()->Style().Contains(fsBold));  // follows its panel
    EXPECT_TRUE(form->btnC->ShowHint());

    // References resolved after reading, tab order, menus.
    EXPECT_EQ(form->ActiveControl(), form->btnB);
    EXPECT_EQ(form->pnlClient->PopupMenu(), form->muDemo);
    EXPECT_EQ(form->btnB->TabOrder(), 0);
    EXPECT_EQ(form->btnA->TabOrder(), 1);
    ASSERT_EQ(form->muDemo->Items()->Count(), 2);
    EXPECT_EQ(form->muDemo->Items()->Items(1)->Items(0)->Name(), "N3");
    // The handler is found by its method name, and its Data is the form itself, so the call
    // reaches this form instance.
    EXPECT_EQ(MethodName(form->btnA->OnClick.Method()), "btnAClick");
    EXPECT_EQ(form->btnA->OnClick.Method().Data, form);
    // The form has no owner and must be freed here.
    form->Free();
}

TEST(FormDefinitions, DemonstrationFormShownDrivenAndClosed) {
    ClearDialogLog();
    bool freed = false;
    // Receives opRemove when the watched form is destroyed and sets the flag, so destruction is
    // seen without touching the freed form.
    struct Watch : TComponent {
        bool* flag;
        Watch(bool* f) : TComponent(nullptr), flag(f) {}
        void Notification(TComponent* c, TOperation op) override {
            TComponent::Notification(c, op);
            if (op == opRemove) *flag = true;
        }
    } watch(&freed);

    auto* form = Create<TfrmDemo>(Application);
    form->FreeNotification(&watch);
    // With caFree the close frees the form through a posted message instead of hiding it.
    form->closeAction = caFree;
    TScriptedDriver driver;
    // The script runs inside ShowModal for a form of class TfrmDemo, one step after another; the
    // last click closes the modal loop with mrOk.
    driver.When("TfrmDemo")
        .SetText("lblTitle", "Driven")
        .ChooseMenuItem("N1")
        .Click("btnA")
        .Do([](TCustomForm&) { PressKey(VK_F2); })  // the form's key preview consumes F2
        .Click("btnOk");
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(form->lblTitle->Caption(), "Driven");
    // 113 is the value of VK_F2, recorded by the form's key handler.
    EXPECT_EQ(form->events, (std::vector<std::string>{"create", "show", "B enter", "N1 chosen", "A clicked",
                                                      "form key 113", "close"}));
    EXPECT_EQ(form->Left(), (Screen->Width() - form->Width()) / 2);  // placed at the screen centre
    // Freeing waits for the posted release, so the form still exists after ShowModal returns.
    EXPECT_FALSE(freed);
    Application->ProcessMessages();  // the close action frees the form
    EXPECT_TRUE(freed);
    // No message box was shown during the run.
    EXPECT_TRUE(DialogLog().empty());
}

TEST(FormDefinitions, DerivedFormChangesAndAddsToItsAncestorsComponents) {
    // The child's definition is applied on top of the ancestor's, so unchanged values such as the
    // font stay as the ancestor set them.
    auto* form = Create<TfrmDemoChild>(nullptr);
    EXPECT_EQ(form->Name(), "frmDemoChild");
    EXPECT_EQ(form->Caption(), "Child");
    EXPECT_EQ(form->Font()->Name(), "宋体"_pt);  // inherited unchanged
    EXPECT_EQ(form->btnA->Caption(), "Changed");
    EXPECT_EQ(MethodName(form->btnA->OnClick.Method()), "ChildAClick");
    EXPECT_EQ(form->pnlTop->Height(), 80);
    EXPECT_EQ(form->pnlClient->Top(), 80);  // realigned after the change
    ASSERT_NE(form->btnD, nullptr);
    EXPECT_EQ(form->btnD->Parent(), form->pnlTop);
    EXPECT_EQ(form->btnCancel->TabOrder(), 0);
    EXPECT_EQ(form->btnOk->TabOrder(), 1);
    auto* plain = Create<TfrmDemo>(nullptr);
    // The derived definition adds exactly one component, btnD.
    EXPECT_EQ(form->ComponentCount(), plain->ComponentCount() + 1);
    plain->Free();

    form->Show();
    form->btnA->Click();
    // The child's own handlers replace the ancestor's show and click handlers.
    EXPECT_EQ(form->events, (std::vector<std::string>{"create", "child show", "B enter", "child A clicked"}));
    form->Free();
}

// Reads a definition text into a fresh demo form; returns the EReadError message.
std::string ReadError(const std::string& text) {
    auto* form = new TfrmDemo(nullptr);
    // Parsing happens outside the try, so a syntax error fails the test instead of being returned
    // as a message; only errors from reading into components are caught.
    const TDfmObject def = ParseFormDefinition(text, "broken.dfm");
    std::string message;
    try {
        // Definitions and file names are passed as parallel lists; the message stays empty when
        // reading succeeds.
        ReadComponentDefinitions(form, {&def}, {"broken.dfm"});
    } catch (const plat::EReadError& e) {
        message = e.Message();
    }
    form->Free();
    return message;
}

TEST(FormDefinitions, BrokenDefinitionsAreReportedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"object f: TfrmDemo\n  object b: TButton\n    Nope = 1\n  end\nend",
         "broken.dfm(3): Error reading b.Nope: Property Nope does not exist"},
        {"object f: TfrmDemo\n  object b: TNoSuchButton\n  end\nend",
         "broken.dfm(2): Class TNoSuchButton not found"},
        {"object f: TfrmDemo\n  OnShow = NoSuchHandler\nend",
         "broken.dfm(2): Error reading f.OnShow: Method 'NoSuchHandler' not found in TfrmDemo"},
        {"object f: TfrmDemo\n  OnShow = btnAClick2\nend",
         "broken.dfm(2): Error reading f.OnShow: Method 'btnAClick2' not found in TfrmDemo"},
        {"object f: TfrmDemo\n  OnClose = btnAClick\nend",
         "broken.dfm(2): Error reading f.OnClose: Incompatible types: the handler btnAClick does not fit "
         "this "
         "event"},
        {"object f: TfrmDemo\n  ActiveControl = nowhere\nend",
         "broken.dfm(2): Error reading f.ActiveControl: Unresolved reference to 'nowhere'"},
        {"object f: TfrmDemo\n  KeyPreview = Maybe\nend",
         "broken.dfm(2): Error reading f.KeyPreview: Invalid property value: 'Maybe' for KeyPreview"},
        {"object f: TfrmDemo\n  Caption = 12\n  Left = 'x'\nend", "broken.dfm(3): Error reading f.Left: "},
        {"inherited f: TfrmDemo\nend", "broken.dfm(1): The first definition must begin with object"},
        {"object f: TfrmDemo\n  inherited gone: TButton\n  end\nend",
         "broken.dfm(2): Ancestor for 'gone' not found"},
        {"object f: TfrmDemo\n  object btnOk: TButton\n  end\n  object btnOk: TLabel\n  end\nend",
         "broken.dfm(4): A component named btnOk already exists"},
        {"object f: TfrmDemo\n  object btnOk: TLabel\n  end\nend",
         "broken.dfm(2): Invalid property value: TLabel is not a TButton"},
    };
    for (const Case& c : cases) {
        const std::string message = ReadError(c.text);
        // An empty message, from reading that did not fail, can never match a non-empty expected
        // prefix.
        EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message) << c.text;
    }
}

TEST(FormDefinitions, EmbeddedDefinitionsAreParsedOnce) {
    // The lookup ignores case: lower-case "tfrmdemo" finds the TfrmDemo resource.
    const TFormResource* resource = FindFormResource("tfrmdemo");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->FileName, "Demo.dfm");
    // Equal pointers show that both spellings return the same cached tree instead of parsing
    // again.
    EXPECT_EQ(ParsedFormDefinition("TfrmDemo"), ParsedFormDefinition("TFRMDEMO"));  // the cached tree
    EXPECT_EQ(ParsedFormDefinition("TNoSuchForm"), nullptr);
    // Registering text with no readable class header is refused.
    EXPECT_THROW(RegisterFormResource("nothing.dfm", "no class here"), plat::EReadError);
}

// Every form definition of the source tree must read, so that a broken one fails here and never
// in front of a user.
TEST(FormDefinitions, EveryDefinitionOfTheTreeParses) {
    namespace fs = std::filesystem;
    // GLTB_SOURCE_ROOT comes from the build as the path of the source tree.
    const fs::path root = GLTB_SOURCE_ROOT;
    int count = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        // Build output and dot-directories are skipped, and disable_recursion_pending keeps the
        // iterator from descending into them.
        if (it->is_directory() && (name.rfind("build", 0) == 0 || name.rfind(".", 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".dfm") continue;
        // Reading in binary keeps the bytes unchanged on any platform.
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A path relative to the root keeps the failure messages short.
        const std::string file = fs::relative(it->path(), root).string();
        EXPECT_NO_THROW(ParseFormDefinition(text.str(), file)) << file;
        EXPECT_FALSE(DefinitionClassName(text.str()).empty()) << file;
        ++count;
    }
    EXPECT_GE(count, 2);  // at least the demonstration forms
}

}  // namespace
