// Fuzz target of language files: the bytes are the document, applied to a window of the common
// controls (label, edit, memo, combo box with a selection, list box, check box, list view with
// columns and items, panel). An attribute may name any property path; setting it may be refused,
// but never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Exceptions.h"
#include "runtime/CallWebServiceU.h"
#include "runtime/LanguageController.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/StdCtrls.h"

namespace {

template <class T>
T* Add(ui::TForm* window, ui::TWinControl* parent, const char* name) {
    auto* control = new T(window);
    control->SetName(name);
    control->SetParent(parent);
    return control;
}

std::unique_ptr<ui::TForm> NewWindow() {
    std::unique_ptr<ui::TForm> window(new ui::TForm(nullptr));
    window->SetName("frmFuzz");
    auto* panel = Add<ui::TPanel>(window.get(), window.get(), "pnlBox");
    Add<ui::TLabel>(window.get(), panel, "lblA");
    Add<ui::TEdit>(window.get(), panel, "edtB");
    Add<ui::TMemo>(window.get(), window.get(), "memC")->Lines()->Add("line");
    auto* combo = Add<ui::TComboBox>(window.get(), window.get(), "cboD");
    combo->Items()->Add("one");
    combo->Items()->Add("two");
    combo->SetItemIndex(1);
    Add<ui::TListBox>(window.get(), window.get(), "lstE")->Items()->Add("x");
    Add<ui::TCheckBox>(window.get(), window.get(), "chkF");
    auto* list = Add<ui::TListView>(window.get(), window.get(), "lvwG");
    list->Columns()->Add()->SetCaption("column");
    list->Items()->Add()->SetCaption("item");
    return window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::shared_ptr<TXmlDocument> document = LoadXmlText(text);
    if (document->Empty()) return 0;
    const std::unique_ptr<ui::TForm> window = NewWindow();
    TLangReader reader(document, nullptr, {}, {});
    try {
        reader.Apply(window.get());
    } catch (const plat::Exception&) {
    }
    return 0;
}
