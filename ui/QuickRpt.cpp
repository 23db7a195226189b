#include "ui/QuickRpt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "ui/TypInfo.h"

namespace ui {

UI_IMPLEMENT_CLASS(TQuickRep)
void TQuickRep::DefineClass(TClassBuilder<TQuickRep>& c) {
    c.Prop("ReportTitle", &Self::ReportTitle, &Self::SetReportTitle);
}

TQuickRep::TQuickRep(TComponent* owner) : TCustomPanel(owner) {}

namespace {

// Record types of an enhanced metafile.
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmrExtTextOutW = 84;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kGraphicsModeCompatible = 1;
// The reference device: 96 dots per inch, so a pixel is 26.4583 micrometres.
constexpr int kDeviceWidth = 1024, kDeviceHeight = 768;
constexpr int kDeviceMillimetresWidth = 271, kDeviceMillimetresHeight = 203;

class TRecordWriter {
  public:
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U16(std::uint16_t v) {
        bytes_.push_back(static_cast<char>(v & 0xFF));
        bytes_.push_back(static_cast<char>(v >> 8));
    }
    void F32(float v) {
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Rect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        I32(l);
        I32(t);
        I32(r);
        I32(b);
    }
    // UTF-16 text padded with zeros to a multiple of four bytes.
    void Text(const std::u16string& text) {
        for (char16_t ch : text)
            U16(static_cast<std::uint16_t>(ch));
        while (bytes_.size() % 4 != 0)
            bytes_.push_back('\0');
    }
    size_t Size() const { return bytes_.size(); }
    void PatchU32(size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    const std::vector<char>& Bytes() const { return bytes_; }

  private:
    std::vector<char> bytes_;
};

size_t Padded(size_t bytes) {
    return (bytes + 3) / 4 * 4;
}

// The printed text of a child control: its caption, else its text.
std::u16string PrintedText(TComponent* control) {
    std::string text;
    if (HasProperty(control, "Caption", tkString)) text = GetStrProp(control, "Caption");
    if (text.empty() && HasProperty(control, "Text", tkString)) text = GetStrProp(control, "Text");
    return text.empty() ? std::u16string() : plat::MultiByteToWide(plat::ProgramCodePage(), text);
}

}  // namespace

void TQuickRep::ExportToMetafile(std::string_view fileName) const {
    TRecordWriter w;
    const std::int32_t width = std::max(Width(), 1), height = std::max(Height(), 1);
    // The header; its size, the file's and the record count are filled in at the end.
    const std::u16string description =
        plat::MultiByteToWide(plat::ProgramCodePage(), reportTitle_) + u'\0' + u'\0';
    constexpr size_t kHeaderSize = 108;
    w.U32(kEmrHeader);
    w.U32(0);
    w.Rect(0, 0, width - 1, height - 1);  // bounds, device units
    // The frame in hundredths of a millimetre.
    const auto hundredths = [](std::int32_t pixels, int mm, int device) {
        return static_cast<std::int32_t>(static_cast<long long>(pixels) * mm * 100 / device);
    };
    w.Rect(0, 0, hundredths(width, kDeviceMillimetresWidth, kDeviceWidth),
           hundredths(height, kDeviceMillimetresHeight, kDeviceHeight));
    w.U32(kEmfSignature);
    w.U32(0x00010000);  // version
    w.U32(0);           // bytes of the file
    w.U32(0);           // records
    w.U16(1);           // handles (the reserved one)
    w.U16(0);
    w.U32(static_cast<std::uint32_t>(description.size()));
    w.U32(kHeaderSize);  // the description follows the header
    w.U32(0);            // palette entries
    w.I32(kDeviceWidth);
    w.I32(kDeviceHeight);
    w.I32(kDeviceMillimetresWidth);
    w.I32(kDeviceMillimetresHeight);
    w.U32(0);  // pixel format size
    w.U32(0);  // pixel format offset
    w.U32(0);  // no OpenGL records
    w.I32(kDeviceMillimetresWidth * 1000);
    w.I32(kDeviceMillimetresHeight * 1000);
    w.Text(description);
    w.PatchU32(4, static_cast<std::uint32_t>(w.Size()));
    std::uint32_t records = 1;

    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        const std::u16string text = PrintedText(control);
        if (text.empty()) continue;
        const std::int32_t left = control->Left(), top = control->Top();
        const std::int32_t right = left + control->Width(), bottom = top + control->Height();
        constexpr size_t kFixed = 76;  // the record up to its text
        const size_t textBytes = Padded(text.size() * 2);
        const size_t size = kFixed + textBytes + text.size() * 4;
        w.U32(kEmrExtTextOutW);
        w.U32(static_cast<std::uint32_t>(size));
        w.Rect(left, top, right, bottom);
        w.U32(kGraphicsModeCompatible);
        w.F32(1.0F);
        w.F32(1.0F);
        w.I32(left);
        w.I32(top);
        w.U32(static_cast<std::uint32_t>(text.size()));
        w.U32(kFixed);
        w.U32(0);  // options
        w.Rect(left, top, right, bottom);
        w.U32(static_cast<std::uint32_t>(kFixed + textBytes));
        w.Text(text);
        // Character advances: the control's width shared out evenly.
        const std::uint32_t advance =
            static_cast<std::uint32_t>(std::max<std::int32_t>(control->Width(), 1)) /
            static_cast<std::uint32_t>(text.size());
        for (size_t k = 0; k < text.size(); ++k)
            w.U32(std::max<std::uint32_t>(advance, 1));
        ++records;
    }

    w.U32(kEmrEof);
    w.U32(20);
    w.U32(0);   // palette entries
    w.U32(16);  // their offset
    w.U32(20);  // the record's size again
    ++records;
    w.PatchU32(48, static_cast<std::uint32_t>(w.Size()));
    w.PatchU32(52, records);

    const auto path = plat::Machine::Current().HostPath(fileName);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(w.Bytes().data(), static_cast<std::streamsize>(w.Size()));
    if (!out) throw plat::EFCreateError("Cannot create file \"" + std::string(fileName) + "\"");
}

}  // namespace ui
