// The string-grid pass of DoTranslate (deep conversions only): every cell.
#include "runtime/CodeConverter.h"
#include "runtime/CodeConverterPasses.h"
#include "ui/Grids.h"

// Converts the text of every cell by the change type, fixed rows and columns included; with a type
// other than 1 or 2, ConvertText leaves each cell as it is.
bool IsStringGrid(const ui::TComponent* c) {
    return c->Is<ui::TStringGrid>();
}

void ConvertStringGrid(const TCodeConverter& conv, ui::TComponent* c, TCodePageChangeType type) {
    auto* grid = static_cast<ui::TStringGrid*>(c);
    // Empty cells are skipped, so they are never rewritten.
    for (int row = 0; row < grid->RowCount(); ++row)
        for (int col = 0; col < grid->ColCount(); ++col)
            if (const std::string& text = grid->Cells(col, row); !text.empty())
                grid->SetCells(col, row, conv.ConvertText(text, type));
}
