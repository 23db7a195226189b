// The trial balance as a printed report: a PDF file (Cairo's PDF surface, text drawn with Pango in
// the face pictures of windows are drawn in, so the Chinese texts print as they show) laid out as
// the accountant prints it on A4 landscape pages. Every page carries the title, the heading (period,
// currency, posting, print date), the conditions and the column captions; the accounts, subtotals
// and the total follow in rows; after the last row come the sign-off and footer lines. A block whose
// "every page" box is checked is printed at the foot of every page instead, above the page number
// ("第 n 页 共 m 页"). A table wider than the page is printed smaller as a whole.
#pragma once

#include <filesystem>

#include "suite/gltb07s/TrialBalance.h"

namespace gltb07s {

// Writes the PDF file; raises ETrialBalance when the picture font is missing or the file cannot be
// written (the caller removes what is left).
void WritePrintedReport(const TrialBalance& tb, const std::filesystem::path& file);

}  // namespace gltb07s
