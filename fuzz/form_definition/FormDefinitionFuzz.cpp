// Fuzz target of form definitions: the bytes are a definition text. Parsing may refuse it
// (EReadError) but never crash; a definition that parses is read into a new form, which may
// refuse it too (an unknown class, a property of the wrong kind) but never crash or leak.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Exceptions.h"
#include "ui/DfmParser.h"
#include "ui/FormReader.h"
#include "ui/Forms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ui::TDfmObject definition;
    try {
        definition = ui::ParseFormDefinition(text, "Fuzz.dfm");
        ui::DefinitionClassName(text);
    } catch (const plat::Exception&) {
        return 0;
    }
    if (definition.Kind != ui::TDfmObject::okObject) return 0;
    std::unique_ptr<ui::TForm> form(new ui::TForm(nullptr));
    try {
        ui::ReadComponentDefinitions(form.get(), {&definition}, {"Fuzz.dfm"});
    } catch (const plat::Exception&) {
    }
    return 0;
}
