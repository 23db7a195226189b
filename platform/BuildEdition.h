// The edition a module of the tree is compiled as. The layers from the system's controls upwards are
// compiled once per edition (cmake/Editions.cmake) with GLTB_EDITION set to 0 (current), 1 (classic)
// or 2 (Traditional); the edition is fixed at build time and nothing changes it at run time.
#pragma once

#ifndef GLTB_EDITION
#error "GLTB_EDITION is not set: build this unit through gltb_edition_library"
#endif

enum TBuildEdition { beCurrent = 0, beClassic = 1, beTraditional = 2 };

inline constexpr TBuildEdition kBuildEdition = static_cast<TBuildEdition>(GLTB_EDITION);
