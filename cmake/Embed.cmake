# Form definitions (.dfm, UTF-8) are embedded in the modules that use them:
#
#   gltb_embed_forms(<target> FILES <files...>)
#
# generates, at build time, a C++ source that registers each file with ui::RegisterFormResource
# when the module is loaded; the ui library then finds a class's definition by the class name on
# the file's first line (ui::FindFormResource). Editing a file re-embeds it.
#
# For a static library the registration is compiled into every module that links the library (an
# object file of a static library that nothing refers to would be left out by the linker); the same
# file embedded twice is registered once.
set(GLTB_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedForms.cmake)

function(gltb_embed_forms target)
    cmake_parse_arguments(E "" "" "FILES" ${ARGN})
    set(inputs)
    foreach(file ${E_FILES})
        get_filename_component(path ${file} ABSOLUTE)
        list(APPEND inputs ${path})
    endforeach()
    string(REPLACE ";" "|" joined "${inputs}")
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DINPUTS=${joined} -P ${GLTB_EMBED_SCRIPT}
        DEPENDS ${inputs} ${GLTB_EMBED_SCRIPT}
        COMMENT "Embedding the form definitions of ${target}"
        VERBATIM)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
        add_library(${target}_forms OBJECT ${output})
        target_link_libraries(${target}_forms PRIVATE ui)
        target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_forms>)
        add_dependencies(${target} ${target}_forms)
    else()
        target_sources(${target} PRIVATE ${output})
    endif()
endfunction()
