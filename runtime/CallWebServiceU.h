// The web-service call and the XML document operations used on its answers.
#pragma once

#include <memory>
#include <string>

#include "runtime/XmlDom.h"

// The document type, encoding attribute and declarations NormalizeXmlText inserts.
inline constexpr const char* kXmlDocumentType = "<!DOCTYPE SC[<!ENTITY stdd \"&amp;stdd;\">]>";
inline constexpr const char* kXmlEncodingAttribute = " encoding=\"GB2312\"";
inline constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";

// Hands the request to CallWebServiceFx of the library "CallWebService.dll" and returns the answer,
// every line followed by CR LF. The answer goes through a file of the temporary folder named
// "~Tavro_" + the local time as "yyyymmddhhnnsszzz" + ".tmp" ("_1", "_2", ... before ".tmp" when
// that file exists already), deleted after reading. Without the library or the function the answer
// is empty; a failure the library reports, or an answer file that cannot be read, raises.
std::string CallWebService(const std::string& address, const std::string& method, const std::string& request);

// The text with an XML declaration, an encoding and the document type, judged by the head of the
// text (its first 100 characters up to the first CR LF).
std::string NormalizeXmlText(const std::string& text);

std::shared_ptr<TXmlDocument> NewXmlDocument();
// A document of the text; an unparsable text gives an empty document.
std::shared_ptr<TXmlDocument> LoadXmlText(const std::string& text);
std::shared_ptr<TXmlDocument> LoadNormalizedXml(const std::string& text);

// The first node the path selects below node; when there is none and create is true, a new element
// named by the path, appended to node.
TXmlNode FindXmlNode(TXmlNode node, const std::string& path, bool create);
// The attribute's value; empty when missing (or when the node is no element).
std::string GetXmlAttribute(const TXmlNode& element, const std::string& name);
void SetXmlAttribute(TXmlNode element, const std::string& name, const std::string& value);
