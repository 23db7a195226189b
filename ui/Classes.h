// The platform's Classes unit: persistent objects, components, string lists and the notify event.
#pragma once

#include "ui/Component.h"
#include "ui/Persistent.h"
#include "ui/StringList.h"
#include "ui/TypInfo.h"
