/*
 * Paints pictures with Cairo and Pango. A TCairoCanvas keeps an RGB24 image surface, a Cairo
 * context on it and one Pango layout in TState, together with a cache of font descriptions. Shapes
 * become whole-pixel rectangles with antialiasing off. Text goes cell by cell through DrawCell,
 * which decodes each one- or two-byte cell and centres its glyph, or else draws a hollow box.
 * PushClip and PopClip nest through cairo_save and cairo_restore, and surplus pops are ignored.
 * Image and ReadPNG both pass through ImageOf into TRasterImage, which DifferingPixels and
 * PictureMatches compare; PaintControlPicture paints a control onto a new canvas of its size.
 */
#include "ui/CairoCanvas.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include "platform/CodePage.h"
#include "platform/ProgramText.h"
#include "ui/Controls.h"

namespace ui {

namespace {

// The largest picture made: as many pixels as the bitmap allows.
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;

double Red(std::uint32_t rgb) {
    return (rgb & 0xFF) / 255.0;
}
double Green(std::uint32_t rgb) {
    return ((rgb >> 8) & 0xFF) / 255.0;
}
double Blue(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) / 255.0;
}

// Sets the source colour; false for clNone (nothing is painted).
bool SetColor(cairo_t* cr, TColor color) {
    if (color == clNone) return false;
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
    cairo_set_source_rgb(cr, Red(rgb), Green(rgb), Blue(rgb));
    return true;
}

// The pixels of an image surface as RGB colours (0x00BBGGRR).
TRasterImage ImageOf(cairo_surface_t* surface, int width, int height) {
    // The flush makes pending drawing visible in the raw data before it is read.
    cairo_surface_flush(surface);
    TRasterImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // An RGB24 surface, such as the canvas's own, has no alpha, so every pixel counts as opaque.
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = row[x];  // native 0xAARRGGBB, premultiplied
            std::uint32_t a = alpha ? argb >> 24 : 255;
            auto channel = [&](int shift) {
                const std::uint32_t v = (argb >> shift) & 0xFF;
                // Over white, as a picture with transparent parts shows on a page.
                return a == 255 ? v : std::min<std::uint32_t>(255, v + (255 - a));
            };
            // Cairo's native red, at bits 16 to 23, moves to the low byte, and blue moves to the
            // high byte.
            image.Pixels[static_cast<size_t>(y) * width + x] =
                channel(16) | (channel(8) << 8) | (channel(0) << 16);
        }
    }
    return image;
}

// Pango's font map is given back at exit, after the last picture. Fontconfig's configuration stays
// until the process ends: freeing it at exit (or cairo's static data) races with what Pango still
// holds and fails its own assertions now and then, so the sanitizer build is told that fontconfig's
// blocks are not the program's leaks.
void ReleaseFontCaches() {
    pango_cairo_font_map_set_default(nullptr);
}

// The font map, the first time with the release at exit arranged.
PangoFontMap* FontMap() {
    // The initialisation of a function-local static runs once, so ReleaseFontCaches is registered
    // with atexit only on the first call.
    static const bool arranged = (std::atexit(ReleaseFontCaches), true);
    (void)arranged;
    return pango_cairo_font_map_get_default();
}

}  // namespace

// ---- the font ----

bool FontFamilyInstalled(std::string_view family) {
    PangoFontMap* map = FontMap();
    PangoFontFamily** families = nullptr;
    int count = 0;
    // The returned array is the caller's to free with g_free, while the family objects in it
    // belong to the map.
    pango_font_map_list_families(map, &families, &count);
    bool found = false;
    const std::string wanted(family);
    // The loop stops at the first match, and the comparison ignores case only for ASCII letters.
    for (int i = 0; i < count && !found; ++i)
        found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), wanted.c_str()) == 0;
    g_free(families);
    return found;
}

// This is called before any canvas is made, so a missing face fails early with a message instead
// of a picture full of boxes.
void RequireFontFamily(std::string_view family, std::string_view package) {
    if (!FontFamilyInstalled(family))
        throw EInvalidGraphic("The font \"" + std::string(family) +
                              "\" is not installed: install the Debian package " + std::string(package) +
                              " (scripts/setup.sh)");
}

unsigned CharsetCodePage(TFontCharset charset) {
    switch (charset) {
        case GB2312_CHARSET:
            return 936;
        case CHINESEBIG5_CHARSET:
            return 950;
        case SHIFTJIS_CHARSET:
            return 932;
        case HANGEUL_CHARSET:
            return 949;
        case ANSI_CHARSET:
            return 1252;
        default:
            return plat::CP_ACP;  // the machine's ANSI code page
    }
}

