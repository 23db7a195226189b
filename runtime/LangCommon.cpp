/*
 * Sets a published property from text by a dotted path. Each part before the last dot must name a
 * class-valued property, and the function recurses into the object it holds until one name
 * remains. Any exception from the type-information calls becomes false.
 */
#include "runtime/LangCommon.h"

#include "platform/SysUtils.h"
#include "ui/TypInfo.h"

bool SetPropValueIncludeSub(ui::TObject* obj, const std::string& path, const std::string& value) {
    if (!obj) return false;
    try {
        if (const size_t dot = path.find('.'); dot != std::string::npos) {
            const std::string head = plat::Trim(path.substr(0, dot));
            // A missing or non-object step fails the whole path rather than setting something on
            // obj itself.
            if (!ui::HasProperty(obj, head, ui::tkClass)) return false;
            return SetPropValueIncludeSub(ui::GetObjectProp(obj, head), path.substr(dot + 1), value);
        }
        const std::string name = plat::Trim(path);
        const ui::TPropInfo* prop = ui::GetPropInfo(obj, name);
        if (!prop || !prop->Writable()) return false;
        std::string text = value;
        switch (prop->Kind()) {
            case ui::tkInteger:
                // An integer type with an identifier map accepts a name from that map; text that
                // is no known name falls through to SetPropText unchanged.
                if (const ui::TIdentMap* idents = prop->PropType->Idents) {
                    std::int32_t known = 0;
                    if (ui::IdentToInt(*idents, plat::Trim(value), known)) {
                        ui::SetOrdProp(obj, name, known);
                        return true;
                    }
                }
                break;
            case ui::tkEnumeration:
            case ui::tkSet: {
                int number = 0;
                // Numeric text is passed as given; any other text is trimmed so that surrounding
                // spaces do not spoil the name.
                if (!plat::TryStrToInt(value, number)) text = plat::Trim(value);
                break;
            }
            default:
                break;
        }
        ui::SetPropText(obj, name, text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
