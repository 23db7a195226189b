// The enumerations of the selection panel (unit SelectPnl) and the separators of its saved value
// text, shared by the panel and its algorithm units.
#pragma once

#include "ui/TypInfo.h"

enum TSelectStyle { sp_Range, sp_Discrete, sp_UserChoice };
enum TValueType { vt_String, vt_Number, vt_Date, vt_Time, vt_Float, vt_OtherMask };
enum TDateType { dt_NoneCare, dt_YYYYMMDD, dt_MMDDYYYY, dt_DDMMYYYY, dt_YYMMDD, dt_YYYMMDD };
enum TCheckDuplicate { cd_None, cd_CheckCase, cd_CaseInsensitive };

namespace ui {
UI_DECLARE_TYPEINFO(::TSelectStyle);
UI_DECLARE_TYPEINFO(::TValueType);
UI_DECLARE_TYPEINFO(::TDateType);
UI_DECLARE_TYPEINFO(::TCheckDuplicate);
}  // namespace ui

// The separators of the saved value text: between its parts, between the texts of one list row,
// after every list row.
inline constexpr char kSavedPartSep = '\x03';
inline constexpr char kSavedTextSep = '\x01';
inline constexpr char kSavedRowEnd = '\x04';