// ---- images ----

TColor TRasterImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return clNone;
    // Pixels are stored row by row, so index y * Width + x finds the pixel.
    return static_cast<TColor>(Pixels[static_cast<size_t>(y) * Width + x]);
}

long long DifferingPixels(const TRasterImage& a, const TRasterImage& b, int tolerance) {
    if (a.Width != b.Width || a.Height != b.Height) return -1;
    long long differing = 0;
    // This relies on equal width and height giving vectors of equal length, as ImageOf and ReadPNG
    // produce.
    for (size_t i = 0; i < a.Pixels.size(); ++i)
        for (int shift : {0, 8, 16}) {
            const int pa = static_cast<int>((a.Pixels[i] >> shift) & 0xFF);
            const int pb = static_cast<int>((b.Pixels[i] >> shift) & 0xFF);
            if (std::abs(pa - pb) > tolerance) {
                ++differing;
                // One channel out of tolerance is enough, so a pixel is counted at most once.
                break;
            }
        }
    return differing;
}

bool PictureMatches(const TRasterImage& picture, const TRasterImage& reference, long long* differing) {
    constexpr int kTolerance = 48;
    const long long count = DifferingPixels(picture, reference, kTolerance);
    if (differing) *differing = count;
    // The allowance is found by integer division. For example, 200 x 100 pixels allow 40 differing
    // pixels, and a picture under 500 pixels allows none; the size-mismatch result of -1 always
    // fails.
    return count >= 0 && count <= static_cast<long long>(picture.Pixels.size() / 500);
}

TRasterImage ReadPNG(std::string_view fileName) {
    const std::string name(fileName);
    // On failure Cairo returns an error surface rather than null, so the status is checked and
    // that surface is still destroyed.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(name.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        const std::string reason = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        throw EInvalidGraphic("The picture " + name + " cannot be read: " + reason);
    }
    // A PNG with alpha loads as ARGB32, and ImageOf flattens it over white.
    TRasterImage image =
        ImageOf(surface, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_surface_destroy(surface);
    return image;
}

// ---- the canvas ----

struct TCairoCanvas::TState {
    int Width = 0;
    int Height = 0;
    cairo_surface_t* Surface = nullptr;
    cairo_t* Cr = nullptr;
    PangoLayout* Layout = nullptr;
    // This counts the cairo_save calls made by PushClip that are still open, so PopClip never
    // restores a state it did not save.
    int ClipDepth = 0;
    // Font descriptions and their vertical placement, by pixel height, bold and italic.
    struct TFace {
        PangoFontDescription* Description = nullptr;
        int Baseline = 0;  // from the top of the text
    };
    std::map<std::tuple<int, bool, bool>, TFace> Faces;

    // Resources are released in reverse order of creation: the descriptions first, then the layout
    // made on the context, then the context, then the surface.
    ~TState() {
        for (auto& [key, face] : Faces)
            pango_font_description_free(face.Description);
        if (Layout) g_object_unref(Layout);
        if (Cr) cairo_destroy(Cr);
        if (Surface) cairo_surface_destroy(Surface);
    }

    // Entries are never erased and std::map nodes do not move, so the reference returned stays
    // valid for the canvas's lifetime.
    const TFace& FaceOf(const TFont& font) {
        const int h = font.PixelHeight();
        const auto key = std::make_tuple(h, font.Style().Contains(fsBold), font.Style().Contains(fsItalic));
        auto it = Faces.find(key);
        if (it != Faces.end()) return it->second;
        TFace face;
        face.Description = pango_font_description_new();
        pango_font_description_set_family(face.Description, kPictureFontFamily);
        // A height of 0 or less still gets a 1-pixel font, because Pango needs a positive size.
        pango_font_description_set_absolute_size(face.Description, std::max(h, 1) * PANGO_SCALE);
        if (std::get<1>(key)) pango_font_description_set_weight(face.Description, PANGO_WEIGHT_BOLD);
        if (std::get<2>(key)) pango_font_description_set_style(face.Description, PANGO_STYLE_ITALIC);
        PangoFontMetrics* metrics =
            pango_context_get_metrics(pango_layout_get_context(Layout), face.Description, nullptr);
        const double ascent = pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE);
        const double descent = pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE);
        pango_font_metrics_unref(metrics);
        // The font's box centred on the text's h pixels.
        face.Baseline = static_cast<int>(std::lround((h + ascent - descent) / 2));
        return Faces.emplace(key, face).first->second;
    }
};

