// Fuzz target of the selection panel: the first bytes choose the panel's style, value type, date
// type, edit mask and switches; then come three lines: a saved value text, a begin and an end text.
// The saved value is read into the panel and written again; the two texts are typed into the range
// edits and the focus leaves the panel (the exit check); the exit check also sees the texts as they
// came, without the mask.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "controls/SelectPnl.h"
#include "controls/SelectPnlCheck.h"
#include "fuzz/support/FuzzMachine.h"
#include "platform/Exceptions.h"
#include "ui/Forms.h"

namespace {

// The panel with its exit check reachable, as the focus leaving it runs it.
class TFuzzPanel : public TSelectPanel {
  public:
    using TSelectPanel::TSelectPanel;
    void Leave() { DoExit(); }
};

constexpr const char* kMasks[] = {
    "",          "9999/99;1; ", "9999/99/99;1; ", "999/99/99;1;_", "!999999;0;_", "#####0.00;1;_",
    "LL-00;0;*", "99:99;1;_",   "cccccc;0; "};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzInput input(data, size);
    const auto style = static_cast<TSelectStyle>(input.Choose(3));
    const auto valueType = static_cast<TValueType>(input.Choose(6));
    const auto dateType = static_cast<TDateType>(input.Choose(6));
    const std::string mask = kMasks[input.Choose(std::size(kMasks))];
    const std::uint8_t flags = input.Byte();
    const std::string saved(input.Part());
    const std::string beginText(input.Part());
    const std::string finalText(input.Part());

    std::unique_ptr<ui::TForm> window(new ui::TForm(nullptr));
    auto* panel = new TFuzzPanel(window.get());
    panel->SetParent(window.get());
    panel->SetStyle(style);
    panel->SetUserChoice(flags & 1);
    panel->SetValueType(valueType);
    panel->SetDateType(dateType);
    panel->SetAutoChangeDateSite(flags & 2);
    panel->SetUseDiscard(flags & 4);
    panel->SetDiscard("-");
    panel->SetCheckDuplicate(static_cast<TCheckDuplicate>((flags >> 3) % 3));
    panel->SetSortListBox(flags & 32);
    try {
        panel->SetEditMask(mask);
        panel->SetSaveValue(saved);
        panel->GetSaveValue();
        panel->BeginEdit()->SetText(beginText);
        panel->FinalEdit()->SetText(finalText);
        panel->Leave();
        panel->GetSaveValue();
    } catch (const plat::Exception&) {
    }

    TRangeCheck check;
    check.ValueType = valueType;
    check.DateType = dateType;
    check.AutoChangeDateSite = flags & 2;
    check.UseDiscard = flags & 4;
    check.Discard = "-";
    check.EditMask = mask;
    check.BlankText = panel->BlankText();
    std::string begin = beginText, final = finalText;
    CheckRangeOrder(check, begin, final);
    RangeDateValue(check, beginText);
    NormalFloatText(beginText);
    return 0;
}
