# Writes OUTPUT, a C++ source registering the files of INPUTS (separated by "|") as embedded form
# definitions. Run by gltb_embed_forms (cmake/Embed.cmake).
string(REPLACE "|" ";" inputs "${INPUTS}")
set(arrays "")
set(calls "")
set(index 0)
foreach(input ${inputs})
    get_filename_component(name ${input} NAME)
    file(READ ${input} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const unsigned char kData${index}[] = {${bytes}0x00};\n")
    string(APPEND calls "        ui::RegisterFormResource(\"${name}\", std::string_view(reinterpret_cast<const char*>(kData${index}), ${size}));\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from form definitions by cmake/EmbedForms.cmake; do not edit.
#include <string_view>

#include \"ui/Resources.h\"

namespace {
${arrays}
struct Registration {
    Registration() {
${calls}    }
};
const Registration registration;
}  // namespace
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
