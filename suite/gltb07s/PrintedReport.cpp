/*
 * Renders a trial balance into an A4-landscape PDF. It takes the texts from LayoutOf and turns the
 * lines into printable rows. It measures every column with one Printer, scales the whole page down
 * when the table is too wide, and derives the rows per page from the heading and foot heights.
 * Paginate then decides where each page starts, and each page is drawn in turn. The Printer reuses
 * a single Pango layout for every measurement and draw, so each call resets the text and font
 * first. Cairo's status is checked after every page and after finishing, and a failure raises
 * ETrialBalance naming the file.
 */
#include "suite/gltb07s/PrintedReport.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/CodePage.h"
#include "suite/common/DbText.h"
#include "suite/gltb07s/ReportFiles.h"
#include "ui/CairoCanvas.h"

namespace gltb07s {

namespace {

// A4 landscape in points, and the margins.
constexpr double kPageWidth = 841.89, kPageHeight = 595.28, kMargin = 36;
constexpr double kBodySize = 9, kTitleSize = 14;
// That is 14.4 points per row, the unit that every vertical position below is counted in.
constexpr double kRowHeight = kBodySize * 1.6;
constexpr double kColumnGap = 12;
// For example, an account at level 3 has its name start 18 points to the right.
constexpr double kLevelIndent = kBodySize;  // the name of an account moves right by level
constexpr double kMaxNameWidth = 220;

// The deleter is overloaded, so one type serves both the surface and the context handles.
struct CairoDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
// The Pango context and layout are GObjects, released with g_object_unref.
struct GDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};

enum class Align { Left, Right, Centre };

// Draws and measures the texts of the report in one face at the resolution of the PDF surface
// (72 units to the inch: a font size is a size in points).
class Printer {
  public:
    explicit Printer(cairo_t* cr) : cr_(cr) {
        context_.reset(pango_cairo_create_context(cr));
        // At 72 units to the inch, a Pango font size equals a size in PDF points.
        pango_cairo_context_set_resolution(context_.get(), 72);
        layout_.reset(pango_layout_new(context_.get()));
    }

    // Measures with no width limit and returns the logical width in points, converted from Pango
    // units.
    double Width(const std::string& text, double size, bool bold) {
        Set(text, size, bold, -1);
        int w = 0, h = 0;
        pango_layout_get_size(layout_.get(), &w, &h);
        return static_cast<double>(w) / PANGO_SCALE;
    }

    // Draws the text with its top at y in the box [x, x + width); a text wider than a left-aligned
    // box ends in an ellipsis.
    void Text(const std::string& text, double x, double y, double width, Align align, double size,
              bool bold) {
        // Width has already loaded the text with no limit. Only a left-aligned text that overflows
        // is loaded again with a width and an ellipsis. Right and centred texts that overflow
        // extend past the left edge or both edges.
        const double natural = Width(text, size, bold);
        double left = x;
        if (align == Align::Right) left = x + width - natural;
        if (align == Align::Centre) left = x + (width - natural) / 2;
        if (align == Align::Left && natural > width) Set(text, size, bold, width);
        // Brings the context up to date with the Cairo state, including the page scale, before the
        // layout is shown.
        pango_cairo_update_context(cr_, context_.get());
        pango_layout_context_changed(layout_.get());
        cairo_move_to(cr_, left, y);
        pango_cairo_show_layout(cr_, layout_.get());
    }

    void Rule(double x0, double x1, double y, double weight) {
        cairo_set_line_width(cr_, weight);
        cairo_move_to(cr_, x0, y);
        cairo_line_to(cr_, x1, y);
        cairo_stroke(cr_);
    }

