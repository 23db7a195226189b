// The parts of TCodeConverter::DoTranslate that depend on what a component is.
//
// Property steps act on any component through its published properties (Font, Caption, Items, ...)
// and run in a fixed order. Control passes convert what lives inside particular controls (list-view
// columns, tree nodes, grid cells); each component gets at most the first pass that matches it.
//
// A control that lands in ui/ or controls/ gets its pass by writing one function pair (in a unit of
// its own, CodeConverter<Kind>.cpp) and one line in the table of ControlPasses(), at the place of its
// kind in the checking order: list view, tab set, selection panel, combo box, database navigator,
// then the deep-only tree view, aligned string grid and string grid.
#pragma once

#include <string>
#include <vector>

#include "runtime/CodePageTypes.h"
#include "ui/Classes.h"

class TCodeConverter;
namespace ui {
class TCustomListView;
}

struct TControlPass {
    const char* Kind;  // for messages and tests
    bool DeepOnly;     // applied only by a deep conversion
    bool (*Matches)(const ui::TComponent* component);
    // Converts the texts inside the control by the change type (1 or 2).
    void (*Convert)(const TCodeConverter& converter, ui::TComponent* component, TCodePageChangeType type);
};

// The passes in checking order.
const std::vector<TControlPass>& ControlPasses();

// The property steps, in order, on one component; skip holds the names of properties not to convert
// (compared without regard to case).
void ApplyPropertySteps(const TCodeConverter& converter, ui::TComponent* component,
                        const std::vector<std::string>& skip);

// Switches a popup or main menu to owner-draw; false for any other component.
bool MakeMenuOwnerDraw(ui::TComponent* component);

// Converts a string list's whole text as one string by the change type. A list whose number of lines
// stays the same is rewritten line by line, so that whatever follows its lines (a selected tab, a
// chosen item) stays where it was.
void ConvertStrings(const TCodeConverter& converter, ui::TStrings* strings, TCodePageChangeType type);

// The control passes, each in its own unit (CodeConverter<Kind>.cpp).
bool IsListView(const ui::TComponent* component);
void ConvertListView(const TCodeConverter& converter, ui::TComponent* component, TCodePageChangeType type);
// The list-view texts alone, for controls that hold a list view of their own (the selection panel).
void ConvertListViewTexts(const TCodeConverter& converter, ui::TCustomListView* view,
                          TCodePageChangeType type);
bool IsSelectPanel(const ui::TComponent* component);
void ConvertSelectPanel(const TCodeConverter& converter, ui::TComponent* component, TCodePageChangeType type);
bool IsComboBox(const ui::TComponent* component);
void ConvertComboBox(const TCodeConverter& converter, ui::TComponent* component, TCodePageChangeType type);
bool IsTabSet(const ui::TComponent* component);
void ConvertTabSet(const TCodeConverter& converter, ui::TComponent* component, TCodePageChangeType type);
bool IsTreeView(const ui::TComponent* component);
void ConvertTreeView(const TCodeConverter& converter, ui::TComponent* component, TCodePageChangeType type);
bool IsStringGrid(const ui::TComponent* component);
void ConvertStringGrid(const TCodeConverter& converter, ui::TComponent* component, TCodePageChangeType type);
