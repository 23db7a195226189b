/*
 * Assign hands the copy to the source's AssignTo, which raises EConvertError unless a subclass
 * overrides it.
 */
#include "ui/Persistent.h"

namespace ui {

UI_IMPLEMENT_CLASS(TPersistent)
void TPersistent::DefineClass(TClassBuilder<TPersistent>&) {}

// A null source raises instead of clearing this object.
void TPersistent::Assign(const TPersistent* source) {
    if (source)
        source->AssignTo(this);
    else
        throw plat::EConvertError("Cannot assign a nil to a " + ClassName());
}

void TPersistent::AssignTo(TPersistent* dest) const {
    throw plat::EConvertError("Cannot assign a " + ClassName() + " to a " + dest->ClassName());
}

// Both readers report a value as unhandled by default.
bool TPersistent::ReadCustomProperty(std::string_view, const TDfmValue&) {
    return false;
}

bool TPersistent::ReadValue(const TDfmValue&) {
    return false;
}

}  // namespace ui