UI_IMPLEMENT_CLASS(TCairoCanvas)
void TCairoCanvas::DefineClass(TClassBuilder<TCairoCanvas>&) {}

TCairoCanvas::TCairoCanvas(int width, int height) : state_(std::make_unique<TState>()) {
    // If anything below throws, state_ is already constructed, so TState's destructor frees
    // whatever was created so far.
    RequireFontFamily(kPictureFontFamily, kPictureFontPackage);
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The multiplication is done in long long so that large sizes cannot overflow int before the
    // comparison.
    if (static_cast<long long>(width) * height > kMaxPicturePixels)
        throw EInvalidGraphic("A picture of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels is too large");
    state_->Width = width;
    state_->Height = height;
    // A picture of no pixels still has a surface to write: one white pixel.
    state_->Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1));
    state_->Cr = cairo_create(state_->Surface);
    if (cairo_status(state_->Cr) != CAIRO_STATUS_SUCCESS)
        throw EInvalidGraphic(std::string("The picture cannot be made: ") +
                              cairo_status_to_string(cairo_status(state_->Cr)));
    // With antialiasing off, rectangles and lines cover whole pixels; text gets grey antialiasing
    // separately through the font options below.
    cairo_set_antialias(state_->Cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(state_->Cr, 1, 1, 1);
    cairo_paint(state_->Cr);

    state_->Layout = pango_cairo_create_layout(state_->Cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Without metric hinting, advances are not rounded to the grid, so a glyph's measured width
    // matches its outline when it is centred in a cell.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(state_->Layout), options);
    cairo_font_options_destroy(options);
    // Only the picture face: a character it lacks shows as its missing-glyph box on every machine,
    // whatever other fonts are installed.
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_fallback_new(FALSE));
    pango_layout_set_attributes(state_->Layout, attributes);
    pango_attr_list_unref(attributes);
    // The layout caches context data, so it is told to refresh after the font options changed.
    pango_layout_context_changed(state_->Layout);
}

TCairoCanvas::~TCairoCanvas() = default;

int TCairoCanvas::Width() const {
    return state_->Width;
}

int TCairoCanvas::Height() const {
    return state_->Height;
}

TRasterImage TCairoCanvas::Image() const {
    return ImageOf(state_->Surface, state_->Width, state_->Height);
}

