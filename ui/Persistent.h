// TPersistent: objects that can be copied into one another (Assign) and read from form definitions.
#pragma once

#include <string>
#include <string_view>

#include "ui/TypInfo.h"

namespace ui {

struct TDfmValue;

class TPersistent : public TObject {
    UI_CLASS(TPersistent, TObject)
  public:
    TPersistent() = default;

    // Copies source into this object; raises EConvertError "Cannot assign a X to a Y" when neither
    // side knows how.
    virtual void Assign(const TPersistent* source);
    // The name by which the object is known in messages ("Form1.Button1").
    virtual std::string GetNamePath() const { return ClassName(); }
    // A property of the form-definition text that is no published property (the lines of a string
    // list, "Strings"); returns true when handled.
    virtual bool ReadCustomProperty(std::string_view name, const TDfmValue& value);
    // A value given in the form-definition text to an object-valued property holding this object
    // (the items of a collection); returns true when handled.
    virtual bool ReadValue(const TDfmValue& value);

  protected:
    virtual void AssignTo(TPersistent* dest) const;
};

}  // namespace ui
