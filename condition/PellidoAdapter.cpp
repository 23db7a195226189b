// The capture hook of the Traditional edition (see PellidoAdapter.h).
#include "condition/PellidoAdapter.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "platform/IniFiles.h"
#include "platform/Library.h"
#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"
#include "ui/DB.h"
#include "ui/Dialogs.h"
#include "ui/QuickRpt.h"
#include "ui/StdCtrls.h"
#include "ui/TypInfo.h"

using namespace plat::literals;

namespace {

// The name given to every capture button that AddButton creates.
constexpr const char* kButtonName = "PellidoCaptureButton";

// The lists of recorded windows and their keys; they belong to the window that created them.
struct TPellidoLists {
    // The window whose creation built these lists; when PellidoKill is called for this window, the
    // whole lists are released.
    ui::TCustomForm* Owner = nullptr;
    // Windows[i] and Keys[i] describe the same window; Record appends to both vectors and
    // PellidoKill erases from both, so their indices stay paired.
    TPellidoWindowList Windows;
    std::vector<std::string> Keys;
};

// What the hook keeps while the plug-in is loaded: the lists (none before the first recorded
// window and after their owner was destroyed) and whether the button was pressed.
struct TPellidoState {
    std::unique_ptr<TPellidoLists> Lists;
    bool Pressed = false;
};

// A function-local static, so the state is built on first use and stays while the module is
// loaded; only PellidoReset and PellidoKill clear parts of it.
TPellidoState& State() {
    static TPellidoState state;
    return state;
}

// Handler holder for the buttons' click event.
class TPellidoClick : public ui::TObject {
  public:
    void Click(ui::TObject* sender) { PellidoCapture(sender); }
};

// Every button's click event points at this one object, so it must outlive every button, which a
// function-local static does.
TPellidoClick& ClickHandler() {
    static TPellidoClick handler;
    return handler;
}

// The tool's folder; a failure to read it is shown and counts as no folder.
std::string ToolFolder() {
    try {
        plat::TRegistry registry;
        registry.SetRootKey(plat::HKEY_LOCAL_MACHINE);
        // If the key cannot be opened, the result is an empty string, which PellidoInit treats as
        // "no tool folder" and so records nothing.
        if (!registry.OpenKeyReadOnly("\\SOFTWARE\\KRV\\Draxmoor")) return {};
        return registry.ReadString("DraxmoorPath");
    } catch (const std::exception& e) {
        ui::ShowMessage("GetRegistryValue發生Exception, 請洽軟體代工人員! error message="_pt + e.what());
        return {};
    }
}

// Removes every file below the folder (the folder stays).
void EmptyDir(const std::string& folder) {
    const std::filesystem::path host = plat::Machine::Current().HostPath(folder);
    std::error_code ec;
    // This uses the error_code form, so a missing or unreadable folder just returns instead of
    // throwing.
    if (!std::filesystem::is_directory(host, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(host)) {
        const std::string name = entry.path().filename().string();
        // Each entry is removed on its own, so a failure shows a message and the remaining entries
        // are still removed.
        try {
            std::filesystem::remove_all(entry.path());
        } catch (const std::exception& e) {
            ui::ShowMessage("emptyDir發生Exception, 請洽軟體代工人員! filename="_pt + name +
                            ",error message=" + e.what());
        }
    }
}

std::string WindowKey(ui::TCustomForm* window) {
    // The key joins class name, caption, control count and component count with commas, e.g.
    // "TfrmOrders,Orders,12,30"; two windows equal in all four share a key.
    return window->ClassName() + "," + window->Caption() + "," + std::to_string(window->ControlCount()) +
           "," + std::to_string(window->ComponentCount());
}

void Record(TPellidoLists& lists, ui::TCustomForm* window) {
    const std::string key = WindowKey(window);
    // A window whose key is already listed replaces the earlier pointer at the same index, so the
    // list keeps its first-recording order and holds one window per key.
    for (size_t i = 0; i < lists.Keys.size(); ++i)
        if (lists.Keys[i] == key) {
            lists.Windows[i] = window;
            return;
        }
    lists.Keys.push_back(key);
    lists.Windows.push_back(window);
}

void AddButton(ui::TCustomForm* window) {
    auto* button = new ui::TButton(window);
    button->SetName(kButtonName);
    button->SetCaption("開始擷取"_pt);
    button->Font()->SetColor(ui::clRed);
    button->SetBounds(0, 22, 55, 20);
    button->SetParent(window);
    button->OnClick = ui::TNotifyEvent::Of<&TPellidoClick::Click>(&ClickHandler());
}

// The grid's data set (through its published DataSource), or nullptr.
ui::TDataSet* GridDataSet(ui::TComponent* grid) {
    // Only components that publish a class-typed DataSource property are read; any other component
    // gives nullptr, and PellidoGridRecords then returns an empty list.
    if (!ui::HasProperty(grid, "DataSource", ui::tkClass)) return nullptr;
    auto* source = dynamic_cast<ui::TDataSource*>(ui::GetObjectProp(grid, "DataSource"));
    return source ? source->DataSet() : nullptr;
}

bool IsDataGrid(const ui::TComponent* c) {
    return c->ClassName() == "TFDBGrid" || c->ClassName() == "TDBGrid";
}

}  // namespace

std::vector<std::string> PellidoGridRecords(ui::TComponent* grid) {
    std::vector<std::string> records;
    ui::TDataSet* data = GridDataSet(grid);
    // With no data set, or an inactive one, the list is empty and the grid's position is left
    // untouched.
    if (!data || !data->Active()) return records;
    // The current record is bookmarked so the user's position is restored after the whole set has
    // been walked.
    const ui::TBookmark current = data->GetBookmark();
    try {
        data->First();
        while (!data->Eof()) {
            // For example, a record with the fields "A01" and "5" becomes "( ,, A01, 5)".
            std::string text = "( ,";
            for (int i = 0; i < data->FieldCount(); ++i)
                text += ", " + data->Fields(i)->AsString();
            records.push_back(text + ")");
            data->Next();
        }
    } catch (...) {
        // The position is also restored before rethrowing, so a failed read does not leave the
        // grid on another record.
        if (data->BookmarkValid(current)) data->GotoBookmark(current);
        throw;
    }
    if (data->BookmarkValid(current)) data->GotoBookmark(current);
    return records;
}

void PellidoReset() {
    State().Lists.reset();
    State().Pressed = false;
}

void PellidoInit(ui::TCustomForm* window) {
    if (!window) return;
    try {
        const std::string folder = ToolFolder();
        // Nothing is recorded unless the registry gives a folder that holds the INI file.
        if (folder.empty() || !plat::FileExists(folder + "\\draxmoor.ini")) return;
        const plat::TIniFile ini(folder + "\\Draxmoor.ini");
        // Any ENABLED value except "FALSE", in any letter case, turns capture on; a missing entry
        // reads as "FALSE".
        if (plat::UpperCase(ini.ReadString("CAPTURE SETTINGS", "ENABLED", "FALSE")) == "FALSE") return;
        // The step shows in the message how far the block got: 1 the state was reached, 2 the
        // resource folder was being emptied, 3 recording, 4 adding the button.
        int step = 0;
        try {
            TPellidoState& state = State();
            step = 1;
            // Only the first recorded window creates the lists, becomes their owner and empties
            // the resource folder, so later windows do not wipe earlier exports.
            if (!state.Lists) {
                state.Lists = std::make_unique<TPellidoLists>();
                state.Lists->Owner = window;
                step = 2;
                EmptyDir(folder + "\\Resource");
            }
            step = 3;
            Record(*state.Lists, window);
            step = 4;
            AddButton(window);
        } catch (const std::exception& e) {
            ui::ShowMessage("init發生Exception, 請洽軟體代工群人員! bug number="_pt + std::to_string(step) +
                            ", error message=" + e.what());
        }
    } catch (const std::exception& e) {
        ui::ShowMessage("Pellido Call 'PellidoAdapterForm.init' Error[" + window->Caption() +
                        "]:" + e.what());
    }
}

void PellidoKill(ui::TCustomForm* window) {
    TPellidoState& state = State();
    if (!state.Lists) return;
    try {
        TPellidoLists& lists = *state.Lists;
        // When the owner is destroyed, every entry is dropped, not just its own, so the next
        // window created starts new lists and empties the folder again.
        if (lists.Owner == window) {
            state.Lists.reset();
            return;
        }
        // A window that is gone is no longer handed to the tool.
        for (size_t i = 0; i < lists.Windows.size(); ++i)
            if (lists.Windows[i] == window) {
                lists.Windows.erase(lists.Windows.begin() + static_cast<std::ptrdiff_t>(i));
                lists.Keys.erase(lists.Keys.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    } catch (const std::exception& e) {
        ui::ShowMessage("Kill發生Exception, 請洽軟體代工群人員! error message="_pt + e.what());
    }
}

void PellidoCapture(ui::TObject* sender) {
    TPellidoState& state = State();
    // Pressed stays set until PellidoReset, so capture runs once per load across all windows, even
    // when the library fails to load.
    if (state.Pressed) {
        ui::ShowMessage("擷取功能只能使用一次, 請關閉作業重新擷取,\n\r 謝謝!!"_pt);
        return;
    }
    state.Pressed = true;
    // The pressed button is shrunk to 1×1 pixel rather than removed.
    if (auto* button = dynamic_cast<ui::TControl*>(sender))
        button->SetBounds(button->Left(), button->Top(), 1, 1);

    const std::string folder = ToolFolder();
    const plat::HMODULE library = plat::LoadLibrary(folder + "\\Bin\\TolvenicDll\\Tolvenic.dll");
    // A handle below 33 is taken as a failed load; the function then returns before anything else,
    // so no FreeLibrary call is needed.
    if (library < 33) {
        ui::ShowMessage("DLL載入失敗!, 請洽軟體代工群人員."_pt);
        return;
    }
    const auto onClick = plat::GetProcAddressAs<TMyOnClickProc>(library, "MyOnClick");
    if (!onClick) {
        ui::ShowMessage("找不到dll中的click func!"_pt);
    } else if (!state.Lists) {
        ui::ShowMessage("錯誤, form list 為null!"_pt);
    } else {
        bool collected = false;
        std::vector<plat::Variant> names, recordLists;
        try {
            for (ui::TCustomForm* window : state.Lists->Windows)
                for (ui::TComponent* component : window->ComponentList()) {
                    // Report layouts go to the tool's resource folder as pictures.
                    if (auto* report = dynamic_cast<ui::TQuickRep*>(component)) {
                        // The folder is created on demand, since it may not exist yet.
                        plat::ForceDirectories(folder + "\\Resource");
                        // The file is named after the report component, e.g. "qrMain" gives
                        // Resource\qrMain.emf; a second report with the same name overwrites it.
                        report->ExportToMetafile(folder + "\\Resource\\" + report->Name() + ".emf");
                        continue;
                    }
                    if (!IsDataGrid(component)) continue;
                    // A grid's records are all collected before anything is pushed, so names and
                    // recordLists stay paired index by index.
                    try {
                        std::vector<plat::Variant> records;
                        for (const std::string& record : PellidoGridRecords(component))
                            records.emplace_back(record);
                        recordLists.push_back(plat::VarArrayOf(records));
                        names.emplace_back(component->Name());
                    } catch (const std::exception&) {
                        // A grid whose records cannot be read is left out; the others go on.
                    }
                }
            // This is set only when the whole walk finishes; an error outside a grid read, such as
            // a failed export, shows a message and the tool is not called.
            collected = true;
        } catch (const std::exception& e) {
            ui::ShowMessage("get param出現問題, 請洽軟體代工人員! error message="_pt + e.what());
        }
        if (collected) {
            const plat::Variant params =
                plat::VarArrayOf({plat::VarArrayOf(names), plat::VarArrayOf(recordLists)});
            try {
                // The window list and params are passed by pointer and stay valid only for the
                // duration of this call.
                onClick(sender, &state.Lists->Windows, &params);
            } catch (const std::exception& e) {
                ui::ShowMessage("MyOnClick發生Exception, 請洽軟體代工群人員! error message="_pt + e.what());
            }
        }
    }
    // The library is freed after the tool returns, and also when the export or the lists were
    // missing.
    plat::FreeLibrary(library);
}
