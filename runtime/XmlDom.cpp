/*
 * Wraps libxml2 behind TXmlDocument and TXmlNode. Text in the machine's ANSI code page is
 * converted to UTF-8 on the way in, and names, values and XML text are converted back on the way
 * out. TXmlDocument owns the libxml2 document through a shared_ptr whose deleter is xmlFreeDoc.
 * Each TXmlNode it hands out holds a copy of that pointer, so a node stays usable after its
 * TXmlDocument replaces or drops the document. Parse is the common path for LoadXML and Load, and
 * any failure there leaves the document empty with a reason. Both classes make their XPath
 * selections through Select, relative to a context node.
 */
#include "runtime/XmlDom.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>

#include <limits>
#include <mutex>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"

namespace {

// libxml2's xmlChar strings are UTF-8, so every name, value or expression handed to it passes
// through here first.
std::string ToUtf8(const std::string& ansi) {
    return plat::CodePageToUtf8(plat::CP_ACP, ansi);
}
// A null pointer from libxml2, such as a missing attribute or no content, becomes an empty string.
std::string FromUtf8(const xmlChar* utf8) {
    return utf8 ? plat::Utf8ToCodePage(plat::CP_ACP, reinterpret_cast<const char*>(utf8)) : std::string();
}
// The pointer lives only as long as s; callers pass temporaries, which last until the end of the
// full expression holding the libxml2 call.
const xmlChar* X(const std::string& s) {
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

// No XML_PARSE_NOENT, XML_PARSE_DTDLOAD, XML_PARSE_DTDATTR or XML_PARSE_DTDVALID: any of them makes
// the parser read external entities or an external DTD.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING;

// call_once runs xmlInitParser a single time, however many documents are built and on whatever
// threads.
void InitLibxml() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// The encoding named in a declaration at the start of bytes, lower case; empty when none.
std::string DeclaredEncoding(const std::string& bytes) {
    // Only the first 200 bytes are scanned, lower-cased so the match ignores case: a declaration
    // with encoding='GBK' gives "gbk".
    const std::string head = plat::LowerCase(bytes.substr(0, std::min<size_t>(bytes.size(), 200)));
    if (!head.starts_with("<?xml")) return {};
    const size_t end = head.find("?>");
    size_t at = head.find("encoding");
    // An "encoding" that appears only after "?>" is in the content, not the declaration, so it is
    // ignored.
    if (at == std::string::npos || (end != std::string::npos && at > end)) return {};
    at = head.find_first_of("\"'", at);
    if (at == std::string::npos) return {};
    // The closing quote must be the same character as the opening one.
    const size_t close = head.find(head[at], at + 1);
    return close == std::string::npos ? std::string() : head.substr(at + 1, close - at - 1);
}

// Evaluates xpath with context as the current node and keeps node results only; a number, string
// or boolean result gives an empty list, and firstOnly stops after the first usable node.
std::vector<TXmlNode> Select(const std::shared_ptr<_xmlDoc>& doc, xmlNodePtr context,
                             const std::string& xpath, bool firstOnly) {
    std::vector<TXmlNode> nodes;
    xmlXPathContextPtr ctxt = xmlXPathNewContext(doc.get());
    if (!ctxt) return nodes;
    // Relative expressions such as "*" are resolved from this node.
    ctxt->node = context;
    // An expression that is no XPath selects nothing; its error is not printed.
    xmlSetStructuredErrorFunc(nullptr, [](void*, xmlErrorPtr) {});
    xmlXPathObjectPtr result = xmlXPathEvalExpression(X(ToUtf8(xpath)), ctxt);
    // The default handler is restored right after evaluation, so the silencing does not reach
    // later libxml2 calls.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (result && result->type == XPATH_NODESET && result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            xmlNodePtr node = result->nodesetval->nodeTab[i];
            // A namespace node of a result is a copy that lives only as long as the result: it is no
            // node of the document and is not handed out.
            if (!node || node->type == XML_NAMESPACE_DECL) continue;
            // Each node carries a copy of the document pointer, keeping the document alive.
            nodes.emplace_back(doc, node);
            if (firstOnly) break;
        }
    }
    // Freeing the result frees the node set, not the nodes, which belong to the document.
    if (result) xmlXPathFreeObject(result);
    xmlXPathFreeContext(ctxt);
    return nodes;
}

}  // namespace

