# Writes a C++ file holding the seed files as string constants:
#   cmake -DOUTPUT=<file.cpp> -DINPUTS=<a.sql|b.sql> -P EmbedSeed.cmake
# Each file becomes suite::seed::<name> (the file name with "-" and "." as "_"), a std::string_view
# of its exact bytes (UTF-8).
set(content "// Generated from suite/data at build time; do not edit.\n#include \"suite/data/SeedFiles.h\"\n\nnamespace suite::seed {\n\n")
string(REPLACE "|" ";" INPUTS "${INPUTS}")
foreach(input ${INPUTS})
    get_filename_component(name ${input} NAME)
    string(REGEX REPLACE "[-.]" "_" symbol ${name})
    file(READ ${input} hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR byteCount "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    string(APPEND content "static const char k_${symbol}[] = {${bytes} 0};\n")
    string(APPEND content "const std::string_view ${symbol}(k_${symbol}, ${byteCount});\n\n")
endforeach()
string(APPEND content "}  // namespace suite::seed\n")
file(WRITE ${OUTPUT}.tmp "${content}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
