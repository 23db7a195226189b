/*
 * Exercises a client dataset that fetches its rows from a provider: a remote server component
 * implementing IDataProvider answers with a variant packet of field descriptors and rows, and the
 * dataset builds its fields and records from it on Open. The tests then cover navigation, named
 * and field-list indexes, FindKey and Locate, edit, post and cancel, the field text events, local
 * datasets built with CreateDataSet, and a data source's link to its dataset. The fixture makes
 * one owner holding both the fake server and the dataset, so freeing the owner in TearDown is the
 * only cleanup. Each test reconfigures the server's answer or the dataset before its first Open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SysUtils.h"
#include "ui/DBClient.h"

namespace {

using namespace ui;
using plat::Variant;

// Wraps the values in a variant array, the form a packet, a row and a field descriptor all take.
Variant Row(std::vector<Variant> values) {
    return plat::VarArrayOf(std::move(values));
}

// A provider source as the connection component is one: a component answering GetProviderRows.
class TFakeServer : public TComponent, public IDataProvider {
    UI_CLASS(TFakeServer, TComponent)
  public:
    explicit TFakeServer(TComponent* owner) : TComponent(owner) {}
    // Logs every name asked, a rejected one too, then throws EOleException for any name but
    // pvdConSave.
    Variant GetProviderRows(const std::string& providerName) override {
        asked.push_back(providerName);
        if (providerName != "pvdConSave")
            throw plat::EOleException("Unknown provider '" + providerName + "'");
        return answer;
    }
    std::vector<std::string> asked;
    // The packet GetProviderRows returns; tests replace it before Open to change what the dataset
    // receives.
    Variant answer;
};

UI_IMPLEMENT_CLASS(TFakeServer)
void TFakeServer::DefineClass(TClassBuilder<TFakeServer>&) {}

// The rows of the scheme provider: name, creator, date, program, controls, values.
Variant SchemePacket(std::vector<Variant> rows) {
    // Element 0 of the packet lists field descriptors of name, type name and size; element 1 lists
    // rows, each giving one value per field in that order.
    const auto field = [](const char* name, const char* type, int size) {
        return Row({Variant(name), Variant(type), Variant(size)});
    };
    return Row({Row({field("NCONDITION", "String", 20), field("CREATOR", "String", 20),
                     field("CREATE_DATE", "String", 8), field("PROGRAMME", "String", 20),
                     field("SCONDITION", "Memo", 0), field("VCONDITION", "Memo", 0)}),
                plat::VarArrayOf(std::move(rows))});
}

// Builds a row in the field order of SchemePacket; date and controls are fixed, so the values
// column (v1 to v4) is what tells rows apart.
Variant Scheme(const char* name, const char* user, const char* program, const char* values = "") {
    return Row({Variant(name), Variant(user), Variant("20240501"), Variant(program), Variant("ed01.text;"),
                Variant(values)});
}

class ClientDataSet : public ::testing::Test {
  protected:
    void SetUp() override {
        owner = new TComponent(nullptr);
        server = new TFakeServer(owner);
        server->SetName("MainMidas");
        cds = new TClientDataSet(owner);
        cds->SetRemoteServer(server);
        cds->SetProviderName("pvdConSave");
        // In provider order: v1 is (May, u2, GLTB07), v2 is (May, u1, GLTB07), v3 is (April, u1,
        // GLTB07) and v4 is (May, u1, ACR01).
        server->answer =
            SchemePacket({Scheme("May", "u2", "GLTB07", "v1"), Scheme("May", "u1", "GLTB07", "v2"),
                          Scheme("April", "u1", "GLTB07", "v3"), Scheme("May", "u1", "ACR01", "v4")});
    }
    void TearDown() override { owner->Free(); }

    // Walks from First until Eof, so it leaves the cursor at Eof; a test reading the position
    // afterwards sees that.
    std::vector<std::string> Column(const char* field) {
        std::vector<std::string> out;
        for (cds->First(); !cds->Eof(); cds->Next())
            out.push_back(cds->FieldByName(field)->AsString());
        return out;
    }

    TComponent* owner = nullptr;
    TFakeServer* server = nullptr;
    TClientDataSet* cds = nullptr;
};

TEST_F(ClientDataSet, OpensFromTheProviderOfItsRemoteServer) {
    cds->Open();
    EXPECT_EQ(server->asked, std::vector<std::string>{"pvdConSave"});
    EXPECT_EQ(cds->RecordCount(), 4);
    EXPECT_EQ(cds->FieldCount(), 6);
    // Field lookup ignores case: "ncondition" finds NCONDITION.
    EXPECT_EQ(cds->FieldByName("ncondition")->DataType(), ftString);
    EXPECT_EQ(cds->FieldByName("VCONDITION")->DataType(), ftMemo);
    EXPECT_EQ(cds->FieldByName("NCONDITION")->Size(), 20);
    EXPECT_EQ(Column("VCONDITION"), (std::vector<std::string>{"v1", "v2", "v3", "v4"}));
    EXPECT_TRUE(cds->Eof());
    // After Column's walk the cursor stays on record 4, the last, with Eof set.
    EXPECT_EQ(cds->RecNo(), 4);

    // Closing forgets the rows; opening again asks the provider again.
    cds->Close();
    EXPECT_FALSE(cds->Active());
    // The fields built from the packet go with the rows.
    EXPECT_EQ(cds->FieldCount(), 0);
    server->answer = SchemePacket({Scheme("June", "u1", "GLTB07")});
    cds->Open();
    EXPECT_EQ(Column("NCONDITION"), std::vector<std::string>{"June"});
}

// Every failure must throw from Open and leave Active false.
TEST_F(ClientDataSet, ProviderFailuresLeaveTheDatasetClosed) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"unknown provider", [&] { cds->SetProviderName("pvdOther"); }},
        {"row of the wrong length",
         [&] {
             // A two-value row where the packet declares six fields.
             server->answer = SchemePacket({Row({Variant("May"), Variant("u1")})});
         }},
        {"unknown type",
         [&] {
             // A packet whose only field has the unknown type name "Polygon" and no rows.
             server->answer =
                 Row({Row({Row({Variant("A"), Variant("Polygon"), Variant(0)})}), plat::VarArrayOf({})});
         }},
        {"no provider source", [&] { cds->SetRemoteServer(nullptr); }},
        {"a remote server that is no provider", [&] { cds->SetRemoteServer(owner); }},
    };
    // The loop rebuilds the fixture for each case: this TearDown frees the one the framework set
    // up, and the SetUp after the loop gives the framework's TearDown something to free.
    TearDown();
    for (const Case& c : cases) {
        SetUp();
        c.arrange();
        EXPECT_ANY_THROW(cds->Open()) << c.what;
        EXPECT_FALSE(cds->Active()) << c.what;
        TearDown();
    }
    SetUp();  // for TearDown
}

TEST_F(ClientDataSet, FindsByAThreeFieldKeyEditsAndPosts) {
    cds->IndexDefs()->Add("Index1", "NCONDITION;CREATOR;PROGRAMME");
    cds->SetIndexName("Index1");
    cds->Open();
    // Sorting by (NCONDITION, CREATOR, PROGRAMME) gives April/u1/GLTB07 (v3), May/u1/ACR01 (v4),
    // May/u1/GLTB07 (v2), May/u2/GLTB07 (v1).
    EXPECT_EQ(Column("VCONDITION"), (std::vector<std::string>{"v3", "v4", "v2", "v1"}));

    ASSERT_TRUE(cds->FindKey({Variant("May"), Variant("u1"), Variant("GLTB07")}));
    EXPECT_EQ(cds->FieldByName("VCONDITION")->AsString(), "v2");
    const int before = cds->RecNo();
    EXPECT_FALSE(cds->FindKey({Variant("May"), Variant("u3"), Variant("GLTB07")}));
    EXPECT_EQ(cds->RecNo(), before) << "a key that is not there leaves the cursor";

    cds->Edit();
    EXPECT_EQ(cds->State(), dsEdit);
    cds->FieldByName("NCONDITION")->SetAsString("Autumn");
    EXPECT_EQ(cds->FieldByName("NCONDITION")->AsString(), "Autumn");
    cds->Post();
    EXPECT_EQ(cds->State(), dsBrowse);
    EXPECT_EQ(cds->RecordCount(), 4);
    EXPECT_EQ(cds->FieldByName("VCONDITION")->AsString(), "v2") << "the cursor stays on the posted record";
    // Posting re-sorts the record: Autumn falls between April and May, giving April, Autumn, May
    // (v4), May (v1).
    EXPECT_EQ(Column("NCONDITION"), (std::vector<std::string>{"April", "Autumn", "May", "May"}));
    EXPECT_FALSE(cds->FindKey({Variant("May"), Variant("u1"), Variant("GLTB07")}));
    ASSERT_TRUE(cds->FindKey({Variant("Autumn"), Variant("u1"), Variant("GLTB07")}));
    // A one-value key matches on the first index field only and lands on the first match in index
    // order, May/u1/ACR01.
    ASSERT_TRUE(cds->FindKey({Variant("May")}));
    EXPECT_EQ(cds->FieldByName("VCONDITION")->AsString(), "v4") << "the first record of a shorter key";

    // Cancel throws an edit away.
    cds->Edit();
    cds->FieldByName("NCONDITION")->SetAsString("Winter");
    cds->Cancel();
    EXPECT_EQ(cds->FieldByName("NCONDITION")->AsString(), "May");
}

TEST_F(ClientDataSet, IndexFieldNamesAndLocate) {
    cds->Open();
    cds->SetIndexFieldNames("PROGRAMME;NCONDITION");
    // PROGRAMME then NCONDITION gives ACR01/May (v4), GLTB07/April (v3), then v1 before v2, ties
    // keeping their provider order.
    EXPECT_EQ(Column("VCONDITION"), (std::vector<std::string>{"v4", "v3", "v1", "v2"}));
    // A field name that is not there throws and leaves the previous list in place.
    EXPECT_THROW(cds->SetIndexFieldNames("NOPE"), plat::EDatabaseError);
    EXPECT_EQ(cds->IndexFieldNames(), "PROGRAMME;NCONDITION");

    // loCaseInsensitive lets "U1" and "april" match u1 and April (v3); with no options the same
    // values fail.
    EXPECT_TRUE(
        cds->Locate("CREATOR;NCONDITION", Row({Variant("U1"), Variant("april")}), {loCaseInsensitive}));
    EXPECT_EQ(cds->FieldByName("VCONDITION")->AsString(), "v3");
    EXPECT_FALSE(cds->Locate("CREATOR;NCONDITION", Row({Variant("U1"), Variant("april")}), {}));
    // loPartialKey matches a prefix, so "Ap" finds April.
    EXPECT_TRUE(cds->Locate("NCONDITION", Variant("Ap"), {loPartialKey}));
    // Two field names with a single value, not a two-element array, throw.
    EXPECT_THROW(cds->Locate("CREATOR;NCONDITION", Variant("u1")), plat::EDatabaseError);

    // Clearing the field list leaves no index, so FindKey throws.
    cds->SetIndexFieldNames("");
    EXPECT_THROW(cds->FindKey({Variant("May")}), plat::EDatabaseError);
}

TEST_F(ClientDataSet, FieldTextGoesThroughTheTextEvents) {
    class THooks : public TObject {
      public:
        // Text passes display false and gets parentheses, DisplayText passes true and gets
        // brackets; AsString bypasses the event.
        void GetText(TField* sender, std::string& text, bool display) {
            text = (display ? "[" : "(") + sender->AsString() + (display ? "]" : ")");
        }
        // SetText goes through this hook, which stores the value with SetAsString, so "x" is
        // stored as "typed x".
        void SetText(TField* sender, const std::string& text) { sender->SetAsString("typed " + text); }
    } hooks;
    cds->Open();
    TField* name = cds->FieldByName("NCONDITION");
    // Without a label of its own, DisplayLabel is the field name.
    EXPECT_EQ(name->DisplayLabel(), "NCONDITION");
    name->SetDisplayLabel("方案名称");
    EXPECT_EQ(name->DisplayLabel(), "方案名称");
    name->OnGetText = TFieldGetTextEvent::Of<&THooks::GetText>(&hooks);
    name->OnSetText = TFieldSetTextEvent::Of<&THooks::SetText>(&hooks);
    EXPECT_EQ(name->Text(), "(May)");
    EXPECT_EQ(name->DisplayText(), "[May]");
    EXPECT_EQ(name->AsString(), "May");

    EXPECT_THROW(name->SetText("x"), plat::EDatabaseError) << "not in edit mode";
    cds->Edit();
    name->SetText("x");
    EXPECT_EQ(name->AsString(), "typed x");
    name->SetAsString("a name longer than twenty bytes");
    // The field was declared with size 20, so the value keeps its first 20 bytes.
    EXPECT_EQ(name->AsString(), "a name longer than t") << "cut to the field's size";
    cds->Post();
}

TEST_F(ClientDataSet, LocalDatasetsConvertValuesAndKeepTheirRowsWhileOpen) {
    auto* local = new TClientDataSet(owner);
    // The fourth argument of the NAME definition marks it required, so Post refuses while NAME is
    // empty.
    local->FieldDefs()->Add("ID", ftInteger);
    local->FieldDefs()->Add("AMOUNT", ftFloat);
    local->FieldDefs()->Add("DAY", ftDate);
    local->FieldDefs()->Add("NAME", ftString, 10, true);
    local->CreateDataSet();
    EXPECT_TRUE(local->Active());
    EXPECT_TRUE(local->IsEmpty());
    EXPECT_TRUE(local->Eof() && local->Bof());

    local->Append();
    // Values are converted to the field's type: the string "12" becomes the integer 12 and the
    // variant "2.5" the float 2.5.
    local->FieldByName("ID")->SetAsString("12");
    local->FieldByName("AMOUNT")->SetValue(Variant("2.5"));
    local->FieldByName("DAY")->SetAsDateTime(plat::EncodeDate(2024, 5, 1));
    EXPECT_THROW(local->Post(), plat::EDatabaseError) << "NAME is required";
    local->FieldByName("NAME")->SetAsString("first");
    local->Post();
    EXPECT_EQ(local->FieldByName("ID")->AsInteger(), 12);
    EXPECT_DOUBLE_EQ(local->FieldByName("AMOUNT")->AsFloat(), 2.5);
    EXPECT_EQ(local->FieldByName("DAY")->AsDateTime(), plat::EncodeDate(2024, 5, 1));
    // Outside edit mode setting any field throws EDatabaseError; in edit mode text that is not a
    // number throws EConvertError, and an empty string makes the field null.
    EXPECT_THROW(local->FieldByName("ID")->SetAsString("x"), plat::EDatabaseError);
    local->Edit();
    EXPECT_THROW(local->FieldByName("ID")->SetAsString("twelve"), plat::EConvertError);
    local->FieldByName("ID")->SetAsString("");
    EXPECT_TRUE(local->FieldByName("ID")->IsNull());
    local->Cancel();

    // After the Cancel the cursor is on "first", so the inserted record goes before it.
    local->Insert();  // before the current record
    local->FieldByName("NAME")->SetAsString("zeroth");
    local->Post();
    local->Append();
    local->FieldByName("NAME")->SetAsString("second");
    local->Next();  // moving posts a changed record
    EXPECT_EQ(local->RecordCount(), 3);
    local->First();
    std::vector<std::string> names;
    for (; !local->Eof(); local->Next())
        names.push_back(local->FieldByName("NAME")->AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"zeroth", "first", "second"}));

    // Record numbers start at 1: record 2 is "first". Its bookmark survives deleting "zeroth",
    // after which it is record 1.
    local->SetRecNo(2);
    const TBookmark mark = local->GetBookmark();
    local->First();
    local->Delete();
    local->GotoBookmark(mark);
    EXPECT_EQ(local->FieldByName("NAME")->AsString(), "first");
    EXPECT_EQ(local->RecNo(), 1);

    // Disable calls nest: controls stay disabled until each DisableControls has its
    // EnableControls.
    local->DisableControls();
    local->DisableControls();
    local->EnableControls();
    EXPECT_TRUE(local->ControlsDisabled());
    local->EnableControls();
    EXPECT_FALSE(local->ControlsDisabled());

    local->Close();
    EXPECT_THROW(local->Open(), plat::EDatabaseError) << "a local dataset has no provider to reopen from";
}

// A data source is found by its class name, names its dataset in a definition, and forgets a
// dataset that is freed.
TEST_F(ClientDataSet, DataSourceForgetsAFreedDataSet) {
    // Created through the class registry by name, with owner as its owner so TearDown frees it;
    // SetObjectProp sets the dataset by property name, as reading a definition would.
    auto* source = static_cast<TDataSource*>(FindClass("TDataSource")->CreateInstance(owner));
    SetObjectProp(source, "DataSet", cds);
    EXPECT_EQ(source->DataSet(), cds);
    cds->Free();
    // Nulled so the fixture keeps no pointer to the freed dataset.
    cds = nullptr;
    EXPECT_EQ(source->DataSet(), nullptr);
}

}  // namespace