// ---- the document ----

TXmlDocument::TXmlDocument() {
    InitLibxml();
}
TXmlDocument::~TXmlDocument() = default;

bool TXmlDocument::Parse(const std::string& text, const char* encoding) {
    // The old document and reason are cleared first, so every failure below leaves Empty() true.
    doc_.reset();
    parseError_.clear();
    // xmlCtxtReadMemory takes the length as int; a larger text would be cut by the cast below.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        parseError_ = "the document is too large";
        return false;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        parseError_ = "out of memory";
        return false;
    }
    // The first error is the reason; the ones after it follow from it.
    std::string firstError;
    xmlSetStructuredErrorFunc(&firstError, [](void* first, xmlErrorPtr e) {
        auto* reason = static_cast<std::string*>(first);
        if (!reason->empty() || !e || e->level < XML_ERR_ERROR) return;
        *reason = e->message ? plat::Trim(e->message) : std::string("the document is not well formed");
        if (e->line > 0) *reason += " (line " + std::to_string(e->line) + ")";
    });
    // Documents come from outside (language files, web-service answers): entities declared in them
    // stay references and external ones are never read, no DTD is loaded and nothing is fetched from
    // the network, so a document cannot pull a file of the machine into itself.
    xmlDocPtr doc =
        xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), nullptr, encoding, kParseOptions);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    // libxml2 can return a document it recovered after errors; a false wellFormed rejects that
    // case too.
    if (!doc || !ctxt->wellFormed) {
        parseError_ = firstError.empty() ? std::string("the document is not well formed") : firstError;
        if (doc) xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        return false;
    }
    xmlFreeParserCtxt(ctxt);
    // From here the document is freed by doc_; the context is freed on both paths.
    doc_.reset(doc, xmlFreeDoc);
    // A text holding only a declaration or comments parses but has no root, and is refused.
    if (!xmlDocGetRootElement(doc)) {
        parseError_ = "the document has no root element";
        doc_.reset();
        return false;
    }
    return true;
}

bool TXmlDocument::LoadXML(const std::string& text) {
    // The text is turned into UTF-8 and parsed with UTF-8 forced, so any encoding named in its
    // declaration is overridden.
    return Parse(ToUtf8(text), "UTF-8");
}

bool TXmlDocument::Load(const std::string& windowsFileName) {
    std::string bytes;
    try {
        bytes = plat::ReadFileBytes(windowsFileName);
    } catch (const plat::Exception& e) {
        doc_.reset();
        // A read failure also empties the document; the reason is the exception text followed by
        // the file name.
        parseError_ = std::string(e.what()) + ": " + windowsFileName;
        return false;
    }
    const std::string declared = DeclaredEncoding(bytes);
    // GB2312, GBK and CP936 files are converted from code page 936, and Big5 and CP950 from 950,
    // before parsing as UTF-8; any other file goes to libxml2 as raw bytes with no encoding, so
    // libxml2 picks the encoding itself.
    if (declared == "gb2312" || declared == "gbk" || declared == "cp936")
        return Parse(plat::CodePageToUtf8(936, bytes), "UTF-8");
    if (declared == "big5" || declared == "cp950") return Parse(plat::CodePageToUtf8(950, bytes), "UTF-8");
    return Parse(bytes, nullptr);
}

TXmlNode TXmlDocument::DocumentNode() {
    // A fresh version 1.0 document is created on demand, so AppendElement can add a root to an
    // empty TXmlDocument; Empty() is false afterwards.
    if (!doc_) doc_.reset(xmlNewDoc(X("1.0")), xmlFreeDoc);
    // libxml2's xmlDoc begins with the same fields as xmlNode, so the cast node reports
    // XML_DOCUMENT_NODE as its type.
    return TXmlNode(doc_, reinterpret_cast<xmlNodePtr>(doc_.get()));
}

TXmlNode TXmlDocument::DocumentElement() const {
    if (!doc_) return {};
    return TXmlNode(doc_, xmlDocGetRootElement(doc_.get()));
}

TXmlNode TXmlDocument::SelectSingleNode(const std::string& xpath) const {
    if (!doc_) return {};
    // Starting from the document node makes relative expressions start at the top, just like
    // absolute ones.
    auto found = Select(doc_, reinterpret_cast<xmlNodePtr>(doc_.get()), xpath, true);
    return found.empty() ? TXmlNode() : found.front();
}

