// Text put into markup: the five characters that would end or change element text or a quoted
// attribute value become entities. The apostrophe is "&apos;" in XML and "&#39;" in HTML pages
// (older HTML readers do not know "&apos;"). In an XML attribute value line breaks and tabs become
// character references too, since a reader would turn them into blanks.
#pragma once

#include <string>
#include <string_view>

namespace plat {

enum class TMarkupKind { Xml, XmlAttribute, Html };

inline std::string MarkupEscaped(std::string_view text, TMarkupKind kind) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += kind == TMarkupKind::Html ? "&#39;" : "&apos;";
                break;
            case '\r':
            case '\n':
            case '\t':
                if (kind == TMarkupKind::XmlAttribute) {
                    out += c == '\r' ? "&#13;" : c == '\n' ? "&#10;" : "&#9;";
                    break;
                }
                out += c;
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace plat
