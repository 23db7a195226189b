// Reading form definitions into components, as the platform's reader does: the root's properties,
// its components (created by class name, owned by the root, given their parents, stored in the
// root's published fields of the same name), handler names bound to the root's published methods,
// references to components resolved once everything is read, and Loaded called on every component
// read. A derived form's definition starts with `inherited` and changes or adds to what its
// ancestors' definitions made.
#pragma once

#include <memory>
#include <string_view>

#include "ui/Component.h"
#include "ui/DfmParser.h"

namespace ui {

// Reads the embedded definitions of root's class chain, base class first; false when none of its
// classes has one. Failures raise EReadError naming the file and line.
bool ReadFormDefinitions(TComponent* root);

// Reads definitions given as parsed trees (base first) into root; the first must begin with
// `object`, the others with `inherited`.
void ReadComponentDefinitions(TComponent* root, const std::vector<const TDfmObject*>& definitions,
                              const std::vector<std::string>& fileNames);

// The parsed definition of a class, parsed once per program code page and kept; nullptr when the
// class has no embedded definition.
std::shared_ptr<const TDfmObject> ParsedFormDefinition(std::string_view className);

}  // namespace ui