std::vector<TXmlNode> TXmlDocument::SelectNodes(const std::string& xpath) const {
    if (!doc_) return {};
    return Select(doc_, reinterpret_cast<xmlNodePtr>(doc_.get()), xpath, false);
}

std::string TXmlDocument::Xml() const {
    if (!doc_) return {};
    xmlChar* out = nullptr;
    int size = 0;
    // Format 0 adds no indentation; the UTF-8 output is converted to the ANSI code page below.
    xmlDocDumpFormatMemoryEnc(doc_.get(), &out, &size, "UTF-8", 0);
    std::string text =
        out ? std::string(reinterpret_cast<char*>(out), static_cast<size_t>(size)) : std::string();
    xmlFree(out);
    return plat::Utf8ToCodePage(plat::CP_ACP, text);
}

// ---- nodes ----

std::string TXmlNode::NodeName() const {
    return node_ ? FromUtf8(node_->name) : std::string();
}

std::string TXmlNode::Text() const {
    if (!node_) return {};
    // For an element this is the concatenated text of all descendants; the returned string is
    // newly allocated and freed below.
    xmlChar* content = xmlNodeGetContent(node_);
    std::string text = FromUtf8(content);
    xmlFree(content);
    return text;
}

bool TXmlNode::IsElement() const {
    return node_ && node_->type == XML_ELEMENT_NODE;
}

TXmlNode TXmlNode::SelectSingleNode(const std::string& xpath) const {
    if (!node_) return {};
    auto found = Select(doc_, node_, xpath, true);
    return found.empty() ? TXmlNode() : found.front();
}

std::vector<TXmlNode> TXmlNode::SelectNodes(const std::string& xpath) const {
    if (!node_) return {};
    return Select(doc_, node_, xpath, false);
}

bool TXmlNode::HasAttribute(const std::string& name) const {
    return IsElement() && xmlHasProp(node_, X(ToUtf8(name))) != nullptr;
}

std::string TXmlNode::GetAttribute(const std::string& name) const {
    if (!IsElement()) return {};
    xmlChar* value = xmlGetProp(node_, X(ToUtf8(name)));
    std::string text = FromUtf8(value);
    xmlFree(value);
    return text;
}

void TXmlNode::SetAttribute(const std::string& name, const std::string& value) {
    // xmlSetProp replaces an existing value or adds the attribute.
    if (IsElement()) xmlSetProp(node_, X(ToUtf8(name)), X(ToUtf8(value)));
}

std::vector<std::pair<std::string, std::string>> TXmlNode::Attributes() const {
    std::vector<std::pair<std::string, std::string>> list;
    if (!IsElement()) return list;
    for (xmlAttrPtr a = node_->properties; a; a = a->next) {
        // An attribute's value is held as child nodes; this joins them into one string.
        xmlChar* value = xmlNodeListGetString(node_->doc, a->children, 1);
        list.emplace_back(FromUtf8(a->name), FromUtf8(value));
        xmlFree(value);
    }
    return list;
}

TXmlNode TXmlNode::AppendElement(const std::string& name) {
    if (!node_) return {};
    if (node_->type == XML_DOCUMENT_NODE) {
        xmlDocPtr doc = reinterpret_cast<xmlDocPtr>(node_);
        // A document may have one root only, so a second one is refused with a null node.
        if (xmlDocGetRootElement(doc)) return {};
        xmlNodePtr root = xmlNewDocNode(doc, nullptr, X(ToUtf8(name)), nullptr);
        if (!root) return {};
        xmlDocSetRootElement(doc, root);
        return TXmlNode(doc_, root);
    }
    if (!IsElement()) return {};
    // The new element is appended as the last child, with no namespace and no content.
    xmlNodePtr child = xmlNewChild(node_, nullptr, X(ToUtf8(name)), nullptr);
    return child ? TXmlNode(doc_, child) : TXmlNode();
}

std::string TXmlNode::Xml() const {
    if (!node_) return {};
    xmlBufferPtr buffer = xmlBufferCreate();
    // Level 0 and format 0 dump the node without indentation and without an XML declaration.
    xmlNodeDump(buffer, node_->doc, node_, 0, 0);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                     static_cast<size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return plat::Utf8ToCodePage(plat::CP_ACP, text);
}
