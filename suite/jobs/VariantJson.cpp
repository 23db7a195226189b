// Variants as JSON.
#include "suite/jobs/VariantJson.h"

#include <cmath>
#include <cstdio>

#include "platform/CodePage.h"
#include "platform/SysUtils.h"
#include "suite/common/DbText.h"

namespace suite {

namespace {

std::string Utf8Literal(std::string_view utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", c);
                    out += code;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string Number(double d) {
    if (!std::isfinite(d)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", d);
    double back = 0;
    // The shortest form that reads back as the same number.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, d);
        if (std::sscanf(text, "%lf", &back) == 1 && back == d) break;
    }
    return text;
}

std::string Kind(const plat::Variant& v) {
    return "{\"kind\": " + Utf8Literal(plat::VarTypeAsText(v.Type()));
}

}  // namespace

std::string JsonText(std::string_view databaseText, unsigned codePage) {
    return Utf8Literal(plat::CodePageToUtf8(codePage, databaseText));
}

std::string VariantToJson(const plat::Variant& v, int indent, unsigned codePage) {
    if (v.IsArray()) {
        const plat::VariantArray& a = v.Array();
        std::string out = Kind(v) + ", \"bounds\": [";
        for (size_t d = 0; d < a.Bounds().size(); ++d)
            out += (d ? ", [" : "[") + std::to_string(a.LowBound(static_cast<int>(d) + 1)) + ", " +
                   std::to_string(a.HighBound(static_cast<int>(d) + 1)) + "]";
        out += "], \"items\": [";
        const std::string pad(static_cast<size_t>(indent + 2), ' ');
        bool first = true;
        for (const plat::Variant& e : a.Elements()) {
            out += (first ? "\n" : ",\n") + pad + VariantToJson(e, indent + 2, codePage);
            first = false;
        }
        if (!first) out += "\n" + std::string(static_cast<size_t>(indent), ' ');
        return out + "]}";
    }
    switch (v.Type()) {
        case plat::varEmpty:
        case plat::varNull:
            return Kind(v) + "}";
        case plat::varBoolean:
            return Kind(v) + ", \"value\": " + (v.AsBoolean() ? "true" : "false") + "}";
        case plat::varString:
            return Kind(v) + ", \"value\": " + JsonText(v.StringRef(), codePage) + "}";
        case plat::varOleStr:
            return Kind(v) +
                   ", \"value\": " + Utf8Literal(plat::WideToMultiByte(plat::CP_UTF8, v.WideStringRef())) +
                   "}";
        case plat::varDate:
            return Kind(v) + ", \"value\": " +
                   Utf8Literal(plat::FormatDateTime("yyyy\"-\"mm\"-\"dd hh\":\"nn\":\"ss", v.AsDateTime())) +
                   "}";
        case plat::varError:
            return Kind(v) + ", \"value\": " + std::to_string(v.ErrorCode()) + "}";
        case plat::varDispatch:
        case plat::varUnknown:
            return Kind(v) + "}";
        default:
            if (v.IsFloat()) return Kind(v) + ", \"value\": " + Number(v.AsDouble()) + "}";
            return Kind(v) + ", \"value\": " + std::to_string(v.AsInt64()) + "}";
    }
}

}  // namespace suite
