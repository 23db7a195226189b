/*
 * Keeps a picture as one vector of 24-bit pixels, stored row by row from the top at index y *
 * width + x, and moves it to and from BMP data. LoadFromBMP builds a new pixel vector and swaps it
 * in only at the end, so a malformed file throws and leaves the bitmap unchanged. SaveToBMP always
 * writes uncompressed 24-bit rows from the bottom up. The raster canvas is made on first use by
 * Canvas() and deleted with the bitmap. Every canvas operation ends in Fill or SetPixel, which
 * drop anything outside the bitmap, so shapes may be drawn partly off the picture.
 */
#include "ui/Bitmap.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Machine.h"
#include "ui/DfmValue.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TTransparentMode, "tmAuto", "tmFixed")

namespace {

// Upper bound on width * height, 67,108,864 pixels, shared by SetSize and LoadFromBMP; the product
// is taken in 64 bits so two large ints cannot overflow before the test.
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

// Resolves the colour through ColorToRGB and keeps only the low 24 bits, the form the pixel vector
// stores and compares.
std::uint32_t ToPixel(TColor color) {
    return static_cast<std::uint32_t>(ColorToRGB(color)) & 0xFFFFFF;
}

// Little-endian reading with bounds checks.
class ByteReader {
  public:
    explicit ByteReader(std::string_view data) : data_(data) {}
    // Reads `bytes` bytes starting at offset, least significant first; the loop starts at the last
    // byte and shifts left, so 36 00 00 00 yields 54. Throws EInvalidGraphic rather than reading
    // past the end.
    std::uint32_t U(size_t offset, int bytes) const {
        if (offset + static_cast<size_t>(bytes) > data_.size()) Bad("truncated");
        std::uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(data_[offset + static_cast<size_t>(i)]);
        return v;
    }
    // Reinterprets the four bytes as signed; BMP heights are negative for pictures stored top row
    // first.
    std::int32_t I32(size_t offset) const { return static_cast<std::int32_t>(U(offset, 4)); }
    size_t Size() const { return data_.size(); }
    // Marked noreturn so callers can use it as a one-line guard with no else branch.
    [[noreturn]] static void Bad(const char* why) {
        throw EInvalidGraphic(std::string("Bitmap image is not valid (") + why + ")");
    }

