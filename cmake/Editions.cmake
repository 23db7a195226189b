# The plug-in comes in three editions built from one tree (current, classic, Traditional). Every
# layer from the system's controls upwards is compiled once per edition, with the edition fixed at
# compile time through GLTB_EDITION (see platform/BuildEdition.h).
#
#   gltb_edition_library(<name> SOURCES <files...> [LIBS <per-edition libs...>] [PUBLIC_LIBS <libs...>])
#
# creates the static libraries <name>_current, <name>_classic and <name>_traditional. A per-edition
# library named in LIBS is linked in its matching edition (LIBS runtime links runtime_current into
# <name>_current, ...); PUBLIC_LIBS are linked as they are (plat, ui). <name> itself is an alias of
# the current edition, for tests.
set(GLTB_EDITIONS current classic traditional)
set(GLTB_EDITION_current 0)
set(GLTB_EDITION_classic 1)
set(GLTB_EDITION_traditional 2)

function(gltb_edition_library name)
    cmake_parse_arguments(E "" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
    foreach(edition ${GLTB_EDITIONS})
        set(target ${name}_${edition})
        add_library(${target} STATIC ${E_SOURCES})
        target_compile_definitions(${target} PUBLIC GLTB_EDITION=${GLTB_EDITION_${edition}})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        foreach(lib ${E_LIBS})
            target_link_libraries(${target} PUBLIC ${lib}_${edition})
        endforeach()
        target_link_libraries(${target} PUBLIC ${E_PUBLIC_LIBS})
    endforeach()
    add_library(${name} ALIAS ${name}_current)
endfunction()