void TCairoCanvas::SaveToPNG(std::string_view fileName) const {
    const std::string name(fileName);
    cairo_surface_flush(state_->Surface);
    const cairo_status_t status = cairo_surface_write_to_png(state_->Surface, name.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw EInvalidGraphic("The picture " + name +
                              " cannot be written: " + cairo_status_to_string(status));
}

void TCairoCanvas::PushClip(const TRect& r) {
    cairo_save(state_->Cr);
    ++state_->ClipDepth;
    // Negative sizes clip to an empty area rather than a flipped rectangle.
    cairo_rectangle(state_->Cr, r.Left, r.Top, std::max(r.Width(), 0), std::max(r.Height(), 0));
    cairo_clip(state_->Cr);
}

void TCairoCanvas::PopClip() {
    // An unmatched cairo_restore would put the context into an error state, so surplus pops are
    // ignored.
    if (state_->ClipDepth == 0) return;
    --state_->ClipDepth;
    cairo_restore(state_->Cr);
}

void TCairoCanvas::DoFillRect(const TRect& r, TColor color) {
    if (r.Empty() || !SetColor(state_->Cr, color)) return;
    cairo_rectangle(state_->Cr, r.Left, r.Top, r.Width(), r.Height());
    cairo_fill(state_->Cr);
}

void TCairoCanvas::DoFrameRect(const TRect& r, TColor color) {
    if (r.Empty() || !SetColor(state_->Cr, color)) return;
    cairo_t* cr = state_->Cr;
    // The four 1-pixel strips overlap at the corners, which is harmless because they are filled
    // once with an opaque colour.
    cairo_rectangle(cr, r.Left, r.Top, r.Width(), 1);
    cairo_rectangle(cr, r.Left, r.Bottom - 1, r.Width(), 1);
    cairo_rectangle(cr, r.Left, r.Top, 1, r.Height());
    cairo_rectangle(cr, r.Right - 1, r.Top, 1, r.Height());
    cairo_fill(cr);
}

void TCairoCanvas::DoLine(TPoint from, TPoint to, TColor color, int width) {
    if (!SetColor(state_->Cr, color)) return;
    // The pixels the bitmap canvas paints (Bresenham, without the end point), so that glyphs made of
    // lines (check marks, arrows) look the same on both.
    int dx = std::abs(to.X - from.X), dy = -std::abs(to.Y - from.Y);
    const int sx = from.X < to.X ? 1 : -1, sy = from.Y < to.Y ? 1 : -1;
    // This traces from (0,0) to (3,1): dx 3, dy -1 and err 2 paint (0,0), (1,0) and (2,1), then
    // stop at (3,1) without painting it. A line from a point to itself paints nothing.
    int err = dx + dy;
    int x = from.X, y = from.Y;
    const int w = std::max(width, 1);
    bool any = false;
    while (x != to.X || y != to.Y) {
        // The w x w square is placed around the point with offset (w-1)/2: width 3 covers x-1 to
        // x+1, and width 2 covers x to x+1.
        cairo_rectangle(state_->Cr, x - (w - 1) / 2, y - (w - 1) / 2, w, w);
        any = true;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    if (any) cairo_fill(state_->Cr);
}

void TCairoCanvas::DoText(int x, int y, std::string_view text, const TRect* clip, bool opaque) {
    cairo_t* cr = state_->Cr;
    // The clip and colours set here are undone by the matching cairo_restore, so they do not
    // affect the clip stack or later drawing.
    cairo_save(cr);
    if (clip) {
        cairo_rectangle(cr, clip->Left, clip->Top, std::max(clip->Width(), 0), std::max(clip->Height(), 0));
        cairo_clip(cr);
    }
    const int h = TextHeight(text);
    const int width = TextWidth(text);
    // The background covers TextWidth by TextHeight from the text's top-left corner, in the brush
    // colour; a brush of clNone leaves it unpainted.
    if (opaque && SetColor(cr, Brush()->Color())) {
        cairo_rectangle(cr, x, y, width, h);
        cairo_fill(cr);
    }
    // A font colour of clNone skips the glyphs and the underline and strike-out lines alike.
    if (SetColor(cr, Font()->Color())) {
        // The cells of the metrics: a lead byte of the program code page and its trail byte are one
        // double-byte cell; the cell's bytes are decoded in the font's character set.
        const unsigned layoutPage = plat::ProgramCodePage();
        const unsigned fontPage = CharsetCodePage(Font()->Charset());
        int left = x;
        for (size_t i = 0; i < text.size(); ++i) {
            // A lead byte in the last position has no trail byte, so it is drawn as a single-byte
            // cell.
            const bool wide = i + 1 < text.size() &&
                              plat::IsDBCSLeadByteEx(layoutPage, static_cast<unsigned char>(text[i]));
            // For example, with h = 16, "A" followed by a double-byte character takes cells of 8
            // and 16 pixels, and the second character starts at x + 8.
            const int cell = wide ? h : h / 2;
            DrawCell(left, y, cell, text.substr(i, wide ? 2 : 1), fontPage);
            left += cell;
            if (wide) ++i;
        }
        const TFontStyles style = Font()->Style();
        if (width > 0 && (style.Contains(fsUnderline) || style.Contains(fsStrikeOut))) {
            SetColor(cr, Font()->Color());
            const int baseline = y + state_->FaceOf(*Font()).Baseline;
            if (style.Contains(fsUnderline))
                cairo_rectangle(cr, x, std::min(baseline + 1, y + h - 1), width, 1);
            if (style.Contains(fsStrikeOut)) cairo_rectangle(cr, x, y + h / 2, width, 1);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void TCairoCanvas::DrawCell(int x, int y, int width, std::string_view bytes, unsigned codePage) {
    // DoText only passes one- or two-byte pieces, so bytes is never empty.
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 1 && (first < 0x20 || first == 0x7F)) return;  // control characters
    const std::u16string wide = plat::MultiByteToWide(codePage, bytes);
    // The conversion gives "?" (or U+FFFD) for bytes the code page does not hold.
    const bool invalid =
        wide.empty() || wide.find(u'\uFFFD') != std::u16string::npos ||
        (wide.find(u'?') != std::u16string::npos && bytes.find('?') == std::string_view::npos);
    cairo_t* cr = state_->Cr;
    const int h = Font()->PixelHeight();
    if (invalid) {
        // The replacement glyph: a hollow box in the cell.
        const TRect box{x + 1, y + 1, x + width - 1, y + h - 1};
        if (box.Width() <= 0 || box.Height() <= 0) return;
        cairo_rectangle(cr, box.Left, box.Top, box.Width(), 1);
        cairo_rectangle(cr, box.Left, box.Bottom - 1, box.Width(), 1);
        cairo_rectangle(cr, box.Left, box.Top, 1, box.Height());
        cairo_rectangle(cr, box.Right - 1, box.Top, 1, box.Height());
        cairo_fill(cr);
        return;
    }
    const std::string utf8 = plat::WideToUtf8(wide);
    const TState::TFace& face = state_->FaceOf(*Font());
    PangoLayout* layout = state_->Layout;
    pango_layout_set_font_description(layout, face.Description);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // The glyph is centred horizontally by its logical width. Pango places a layout line with its
    // baseline at the current point, so the cached baseline sets the vertical position.
    cairo_move_to(cr, x + (width - logical.width) / 2, y + face.Baseline);
    pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(layout, 0));
    // Clearing the path keeps the current point from the move from carrying into the next shape
    // filled on this context.
    cairo_new_path(cr);
}

void TCairoCanvas::DoFocusRect(const TRect& r) {
    // Dotted, by inverting: drawing it twice removes it.
    cairo_t* cr = state_->Cr;
    cairo_save(cr);
    // DIFFERENCE with white inverts each pixel it covers.
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (int x = r.Left; x < r.Right; x += 2) {
        cairo_rectangle(cr, x, r.Top, 1, 1);
        // The guard keeps a one-pixel-high rectangle from inverting the same pixel twice, which
        // would cancel it.
        if (r.Bottom - 1 > r.Top) cairo_rectangle(cr, x, r.Bottom - 1, 1, 1);
    }
    // Rows start at Top + 2 and stop before Bottom - 1, so the corners drawn by the first loop are
    // not inverted again and the dots keep a two-pixel step.
    for (int y = r.Top + 2; y < r.Bottom - 1; y += 2) {
        cairo_rectangle(cr, r.Left, y, 1, 1);
        if (r.Right - 1 > r.Left) cairo_rectangle(cr, r.Right - 1, y, 1, 1);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void TCairoCanvas::DoDraw(int x, int y, const TBitmap& bitmap) {
    const int w = bitmap.Width(), h = bitmap.Height();
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(picture);
        throw EInvalidGraphic("A bitmap of " + std::to_string(w) + " x " + std::to_string(h) +
                              " cannot be drawn");
    }
    const bool transparent = bitmap.Transparent();
    const auto key =
        transparent ? static_cast<std::uint32_t>(ColorToRGB(bitmap.TransparentColor())) : 0xFFFFFFFFu;
    unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    for (int sy = 0; sy < h; ++sy) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<ptrdiff_t>(sy) * stride);
        for (int sx = 0; sx < w; ++sx) {
            const auto rgb = static_cast<std::uint32_t>(bitmap.Pixel(sx, sy));
            row[sx] = transparent && rgb == key
                          ? 0u
                          : 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        }
    }
    // After writing to the data directly, Cairo must be told the surface changed before it is used
    // as a source.
    cairo_surface_mark_dirty(picture);
    cairo_set_source_surface(state_->Cr, picture, x, y);
    // The rectangle limits the fill to the bitmap's own area at (x, y).
    cairo_rectangle(state_->Cr, x, y, w, h);
    cairo_fill(state_->Cr);
    cairo_surface_destroy(picture);
}

// ---- pictures of controls ----

std::unique_ptr<TCairoCanvas> PaintControlPicture(TControl* control) {
    if (!control) throw EInvalidGraphic("There is no window to make a picture of");
    // The canvas takes the control's size, and the control is painted at its origin.
    auto canvas = std::make_unique<TCairoCanvas>(control->Width(), control->Height());
    control->PaintTo(canvas.get(), 0, 0);
    return canvas;
}

void SaveControlPicture(TControl* control, std::string_view fileName) {
    // The temporary canvas is freed once the file is written.
    PaintControlPicture(control)->SaveToPNG(fileName);
}

}  // namespace ui

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig's configuration and caches live until the process ends (see ReleaseFontCaches).
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer reads this function's result as its suppression list; each line names a
    // pattern matched against the frames of a reported leak.
    return "leak:libfontconfig.so\n";
}
#endif
