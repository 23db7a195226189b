// The XML document object the system uses (the platform's DOM document, loaded synchronously), over
// libxml2. Texts going in and coming out are code-page bytes of the machine's ANSI code page, as the
// platform's wide strings become AnsiStrings; inside, the document is Unicode.
//
// A text is loaded as the platform loads a string: it is already characters, so its declaration's
// encoding is not used. A file is loaded by its declaration; "GB2312"/"GBK" are read as code page
// 936 and "Big5" as code page 950, as on the platform.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

class TXmlNode;

class TXmlDocument {
  public:
    TXmlDocument();
    ~TXmlDocument();
    TXmlDocument(const TXmlDocument&) = delete;
    TXmlDocument& operator=(const TXmlDocument&) = delete;

    // Replace the document; false when the text does not parse (the document is empty then and
    // ParseErrorReason tells why).
    bool LoadXML(const std::string& text);
    bool Load(const std::string& windowsFileName);
    const std::string& ParseErrorReason() const { return parseError_; }
    bool Empty() const { return doc_ == nullptr; }

    TXmlNode DocumentElement() const;
    // The document itself as a node (an empty document gets one), for selections and for appending
    // the root element.
    TXmlNode DocumentNode();
    // The first node the XPath expression selects from the document; a null node when none (or
    // when the expression is no XPath).
    TXmlNode SelectSingleNode(const std::string& xpath) const;
    std::vector<TXmlNode> SelectNodes(const std::string& xpath) const;
    // The document as XML text (the declaration included when the document has one).
    std::string Xml() const;

  private:
    bool Parse(const std::string& utf8, const char* encoding);

    std::shared_ptr<_xmlDoc> doc_;
    std::string parseError_;
};

// A node of a document (element, attribute or text), or the null node. It keeps its document alive.
class TXmlNode {
  public:
    TXmlNode() = default;
    bool IsNull() const { return node_ == nullptr; }
    explicit operator bool() const { return node_ != nullptr; }

    std::string NodeName() const;
    // The text of the node (an attribute's value, an element's text content).
    std::string Text() const;
    bool IsElement() const;

    TXmlNode SelectSingleNode(const std::string& xpath) const;
    std::vector<TXmlNode> SelectNodes(const std::string& xpath) const;

    // Element operations; on other nodes they do nothing or give nothing.
    bool HasAttribute(const std::string& name) const;
    std::string GetAttribute(const std::string& name) const;  // empty when missing
    void SetAttribute(const std::string& name, const std::string& value);
    // The attributes in document order, as (name, value).
    std::vector<std::pair<std::string, std::string>> Attributes() const;
    // Appends a new element of this name to an element, or as the root of a document node that
    // has none; the new element (a null node when nothing was appended).
    TXmlNode AppendElement(const std::string& name);
    // The node as XML text.
    std::string Xml() const;

    // A node of a libxml2 document (for the DOM's own code).
    TXmlNode(std::shared_ptr<_xmlDoc> doc, _xmlNode* node) : doc_(std::move(doc)), node_(node) {}

  private:
    std::shared_ptr<_xmlDoc> doc_;
    _xmlNode* node_ = nullptr;
};
