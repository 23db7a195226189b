// LibStrs: the re-reading of texts inside variants between code-page bytes and wide text.
#include <string>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "runtime/LibStrs.h"

namespace {

enum class TextDirection { ToWide, ToBytes };

plat::VarType ConvertedElementType(plat::VarType type, TextDirection direction) {
    if (direction == TextDirection::ToWide && type == plat::varString) return plat::varOleStr;
    if (direction == TextDirection::ToBytes && type == plat::varOleStr) return plat::varString;
    return type;
}

// v with every text of the direction's source kind converted, at any depth of nested arrays and in
// arrays of any number of dimensions; the arrays keep their bounds.
plat::Variant ConvertTexts(const plat::Variant& v, unsigned codePage, TextDirection direction) {
    if (v.IsArray()) {
        const plat::VariantArray& source = v.Array();
        plat::VariantArray result(source.Bounds(), ConvertedElementType(source.ElementType(), direction));
        auto& out = result.Elements();
        const auto& in = source.Elements();
        if (out.size() != in.size()) throw plat::EVariantArrayCreateError("Variant array copy mismatch");
        for (size_t i = 0; i < in.size(); ++i)
            out[i] = ConvertTexts(in[i], codePage, direction);
        return plat::Variant(std::move(result));
    }
    if (direction == TextDirection::ToWide && v.Type() == plat::varString) {
        return plat::Variant(plat::MultiByteToWide(codePage, v.StringRef()));
    }
    if (direction == TextDirection::ToBytes && v.Type() == plat::varOleStr) {
        return plat::Variant(plat::WideToMultiByte(codePage, v.WideStringRef()));
    }
    return v;
}

// Converts v, or logs the failure under the given line tag and hands v back unchanged.
plat::Variant ConvertOrLog(const plat::Variant& v, unsigned codePage, TextDirection direction,
                           const char* lineTag) {
    try {
        if (!plat::IsValidCodePage(codePage)) {
            throw plat::EConvertError("Code page " + std::to_string(codePage) + " is not installed");
        }
        return ConvertTexts(v, codePage, direction);
    } catch (const std::exception& e) {
        WriteAlertLog("libstrs", std::string(lineTag) + plat::ExceptionMessage(e), "D");
    } catch (...) {
        WriteAlertLog("libstrs", std::string(lineTag) + "unknown failure", "D");
    }
    return v;
}

}  // namespace

plat::Variant VxStrToWideString(const plat::Variant& v, unsigned codePage) {
    return ConvertOrLog(v, codePage, TextDirection::ToWide, "LINE[115] ");
}

plat::Variant VxWideStringToStr(const plat::Variant& v, unsigned codePage) {
    return ConvertOrLog(v, codePage, TextDirection::ToBytes, "LINE[2735] ");
}