  private:
    std::string_view data_;
};

// Appends v as `bytes` bytes, least significant first; 54 with four bytes gives 36 00 00 00.
void PutU(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

UI_IMPLEMENT_CLASS(TBitmap)
void TBitmap::DefineClass(TClassBuilder<TBitmap>& c) {
    c.Prop("Height", &Self::Height, &Self::SetHeight);
    c.Prop("Transparent", &Self::Transparent, &Self::SetTransparent);
    c.Prop("TransparentColor", &Self::TransparentColor, &Self::SetTransparentColor);
    c.Prop("TransparentMode", &Self::TransparentMode, &Self::SetTransparentMode);
    c.Prop("Width", &Self::Width, &Self::SetWidth);
}

// The canvas is owned here; it was made lazily by Canvas().
TBitmap::~TBitmap() {
    delete canvas_;
}

// The size is checked before anything changes, so a rejected size leaves the picture intact.
// Pixels in the overlap of the old and new rectangles are copied; the rest start white. For
// example, growing 2x2 to 3x2 keeps the four old pixels and makes column 2 white.
void TBitmap::SetSize(int width, int height) {
    if (width < 0 || height < 0 || static_cast<std::int64_t>(width) * height > kMaxPixels)
        throw EInvalidGraphic("Invalid bitmap size " + std::to_string(width) + " x " +
                              std::to_string(height));
    // Returning early here keeps the existing pixel vector and skips the copy.
    if (width == width_ && height == height_) return;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFFFF);
    for (int y = 0; y < std::min(height, height_); ++y)
        for (int x = 0; x < std::min(width, width_); ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
}

TColor TBitmap::Pixel(int x, int y) const {
    // Reads outside the picture, including any read on an empty bitmap, give clNone rather than
    // failing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clNone;
    return static_cast<TColor>(
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    // Writes outside are dropped silently; Fill and DoDraw rely on this for shapes that cross the
    // edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = ToPixel(color);
}

TColor TBitmap::TransparentColor() const {
    if (transparentMode_ == tmFixed) return transparentColor_;
    // tmAuto takes the bottom-left pixel, which is the last row because rows are stored from the
    // top.
    return Empty() ? clNone : Pixel(0, height_ - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
    transparentColor_ = color;
    // Setting a colour also switches to tmFixed, so the colour takes effect without a separate
    // mode change.
    transparentMode_ = tmFixed;
}

TCanvas* TBitmap::Canvas() {
    if (!canvas_) canvas_ = new TBitmapCanvas(this);
    return canvas_;
}

void TBitmap::LoadFromBMP(std::string_view data) {
    ByteReader in(data);
    // The 14-byte test comes before data[0] and data[1] are read; every later field read goes
    // through the bounds-checked reader.
    if (in.Size() < 14 || data[0] != 'B' || data[1] != 'M') ByteReader::Bad("no BMP header");
    // The offsets are those of the BMP file header and the BITMAPINFOHEADER that follows it: pixel
    // data offset, header size, width, height, bit count, compression and colours used.
    const std::uint32_t pixelOffset = in.U(10, 4);
    const std::uint32_t headerSize = in.U(14, 4);
    // Only info headers of at least 40 bytes are accepted; the palette is read directly after the
    // header, at 14 + headerSize.
    if (headerSize < 40) ByteReader::Bad("unsupported header");
    const std::int32_t width = in.I32(18);
    const std::int32_t rawHeight = in.I32(22);
    const unsigned bits = in.U(28, 2);
    const std::uint32_t compression = in.U(30, 4);
    std::uint32_t colorsUsed = in.U(46, 4);
    if (compression != 0) ByteReader::Bad("compressed");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        ByteReader::Bad("unsupported pixel format");
    // INT32_MIN is rejected because std::abs could not represent its magnitude.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) ByteReader::Bad("bad size");
    const bool topDown = rawHeight < 0;
    const int height = std::abs(rawHeight);
    if (static_cast<std::int64_t>(width) * height > kMaxPixels) ByteReader::Bad("too large");

    std::vector<std::uint32_t> palette;
    // Palettes exist only up to 8 bits. Zero colours used, or more than 2^bits, means a full
    // table; 4 bits gives 16 four-byte entries.
    if (bits <= 8) {
        const std::uint32_t maxColors = 1u << bits;
        if (colorsUsed == 0 || colorsUsed > maxColors) colorsUsed = maxColors;
        const size_t paletteStart = 14 + headerSize;
        for (std::uint32_t i = 0; i < colorsUsed; ++i) {
            // Reading the quad little-endian puts red in bits 16 to 23 and blue in the low byte,
            // so RGB is given the fields in reverse order.
            std::uint32_t quad = in.U(paletteStart + 4 * i, 4);  // blue, green, red, reserved
            palette.push_back(RGB(static_cast<int>((quad >> 16) & 0xFF), static_cast<int>((quad >> 8) & 0xFF),
                                  static_cast<int>(quad & 0xFF)));
        }
    }
    // Each row is padded to a multiple of four bytes. Width 5 at 24 bits gives (120 + 31) / 32 * 4
    // = 16 bytes: 15 in use and 1 of padding.
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // Rejects the file at once when it cannot hold every row, before the slow per-pixel reads
    // begin.
    if (pixelOffset + stride * static_cast<size_t>(height) > in.Size()) ByteReader::Bad("truncated");

    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        const size_t rowStart = pixelOffset + stride * static_cast<size_t>(row);
        // Bottom-up files store the last picture row first, so the row number is flipped into the
        // top-down vector.
        const int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            std::uint32_t value;
            // The 24- and 32-bit formats both read three bytes, blue, green and red; the fourth
            // byte of a 32-bit pixel is skipped.
            if (bits >= 24) {
                std::uint32_t bgr = in.U(rowStart + static_cast<size_t>(x) * (bits / 8), 3);
                value = RGB(static_cast<int>((bgr >> 16) & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                            static_cast<int>(bgr & 0xFF));
            } else {
                // The leftmost pixel sits in the high bits of its byte. At 4 bits, x = 2 reads
                // byte 1 with shift 4, the high nibble; x = 3 reads the same byte with shift 0,
                // the low nibble.
                const size_t bitPos = static_cast<size_t>(x) * bits;
                const std::uint32_t byte = in.U(rowStart + bitPos / 8, 1);
                const unsigned shift = 8 - bits - static_cast<unsigned>(bitPos % 8);
                const std::uint32_t index = (byte >> shift) & ((1u << bits) - 1);
                // A short palette, with colours used below 2^bits, makes larger indices invalid
                // instead of out-of-range reads.
                if (index >= palette.size()) ByteReader::Bad("colour index outside the palette");
                value = palette[index];
            }
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = value;
        }
    }
    // Reached only after the whole image has decoded; the transparency settings are not touched.
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
}

// Writes a 54-byte header, 14 bytes of file header and a 40-byte info header. The height is
// positive, so rows follow bottom-up. Planes are 1, bits 24, no compression, and zero colours used
// and important.
std::string TBitmap::SaveToBMP() const {
    const size_t stride = ((static_cast<size_t>(width_) * 24 + 31) / 32) * 4;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * static_cast<size_t>(height_));
    std::string out;
    out.reserve(54 + imageSize);
    out += "BM";
    PutU(out, 54 + imageSize, 4);
    PutU(out, 0, 4);
    PutU(out, 54, 4);
    PutU(out, 40, 4);
    PutU(out, static_cast<std::uint32_t>(width_), 4);
    PutU(out, static_cast<std::uint32_t>(height_), 4);
    PutU(out, 1, 2);
    PutU(out, 24, 2);
    PutU(out, 0, 4);
    PutU(out, imageSize, 4);
    PutU(out, 3780, 4);  // 96 DPI in pixels per metre
    PutU(out, 3780, 4);
    PutU(out, 0, 4);
    PutU(out, 0, 4);
    // Starts from the bottom row to match the positive height written in the header.
    for (int y = height_ - 1; y >= 0; --y) {
        size_t written = 0;
        for (int x = 0; x < width_; ++x) {
            std::uint32_t p =
                pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
            // A stored pixel is 0x00BBGGRR, so shifting by 16 gives blue; BMP wants blue, green
            // and red in that order.
            out += static_cast<char>((p >> 16) & 0xFF);  // blue
            out += static_cast<char>((p >> 8) & 0xFF);   // green
            out += static_cast<char>(p & 0xFF);          // red
            written += 3;
        }
        // Pads each row up to the stride with zero bytes.
        out.append(stride - written, '\0');
    }
    return out;
}

void TBitmap::LoadFromFile(std::string_view fileName) {
    LoadFromBMP(plat::ReadFileBytes(fileName));
}
void TBitmap::SaveToFile(std::string_view fileName) const {
    plat::WriteFileBytes(fileName, SaveToBMP());
}

// Copies size, pixels and transparency settings from another TBitmap. The canvas stays this
// bitmap's own. Assigning a bitmap to itself does nothing.
void TBitmap::Assign(const TPersistent* source) {
    if (auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        if (bitmap == this) return;
        width_ = bitmap->width_;
        height_ = bitmap->height_;
        pixels_ = bitmap->pixels_;
        transparent_ = bitmap->transparent_;
        transparentMode_ = bitmap->transparentMode_;
        transparentColor_ = bitmap->transparentColor_;
        return;
    }
    // A null source empties the picture; other types are left to TPersistent::Assign.
    if (!source) {
        SetSize(0, 0);
        return;
    }
    TPersistent::Assign(source);
}

bool TBitmap::ReadCustomProperty(std::string_view name, const TDfmValue& value) {
    // Returning false for any other name lets the caller handle the property.
    if (name != "Data") return false;
    if (value.Kind != TDfmValue::vaBinary) throw plat::EReadError("Bitmap data expects binary data");
    if (value.Text.size() < 4) ByteReader::Bad("no data length");
    ByteReader in(value.Text);
    const std::uint32_t length = in.U(0, 4);
    // The size was checked to be at least 4 above, so this subtraction cannot wrap. Bytes past the
    // stated length are ignored.
    if (length > value.Text.size() - 4) ByteReader::Bad("data shorter than its length");
    LoadFromBMP(std::string_view(value.Text).substr(4, length));
    return true;
}

// ---- raster canvas ----

UI_IMPLEMENT_CLASS(TBitmapCanvas)
void TBitmapCanvas::DefineClass(TClassBuilder<TBitmapCanvas>&) {}

void TBitmapCanvas::Fill(const TRect& r, TColor color, const TRect* clip) {
    // Clipped first to the bitmap, then to the optional clip rectangle; the loops cover only what
    // remains.
    TRect area = IntersectRect(r, Rect(0, 0, bitmap_->Width(), bitmap_->Height()));
    if (clip) area = IntersectRect(area, *clip);
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            bitmap_->SetPixel(x, y, color);
}

void TBitmapCanvas::DoFillRect(const TRect& r, TColor color) {
    Fill(r, color);
}

void TBitmapCanvas::DoFrameRect(const TRect& r, TColor color) {
    // Four one-pixel strips along the edges; corner pixels are painted twice, which does no harm
    // with a solid colour.
    Fill(Rect(r.Left, r.Top, r.Right, r.Top + 1), color);
    Fill(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), color);
    Fill(Rect(r.Left, r.Top, r.Left + 1, r.Bottom), color);
    Fill(Rect(r.Right - 1, r.Top, r.Right, r.Bottom), color);
}

void TBitmapCanvas::DoLine(TPoint from, TPoint to, TColor color, int width) {
    // Bresenham; the end point itself is not painted, as the window system draws lines.
    int dx = std::abs(to.X - from.X), dy = -std::abs(to.Y - from.Y);
    int sx = from.X < to.X ? 1 : -1, sy = from.Y < to.Y ? 1 : -1;
    int err = dx + dy;
    int x = from.X, y = from.Y;
    const int w = std::max(width, 1);
    while (x != to.X || y != to.Y) {
        Fill(Bounds(x - (w - 1) / 2, y - (w - 1) / 2, w, w), color);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void TBitmapCanvas::DoText(int x, int y, std::string_view text, const TRect* clip, bool opaque) {
    const int h = TextHeight(text);
    // The background covers the whole measured extent of the text in the brush colour, before any
    // character block is painted.
    if (opaque) Fill(Bounds(x, y, TextWidth(text), h), Brush()->Color(), clip);
    const TColor ink = Font()->Color();
    int left = x;
    size_t i = 0;
    while (i < text.size()) {
        size_t length = 1;
        // A two-byte run whose measured width equals the text height is taken as one character
        // cell.
        if (i + 1 < text.size() && TextWidth(text.substr(i, 2)) == h) length = 2;  // a double-byte character
        const int cell = TextWidth(text.substr(i, length));
        // Spaces and control bytes advance the position without painting, so gaps between words
        // stay visible. Every other character becomes a block inset 1 pixel at the sides and 2 at
        // the top and bottom.
        if (static_cast<unsigned char>(text[i]) > ' ')
            Fill(Rect(left + 1, y + 2, left + cell - 1, y + h - 2), ink, clip);
        left += cell;
        i += length;
    }
}

// Inverts every second pixel along the four edges. Inverting twice restores the colour, so drawing
// the same rectangle again erases it. Pixels outside the bitmap read as clNone and are skipped.
void TBitmapCanvas::DoFocusRect(const TRect& r) {
    auto invert = [&](int x, int y) {
        TColor c = bitmap_->Pixel(x, y);
        if (c != clNone) bitmap_->SetPixel(x, y, static_cast<TColor>(~c & 0xFFFFFF));
    };
    for (int x = r.Left; x < r.Right; x += 2) {
        invert(x, r.Top);
        invert(x, r.Bottom - 1);
    }
    // The side edges start at Top + 2 and stop before the bottom row, so the corners inverted by
    // the first loop are not flipped back.
    for (int y = r.Top + 2; y < r.Bottom - 1; y += 2) {
        invert(r.Left, y);
        invert(r.Right - 1, y);
    }
}

void TBitmapCanvas::DoDraw(int x, int y, const TBitmap& bitmap) {
    const bool transparent = bitmap.Transparent();
    // The key goes through ToPixel so that it compares equal to the 24-bit values Pixel returns.
    const TColor key = transparent ? static_cast<TColor>(ToPixel(bitmap.TransparentColor())) : clNone;
    for (int sy = 0; sy < bitmap.Height(); ++sy)
        for (int sx = 0; sx < bitmap.Width(); ++sx) {
            TColor c = bitmap.Pixel(sx, sy);
            if (transparent && c == key) continue;
            // Source pixels landing outside this bitmap are dropped by SetPixel.
            bitmap_->SetPixel(x + sx, y + sy, c);
        }
}

}  // namespace ui