  private:
    void Set(const std::string& text, double size, bool bold, double width) {
        std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> font(
            pango_font_description_new(), &pango_font_description_free);
        pango_font_description_set_family(font.get(), ui::kPictureFontFamily);
        // Pango sizes are in units of PANGO_SCALE, so for example 9 points becomes 9216.
        pango_font_description_set_size(font.get(), static_cast<int>(size * PANGO_SCALE));
        pango_font_description_set_weight(font.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout_.get(), font.get());
        // A width below zero means no limit and no ellipsis. Any other width is converted to Pango
        // units, and the text is cut at its end.
        pango_layout_set_width(layout_.get(), width < 0 ? -1 : static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_ellipsize(layout_.get(), width < 0 ? PANGO_ELLIPSIZE_NONE : PANGO_ELLIPSIZE_END);
        pango_layout_set_text(layout_.get(), text.c_str(), -1);
    }

    cairo_t* cr_;
    std::unique_ptr<PangoContext, GDeleter> context_;
    std::unique_ptr<PangoLayout, GDeleter> layout_;
};

// One row of the table as printed.
struct Row {
    bool Strong = false;  // subtotals and the total
    bool RuleAbove = false;
    int Level = 0;
    std::vector<std::string> Cells;  // account, name, level, the amounts
};

// Subtotal and total lines print bold with an empty account cell. Only the total gets a rule above
// it, and account lines are indented by level, never below level 1. Names are converted from the
// conditions' code page to UTF-8 for Pango, and the amounts follow the level text.
std::vector<Row> RowsOf(const TrialBalance& tb) {
    std::vector<Row> rows;
    for (const TrialBalanceLine& line : tb.Lines) {
        Row row;
        row.Strong = line.Kind != LineKind::Account;
        row.RuleAbove = line.Kind == LineKind::Total;
        row.Level = line.Kind == LineKind::Account ? std::max(line.Level, 1) : 1;
        row.Cells = {line.Kind == LineKind::Account ? line.Account : std::string(),
                     plat::CodePageToUtf8(tb.Conditions.CodePage, line.Name), LevelText(line)};
        for (const std::int64_t value : AmountsOf(line, tb.Conditions.ForeignAmounts))
            row.Cells.push_back(FormatAmount(value));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Where the rows go: the first row of each page; the closing lines go after the last row, on a page
// of their own when they do not fit below it.
struct Pagination {
    std::vector<size_t> FirstRow;  // one entry per page
    bool ClosingOnNewPage = false;
};

Pagination Paginate(size_t rowCount, int rowsPerPage, int closingRows) {
    Pagination p;
    // The empty() test gives at least one page even with no rows, so the heading and foot still
    // print.
    for (size_t first = 0; first < rowCount || p.FirstRow.empty(); first += static_cast<size_t>(rowsPerPage))
        p.FirstRow.push_back(first);
    // For example, 50 rows at 20 per page start pages at 0, 20 and 40, leaving 10 rows on the last
    // page. With 12 closing rows, 10 + 12 > 20, so an extra page starting at 50 holds only the
    // closing lines.
    const size_t onLast = rowCount - p.FirstRow.back();
    if (closingRows > 0 && static_cast<int>(onLast) + closingRows > rowsPerPage) {
        p.ClosingOnNewPage = true;
        p.FirstRow.push_back(rowCount);
    }
    return p;
}

void Check(cairo_status_t status, const std::filesystem::path& file) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw ETrialBalance("The printed report " + file.filename().string() +
                            " could not be written: " + cairo_status_to_string(status));
}

}  // namespace

void WritePrintedReport(const TrialBalance& tb, const std::filesystem::path& file) {
    try {
        // A missing font is reported as an ETrialBalance, like every other failure of this report.
        ui::RequireFontFamily(ui::kPictureFontFamily, ui::kPictureFontPackage);
    } catch (const plat::Exception& e) {
        throw ETrialBalance("The printed report cannot be made: " + e.Message());
    }
    const ReportLayout layout = LayoutOf(tb);
    const std::vector<Row> rows = RowsOf(tb);

    std::unique_ptr<cairo_surface_t, CairoDeleter> surface(
        cairo_pdf_surface_create(file.string().c_str(), kPageWidth, kPageHeight));
    Check(cairo_surface_status(surface.get()), file);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, layout.Title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "GLTB07");
    std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
    Check(cairo_status(cr.get()), file);
    Printer printer(cr.get());

    // The columns: as wide as their widest text; the name column at most kMaxNameWidth.
    std::vector<double> widths(layout.Columns.size(), 0);
    for (size_t col = 0; col < layout.Columns.size(); ++col)
        widths[col] = printer.Width(layout.Columns[col], kBodySize, true);
    for (const Row& row : rows)
        for (size_t col = 0; col < row.Cells.size() && col < widths.size(); ++col) {
            // Only the name column is indented, so its width includes the indent of the deepest
            // row.
            const double indent = col == 1 ? (row.Level - 1) * kLevelIndent : 0;
            widths[col] =
                std::max(widths[col], indent + printer.Width(row.Cells[col], kBodySize, row.Strong));
        }
    // A longer name is then ellipsized when drawn, since the name column is left-aligned.
    if (widths.size() > 1) widths[1] = std::min(widths[1], kMaxNameWidth);
    double tableWidth = 0;
    for (const double w : widths)
        tableWidth += w + kColumnGap;
    // n columns have n - 1 gaps between them.
    tableWidth -= kColumnGap;
    // A table wider than the page prints smaller as a whole: the page is drawn at that scale.
    const double scale = std::min(1.0, (kPageWidth - 2 * kMargin) / tableWidth);
    const double pageWidth = kPageWidth / scale, pageHeight = kPageHeight / scale, margin = kMargin / scale;
    const double right = pageWidth - margin;

