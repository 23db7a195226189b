// Fuzz target of edit masks: the first line is the mask, the second a text, the rest keys typed
// into a masked edit (control bytes are the editing keys, the others characters). The mask's
// functions see the text as an edit text and as a Text; the edit takes the text and the keys.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/support/FuzzMachine.h"
#include "platform/Exceptions.h"
#include "ui/Forms.h"
#include "ui/Mask.h"
#include "ui/Windows.h"

namespace {

void Exercise(const ui::TEditMask& mask, const std::string& text) {
    for (int pos = 0; pos <= mask.Length(); ++pos) {
        mask.NextInput(pos);
        mask.PrevInput(pos);
    }
    for (int pos = 0; pos < mask.Length(); ++pos) {
        if (mask.IsLiteral(pos)) continue;
        for (const char c : text.substr(0, 4)) {
            if (mask.Accepts(pos, c)) mask.Convert(pos, c);
        }
    }
    mask.Strip(text);
    mask.Format(text, true);
    mask.Format(text, false);
    mask.PadLiterals(text);
    const std::string editText = mask.EditTextOf(text);
    mask.TextOf(editText);
    mask.TextOf(text);
    int pos = 0;
    mask.Complete(editText, pos);
    mask.Complete(text, pos);
}

void Type(ui::TMaskEdit& edit, std::string_view keys) {
    constexpr ui::Word kEditingKeys[] = {ui::VK_LEFT, ui::VK_RIGHT,  ui::VK_HOME,
                                         ui::VK_END,  ui::VK_DELETE, ui::VK_BACK};
    for (const char c : keys) {
        if (static_cast<unsigned char>(c) < 0x20) {
            ui::Word key = kEditingKeys[static_cast<unsigned char>(c) % std::size(kEditingKeys)];
            const ui::TShiftState shift = (c & 0x10) ? ui::TShiftState{ui::ssShift} : ui::TShiftState{};
            edit.KeyDown(key, shift);
        } else {
            char key = c;
            edit.KeyPress(key);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzInput input(data, size);
    const std::string source(input.Part());
    const std::string text(input.Part());
    const ui::TEditMask mask(source);
    Exercise(mask, text);

    std::unique_ptr<ui::TForm> window(new ui::TForm(nullptr));
    auto* edit = new ui::TMaskEdit(window.get());
    edit->SetParent(window.get());
    try {
        edit->SetEditMask(source);
        edit->SetText(text);
        Type(*edit, input.Rest());
        edit->Text();
        edit->SetEditMask("");
        edit->SetEditMask(source);
        edit->ValidateEdit();
    } catch (const plat::Exception&) {
    }
    return 0;
}
