// The capture hook of the Traditional edition: an outside documentation tool records the plug-in's
// windows. Each window created while the tool's INI enables capturing is recorded and gets the
// button "PellidoCaptureButton"; pressing it (once per load) hands the recorded windows and the
// records of their data grids to "MyOnClick" of the tool's library. Every failure is shown and the
// window opens in every case.
//
// The tool's folder is "DraxmoorPath" of HKLM\SOFTWARE\KRV\Draxmoor; below it: "Draxmoor.ini"
// ([CAPTURE SETTINGS] ENABLED), "Resource\" (emptied at the first window, report layouts go there)
// and "Bin\TolvenicDll\Tolvenic.dll".
#pragma once

#include <string>
#include <vector>

#include "platform/Variant.h"
#include "ui/Forms.h"

// The windows recorded, in the order of their first recording.
using TPellidoWindowList = std::vector<ui::TCustomForm*>;

// "MyOnClick" of the tool's library: the pressed button, the recorded windows and a two-element
// array [grid names, record lists] (a record list per grid: one text per record).
using TMyOnClickProc = void (*)(ui::TObject* sender, const TPellidoWindowList* windows,
                                const plat::Variant* params);

// A window was created: record it and add the capture button, when the tool asks for it.
void PellidoInit(ui::TCustomForm* window);
// A window is being destroyed: it leaves the list, and the lists it created are released.
void PellidoKill(ui::TCustomForm* window);
// The capture button was pressed.
void PellidoCapture(ui::TObject* sender);

// Forgets the lists and the press, as a fresh load of the plug-in finds the hook.
void PellidoReset();

// One data grid's records as the tool receives them: per record "( ," then ", " and each field's
// text, then ")".
std::vector<std::string> PellidoGridRecords(ui::TComponent* grid);
