// LangCommon: setting a published property from text by a dotted path.
#pragma once

#include <string>

#include "ui/Classes.h"

// Sets the property that path names ("Caption", "Font.Name", ...) below obj from text: value names
// of integer types (colours, character sets) are understood, enumeration and set texts are trimmed.
// True on success; false when a step is missing or the property refuses the value.
bool SetPropValueIncludeSub(ui::TObject* obj, const std::string& path, const std::string& value);
