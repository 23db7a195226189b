# The plug-in comes in three editions built from one tree (current, classic, Traditional). Every
# layer from the system's controls upwards is compiled once per edition, with the edition fixed at
# compile time through GLTB_EDITION (see platform/BuildEdition.h).
#
#   gltb_edition_library(<name> SOURCES <files...> [PACKAGE_SOURCES <files...>]
#                        [LIBS <per-edition libs...>] [PUBLIC_LIBS <libs...>])
#
# creates the static libraries <name>_current, <name>_classic and <name>_traditional. A per-edition
# library named in LIBS is linked in its matching edition (LIBS runtime links runtime_current into
# <name>_current, ...); PUBLIC_LIBS are linked as they are (plat, ui). <name> itself is an alias of
# the current edition, for tests.
#
# PACKAGE_SOURCES are units the classic edition takes from the maker's shared runtime package
# WdpkgD5 (the system's controls and the shared runtime units): the current and Traditional
# editions build them into their static library like SOURCES, the classic edition builds them into
# the shared library WdpkgD5 (bin/classic/, beside the classic plug-in) and links <name>_classic
# against it, so that the classic plug-in holds no copy of its own.
set(GLTB_EDITIONS current classic traditional)
set(GLTB_EDITION_current 0)
set(GLTB_EDITION_classic 1)
set(GLTB_EDITION_traditional 2)
set(GLTB_PACKAGE_EDITION classic)

# The classic edition's shared runtime package, created with the first library that has units in it.
function(gltb_package_library sources public_libs)
    if(NOT TARGET WdpkgD5)
        add_library(WdpkgD5 SHARED)
        target_compile_definitions(WdpkgD5 PUBLIC GLTB_EDITION=${GLTB_EDITION_${GLTB_PACKAGE_EDITION}})
        target_include_directories(WdpkgD5 PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_options(WdpkgD5 PRIVATE -Wl,--no-undefined)
        set_target_properties(WdpkgD5 PROPERTIES
            PREFIX ""
            LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/${GLTB_PACKAGE_EDITION})
    endif()
    target_sources(WdpkgD5 PRIVATE ${sources})
    target_link_libraries(WdpkgD5 PUBLIC ${public_libs})
endfunction()

function(gltb_edition_library name)
    cmake_parse_arguments(E "" "" "SOURCES;PACKAGE_SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
    if(E_PACKAGE_SOURCES)
        list(TRANSFORM E_PACKAGE_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
        gltb_package_library("${E_PACKAGE_SOURCES}" "${E_PUBLIC_LIBS}")
    endif()
    foreach(edition ${GLTB_EDITIONS})
        set(target ${name}_${edition})
        set(sources ${E_SOURCES})
        if(NOT edition STREQUAL GLTB_PACKAGE_EDITION)
            list(APPEND sources ${E_PACKAGE_SOURCES})
        endif()
        if(sources)
            add_library(${target} STATIC ${sources})
            set(scope PUBLIC)
        else()
            add_library(${target} INTERFACE)
            set(scope INTERFACE)
        endif()
        target_compile_definitions(${target} ${scope} GLTB_EDITION=${GLTB_EDITION_${edition}})
        target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
        foreach(lib ${E_LIBS})
            target_link_libraries(${target} ${scope} ${lib}_${edition})
        endforeach()
        if(edition STREQUAL GLTB_PACKAGE_EDITION AND E_PACKAGE_SOURCES)
            target_link_libraries(${target} ${scope} WdpkgD5)
        endif()
        target_link_libraries(${target} ${scope} ${E_PUBLIC_LIBS})
    endforeach()
    add_library(${name} ALIAS ${name}_current)
endfunction()
