// Fuzz target of XML documents: the first byte chooses whether the document is loaded as a text or
// as a file (by its declaration's encoding); the first line is an XPath expression (the reader
// builds them from component names and message keys), the rest the document. Every node of the
// document and every node the expression selects is read; a document that loads is written out,
// loaded again and changed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/FuzzMachine.h"
#include "runtime/XmlDom.h"

namespace {

void Read(const TXmlNode& node) {
    node.NodeName();
    node.Text();
    if (!node.IsElement()) return;
    for (const auto& [name, value] : node.Attributes())
        node.GetAttribute(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzInput input(data, size);
    const bool fromFile = input.Byte() & 1;
    const std::string xpath(input.Part());
    const std::string text(input.Rest());

    TXmlDocument document;
    bool loaded = false;
    if (fromFile) {
        constexpr const char* kFile = "C:\\KRV\\Client\\MultiLanguage\\CHS\\Fuzz.Lng";
        fuzzsupport::WriteMachineFile(kFile, text);
        loaded = document.Load(kFile);
    } else {
        loaded = document.LoadXML(text);
    }
    for (const TXmlNode& node : document.SelectNodes("//node()"))
        Read(node);
    for (const TXmlNode& node : document.SelectNodes(xpath))
        Read(node);
    if (TXmlNode node = document.SelectSingleNode(xpath)) node.SelectNodes(xpath);
    if (!loaded) return 0;

    TXmlDocument again;
    again.LoadXML(document.Xml());
    if (TXmlNode root = document.DocumentElement()) {
        root.SetAttribute("Fuzz", text.substr(0, 16));
        root.AppendElement("Fuzz").Xml();
    }
    return 0;
}
