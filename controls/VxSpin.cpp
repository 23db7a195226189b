#include "controls/VxSpin.h"

#include "platform/SysUtils.h"

UI_IMPLEMENT_CLASS(TVxSpinEdit)
void TVxSpinEdit::DefineClass(ui::TClassBuilder<TVxSpinEdit>&) {}

void TVxSpinEdit::Change() {
    std::string text = Text();
    // A sign after the first character: the last character goes (the sign just typed).
    for (char sign : {'+', '-'})
        if (text.find(sign, 1) != std::string::npos) text.pop_back();
    if (text != Text()) {
        SetText(text);  // changes the text again, and that change is the one reported
        return;
    }
    if (!plat::Trim(text).empty()) TSpinEdit::Change();
}