    // The heading of every page: title, heading lines, conditions, a gap, the column captions.
    const double headingHeight =
        kTitleSize * 2 + static_cast<double>(layout.Heading.size() + layout.Conditions.size()) * kRowHeight +
        kRowHeight / 2 + kRowHeight * 1.5;
    // The foot of every page: the every-page lines, then the page number.
    const double footHeight =
        static_cast<double>(layout.EveryPageLines.size() + 1) * kRowHeight + kRowHeight / 2;
    // At scale 1 with no every-page lines, the foot is 21.6 points, so (523.28 − 128.8 − 21.6) /
    // 14.4 gives 25 rows.
    const int rowsPerPage =
        static_cast<int>((pageHeight - 2 * margin - headingHeight - footHeight) / kRowHeight);
    if (rowsPerPage < 4)
        throw ETrialBalance("The heading and the footer of the printed report leave no room for rows");
    // The extra row is the blank line drawn before the closing lines.
    const int closingRows = layout.ClosingOnce.empty() ? 0 : static_cast<int>(layout.ClosingOnce.size()) + 1;
    const Pagination pages = Paginate(rows.size(), rowsPerPage, closingRows);

    for (size_t page = 0; page < pages.FirstRow.size(); ++page) {
        // The save and restore keep the scale from compounding from one page to the next.
        cairo_save(cr.get());
        cairo_scale(cr.get(), scale, scale);
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        double y = margin;
        printer.Text(layout.Title, margin, y, right - margin, Align::Centre, kTitleSize, true);
        y += kTitleSize * 2;
        for (const std::string& line : layout.Heading) {
            printer.Text(line, margin, y, right - margin, Align::Left, kBodySize, false);
            y += kRowHeight;
        }
        for (const std::string& line : layout.Conditions) {
            printer.Text(line, margin, y, right - margin, Align::Left, kBodySize, false);
            y += kRowHeight;
        }
        y += kRowHeight / 2;
        // The table is centred in the space between the margins, or starts at the left margin when
        // it fills that space.
        const double tableLeft = margin + std::max(0.0, (right - margin - tableWidth) / 2);
        const auto drawRow = [&](const std::vector<std::string>& cells, int level, bool strong) {
            double x = tableLeft;
            for (size_t col = 0; col < cells.size() && col < widths.size(); ++col) {
                const double indent = col == 1 ? (level - 1) * kLevelIndent : 0;
                // The account and name columns are left-aligned, and the level and amount columns
                // are right-aligned.
                const Align align = col < 2 ? Align::Left : Align::Right;
                printer.Text(cells[col], x + indent, y, widths[col] - indent, align, kBodySize, strong);
                x += widths[col] + kColumnGap;
            }
        };
        printer.Rule(tableLeft, tableLeft + tableWidth, y - kRowHeight / 4, 0.8);
        drawRow(layout.Columns, 1, true);
        y += kRowHeight;
        printer.Rule(tableLeft, tableLeft + tableWidth, y - kRowHeight / 4, 0.5);

        const size_t first = pages.FirstRow[page];
        // A page added only for the closing lines has first == rows.size(), so it draws no rows
        // and no closing rule.
        const size_t end = page + 1 < pages.FirstRow.size() ? pages.FirstRow[page + 1] : rows.size();
        for (size_t i = first; i < end; ++i) {
            if (rows[i].RuleAbove) printer.Rule(tableLeft, tableLeft + tableWidth, y - kRowHeight / 4, 0.5);
            drawRow(rows[i].Cells, rows[i].Level, rows[i].Strong);
            y += kRowHeight;
        }
        if (end == rows.size() && first < end)
            printer.Rule(tableLeft, tableLeft + tableWidth, y - kRowHeight / 4, 0.8);
        // The closing lines follow the rows on the last page only.
        if (page + 1 == pages.FirstRow.size()) {
            y += kRowHeight;
            for (const std::string& line : layout.ClosingOnce) {
                printer.Text(line, margin, y, right - margin, Align::Left, kBodySize, false);
                y += kRowHeight;
            }
        }

        // The foot is measured up from the page bottom, so it stays in the same place however few
        // rows a page has.
        double footY = pageHeight - margin - footHeight + kRowHeight / 2;
        for (const std::string& line : layout.EveryPageLines) {
            printer.Text(line, margin, footY, right - margin, Align::Left, kBodySize, false);
            footY += kRowHeight;
        }
        // PageNumber holds the three texts around the page number and the page count.
        printer.Text(layout.PageNumber[0] + std::to_string(page + 1) + layout.PageNumber[1] +
                         std::to_string(pages.FirstRow.size()) + layout.PageNumber[2],
                     margin, footY, right - margin, Align::Centre, kBodySize, false);
        cairo_restore(cr.get());
        // The page is emitted after the restore, so the next page starts unscaled.
        cairo_show_page(cr.get());
        Check(cairo_status(cr.get()), file);
    }
    // Finishing writes out the rest of the file, and a write error shows up only in the surface
    // status checked next.
    cairo_surface_finish(surface.get());
    Check(cairo_surface_status(surface.get()), file);
}

}  // namespace gltb07s
