/*
 * Enumerator names, in value order, for published properties.
 */
#include "runtime/CodePageTypeInfo.h"

UI_DEFINE_ENUM_TYPE(TDesignType, "dtClient", "dtServer")
UI_DEFINE_ENUM_TYPE(TCodePageChangeType, "cpcNone", "cpcBig5ToGB", "cpcGBToBig5", "cpcBig5Font", "cpcGBFont")
