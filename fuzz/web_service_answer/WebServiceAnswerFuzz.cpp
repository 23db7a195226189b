// Fuzz target of the web-service answer: the bytes are the answer text. It is given its
// declaration and document type, loaded, and read as the callers read answers: the status, the
// record and its fields, an element added to the record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/CallWebServiceU.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    const std::shared_ptr<TXmlDocument> document = LoadNormalizedXml(answer);
    TXmlNode root = document->DocumentNode();
    const TXmlNode status = FindXmlNode(root, "//Status[@code]", false);
    GetXmlAttribute(status, "code");
    GetXmlAttribute(status, "Description");
    TXmlNode record = FindXmlNode(root, "//Record", false);
    for (const TXmlNode& field : record.SelectNodes("Field")) {
        GetXmlAttribute(field, "name");
        GetXmlAttribute(field, "value");
    }
    if (document->Empty()) return 0;
    TXmlNode added = FindXmlNode(record.IsNull() ? document->DocumentElement() : record, "Extra", true);
    SetXmlAttribute(added, "Msg", answer.substr(0, 32));
    document->Xml();
    return 0;
}
