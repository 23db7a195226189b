/*
 * Registers the names of the four panel enumerations with the type information, each spelled as
 * its enumerator and listed in declaration order.
 */
#include "controls/SelectPnlTypes.h"

UI_DEFINE_ENUM_TYPE(::TSelectStyle, "sp_Range", "sp_Discrete", "sp_UserChoice")
UI_DEFINE_ENUM_TYPE(::TValueType, "vt_String", "vt_Number", "vt_Date", "vt_Time", "vt_Float", "vt_OtherMask")
UI_DEFINE_ENUM_TYPE(::TDateType, "dt_NoneCare", "dt_YYYYMMDD", "dt_MMDDYYYY", "dt_DDMMYYYY", "dt_YYMMDD",
                    "dt_YYYMMDD")
UI_DEFINE_ENUM_TYPE(::TCheckDuplicate, "cd_None", "cd_CheckCase", "cd_CaseInsensitive")
