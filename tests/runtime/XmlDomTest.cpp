// The XML document with documents from outside: language files and web-service answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/XmlDom.h"
#include "support/TempMachine.h"

namespace {

// Everything a reader can get out of a document: its text, its root's text and attributes.
std::string Everything(const TXmlDocument& doc) {
    // Gathers the serialized document, the root's text and every root attribute as name=value, so
    // every place an expanded entity could land is searched.
    std::string all = doc.Xml() + doc.DocumentElement().Text();
    for (const auto& [name, value] : doc.DocumentElement().Attributes())
        all += name + "=" + value;
    return all;
}

TEST(XmlDocument, ADocumentCannotPullAFileOfTheHostIn) {
    testsupport::TempMachine machine;
    const std::string secret = "secret of the host";
    // Written into the temporary machine; the returned path is turned into a file URL.
    const std::string file = "file://" + machine.WriteFile("C:\\secret.txt", secret).string();
    // A DTD whose entity value is the host file's text, used by the parameter-entity and
    // external-DTD cases.
    const std::string dtd =
        "file://" + machine.WriteFile("C:\\secret.dtd", "<!ENTITY s \"" + secret + "\">").string();
    const struct {
        const char* name;
        std::string xml;
    } cases[] = {
        {"external entity", "<!DOCTYPE a [<!ENTITY x SYSTEM \"" + file + "\">]><a>&x;</a>"},
        {"external entity in an attribute",
         "<!DOCTYPE a [<!ENTITY x SYSTEM \"" + file + "\">]><a b=\"&x;\"/>"},
        {"external parameter entity", "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + dtd + "\"> %p;]><a>&s;</a>"},
        {"external document type", "<!DOCTYPE a SYSTEM \"" + dtd + "\"><a>&s;</a>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As a text (a web-service answer) and as a file (a language file).
        TXmlDocument text;
        // The result of LoadXML is not checked, so refusing the document and loading it without
        // the text both pass.
        text.LoadXML(c.xml);
        EXPECT_EQ(Everything(text).find(secret), std::string::npos) << Everything(text);
        // The same document as a file on the machine, loaded by path the way a language file is.
        machine.WriteFile("C:\\hostile.Lng", c.xml);
        TXmlDocument file;
        file.Load("C:\\hostile.Lng");
        EXPECT_EQ(Everything(file).find(secret), std::string::npos) << Everything(file);
    }
}

TEST(XmlDocument, EntitiesDeclaredInTheDocumentReadAsTheirText) {
    TXmlDocument doc;
    // Entities declared inside the document are expanded both in text and in the attribute, where
    // [&x;] becomes [inner].
    ASSERT_TRUE(doc.LoadXML("<!DOCTYPE a [<!ENTITY x \"inner\">]><a b=\"[&x;]\">&x;</a>"))
        << doc.ParseErrorReason();
    EXPECT_EQ(doc.DocumentElement().Text(), "inner");
    EXPECT_EQ(doc.DocumentElement().GetAttribute("b"), "[inner]");
}

TEST(XmlDocument, NamespaceNodesOfASelectionAreNotHandedOut) {
    TXmlDocument doc;
    // The declaration on r gives namespace nodes that the namespace axis could select.
    ASSERT_TRUE(doc.LoadXML("<r xmlns:p=\"urn:p\"><p:a/></r>"));
    const struct {
        const char* xpath;
        std::vector<std::string> names;
    } cases[] = {
        {"//namespace::*", {}},
        {"/r/namespace::p", {}},
        {"/r | /r/namespace::*", {"r"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        // The axis alone yields an empty list; in the union with /r, r is kept and the namespace
        // nodes are dropped.
        for (const TXmlNode& node : doc.SelectNodes(c.xpath))
            names.push_back(node.NodeName());
        EXPECT_EQ(names, c.names) << c.xpath;
        const TXmlNode first = doc.SelectSingleNode(c.xpath);
        // With nothing selected, SelectSingleNode gives a node whose name reads as empty.
        EXPECT_EQ(first.NodeName(), c.names.empty() ? "" : c.names.front()) << c.xpath;
    }
    std::vector<std::string> names;
    // Relative to the root element, the namespace axis hands out nothing either.
    for (const TXmlNode& node : doc.DocumentElement().SelectNodes("namespace::*"))
        names.push_back(node.NodeName());
    EXPECT_TRUE(names.empty());
}

}  // namespace
