// Published-property type information of the code-page enumerations, so that components can
// publish a DesignType (the converter, the language controller) and form definitions can set it.
#pragma once

#include "runtime/CodePageTypes.h"
#include "ui/TypInfo.h"

namespace ui {
UI_DECLARE_TYPEINFO(TDesignType);
UI_DECLARE_TYPEINFO(TCodePageChangeType);
}  // namespace ui
