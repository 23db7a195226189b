/*
 * Converts texts between GB2312 and Big5 for the interface and for data, and applies that
 * conversion to a whole form. The constructor reads the code pages and change types from the
 * client or server profile, according to designType_. The Traditional edition converts through the
 * work center's dispatch methods; the other editions use a TTranslator, created only when the
 * interface has a change type. Convert handles scalars and arrays of any depth, and Recover
 * applies the opposite direction. DoTranslate converts a form's caption, hints and screen fonts,
 * then each component's properties and control passes, honouring an exclusion list.
 */
#include "runtime/CodeConverter.h"

#include <vector>

#include "platform/BuildEdition.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "runtime/CodeConverterPasses.h"
#include "runtime/CorvaneINI.h"
#include "ui/TypInfo.h"

UI_IMPLEMENT_CLASS(TCodeConverter)
void TCodeConverter::DefineClass(ui::TClassBuilder<TCodeConverter>& c) {
    c.Prop("DesignType", &Self::DesignType, &Self::SetDesignType);
}

namespace {

// Walks every element of an array (any number of dimensions, the first index slowest), replacing
// scalars by convert(scalar) and nested arrays by their converted copies.
template <class Fn>
void ConvertArray(plat::VariantArray& array, const Fn& convert) {
    const int dims = array.DimCount();
    if (dims == 0) return;
    for (int d = 1; d <= dims; ++d)
        if (array.HighBound(d) < array.LowBound(d)) return;
    std::vector<int> index(static_cast<size_t>(dims));
    for (int d = 0; d < dims; ++d)
        index[static_cast<size_t>(d)] = array.LowBound(d + 1);
    for (;;) {
        const plat::Variant& element = array.At(index);
        if (element.IsArray()) {
            // A nested array is copied, converted and put back, because At gives only a const
            // element.
            plat::Variant nested = element;
            ConvertArray(nested.Array(), convert);
            array.Put(index, nested);
        } else {
            array.Put(index, convert(element));
        }
        // The last index moves fastest, so a two-dimensional array is walked row by row. An index
        // at its high bound starts again at the low one instead of being stepped past it: a bound
        // may be the largest integer.
        int d = dims - 1;
        // For bounds [1..2]x[1..3], index (1,3) resets the last index to 1 and steps the first,
        // giving (2,1). From (2,3) both indexes reset, d reaches -1 and the walk ends.
        while (d >= 0 && index[static_cast<size_t>(d)] == array.HighBound(d + 1)) {
            index[static_cast<size_t>(d)] = array.LowBound(d + 1);
            --d;
        }
        if (d < 0) return;
        ++index[static_cast<size_t>(d)];
    }
}

// A line holds a component name, optionally followed by \x03 and property names separated by \x03,
// comma or semicolon. Names are trimmed and blank parts dropped, so "Edit1\x03Text, Hint" gives
// Edit1 with Text and Hint. The result is false when the name is blank.
bool SplitExclusionLine(const std::string& line, std::string& name, std::vector<std::string>& properties) {
    const size_t mark = line.find('\x03');
    name = plat::Trim(line.substr(0, mark));
    properties.clear();
    if (mark == std::string::npos) return !name.empty();
    std::string part;
    for (const char c : line.substr(mark + 1)) {
        if (c == '\x03' || c == ',' || c == ';') {
            if (!plat::Trim(part).empty()) properties.push_back(plat::Trim(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!plat::Trim(part).empty()) properties.push_back(plat::Trim(part));
    return !name.empty();
}

}  // namespace

TCodeConverter::TCodeConverter(ui::TComponent* owner)
    : ui::TComponent(owner), exclusions_(std::make_unique<ui::TStringList>()) {
    // LoadCodePages must run before the translator check, because uiChangeType_ decides whether a
    // translator is created at all.
    LoadCodePages();
    // The Traditional edition converts through the work center its window hands over.
    if (kBuildEdition != beTraditional && uiChangeType_ != cpcNone)
        translator_ = std::make_unique<TTranslator>();
}

TCodeConverter::~TCodeConverter() = default;

void TCodeConverter::LoadCodePages() {
    // Both profile types expose the same five fields, so one generic lambda copies either of them.
    const auto copy = [this](const auto& profile) {
        sysCodePage_ = profile.SysCodePage;
        uiCodePage_ = profile.UICodePage;
        dbCodePage_ = profile.DBCodePage;
        uiChangeType_ = profile.UIChangeType;
        dataChangeType_ = profile.DataChangeType;
    };
    if (designType_ == dtClient) {
        const TCorvaneIniC profile;
        copy(profile);
    } else {
        const TCorvaneIniS profile;
        copy(profile);
    }
}

bool TCodeConverter::CanConvert() const {
    // The Traditional edition can convert only while workCenter_ holds a dispatch; the other
    // editions only while a translator exists.
    if constexpr (kBuildEdition == beTraditional) return workCenter_.IsDispatch();
    return static_cast<bool>(translator_);
}

std::string TCodeConverter::CallWorkCenter(const char* method, const std::string& s) const {
    std::vector<plat::Variant> args{plat::Variant(s)};
    const plat::Variant result = plat::OleInvoke(workCenter_, method, plat::DispatchKind::Method, args);
    // An empty or null result from the work center becomes an empty string.
    return result.IsEmptyOrNull() ? std::string() : result.AsString();
}

std::string TCodeConverter::GBToBig5(const std::string& s) const {
    // Empty input returns before the work center or translator is called. Without either of them
    // the text comes back unchanged.
    if (s.empty()) return {};
    if constexpr (kBuildEdition == beTraditional)
        return workCenter_.IsDispatch() ? CallWorkCenter("GBtoBig5", s) : s;
    return translator_ ? translator_->GBToBig5(s) : s;
}

std::string TCodeConverter::Big5ToGB(const std::string& s) const {
    if (s.empty()) return {};
    if constexpr (kBuildEdition == beTraditional)
        return workCenter_.IsDispatch() ? CallWorkCenter("Big5ToGB", s) : s;
    return translator_ ? translator_->Big5ToGB(s) : s;
}

std::string TCodeConverter::ConvertText(const std::string& s, TCodePageChangeType type) const {
    switch (type) {
        case cpcBig5ToGB:
            return Big5ToGB(s);
        case cpcGBToBig5:
            return GBToBig5(s);
        default:
            return s;
    }
}

plat::Variant TCodeConverter::Convert(const plat::Variant& v, TCodePageChangeType type) const {
    plat::Variant result = v;
    // A copy of v comes back unchanged when there is no change type, no converter, or empty or
    // null input. Types other than the two directions, such as cpcBig5Font, pass unchanged too.
    if (type == cpcNone || !CanConvert() || v.IsEmptyOrNull()) return result;
    if (type != cpcBig5ToGB && type != cpcGBToBig5) return result;
    // Null and unassigned elements of an array stay what they are; they hold no text.
    // Values of several texts (arrays) go through the work center's upper-case Big5 method, single
    // texts through Big5ToGB; both names are the work center's.
    const bool many = v.IsArray();
    const auto scalar = [&](const plat::Variant& s) {
        if (s.IsEmptyOrNull()) return s;
        if (kBuildEdition == beTraditional && many && type == cpcBig5ToGB)
            return plat::Variant(workCenter_.IsDispatch() ? CallWorkCenter("BIG5toGB", s.AsString())
                                                          : s.AsString());
        return plat::Variant(ConvertText(s.AsString(), type));
    };
    if (result.IsArray()) {
        ConvertArray(result.Array(), scalar);
        return result;
    }
    return scalar(result);
}

plat::Variant TCodeConverter::Recover(const plat::Variant& v, TCodePageChangeType type) const {
    try {
        // The reverse direction undoes a change type: a value converted with cpcBig5ToGB is
        // recovered with cpcGBToBig5. cpcNone and the other types return v.
        if (type == cpcBig5ToGB) return Convert(v, cpcGBToBig5);
        if (type == cpcGBToBig5) return Convert(v, cpcBig5ToGB);
    } catch (...) {
        // A value that cannot be recovered is given back as it came.
    }
    return v;
}

plat::Variant TCodeConverter::ConvertUIString(const plat::Variant& v) const {
    return Convert(v, uiChangeType_);
}
plat::Variant TCodeConverter::ConvertDataString(const plat::Variant& v) const {
    return Convert(v, dataChangeType_);
}
plat::Variant TCodeConverter::RecoverUIString(const plat::Variant& v) const {
    return Recover(v, uiChangeType_);
}
plat::Variant TCodeConverter::RecoverDataString(const plat::Variant& v) const {
    return Recover(v, dataChangeType_);
}

void TCodeConverter::SetUIFont(TCodePageChangeType changeType, ui::TFont* font,
                               const std::string& sysCodePage) {
    // A null font is ignored.
    if (!font) return;
    if constexpr (kBuildEdition == beTraditional) {
        // Face names as the system of that code page lists them.
        const std::string ming950 = plat::Utf8ToCodePage(950, "細明體");
        const std::string song936 = plat::Utf8ToCodePage(936, "宋体");
        switch (changeType) {
            case cpcBig5ToGB:
                // Only the system code pages 950 and 936 change the face name. Any other code page
                // keeps the font's face but still gets the charset set.
                if (sysCodePage == "950") font->SetName("SimSun");
                if (sysCodePage == "936") font->SetName(song936);
                font->SetCharset(ui::GB2312_CHARSET);
                return;
            case cpcGBToBig5:
                if (sysCodePage == "950") font->SetName(ming950);
                if (sysCodePage == "936") font->SetName("MingLiU");
                font->SetCharset(ui::CHINESEBIG5_CHARSET);
                return;
            case cpcBig5Font:
                if (sysCodePage == "936") font->SetName("MingLiU");
                font->SetCharset(ui::CHINESEBIG5_CHARSET);
                return;
            case cpcNone:
                // In the Traditional edition, cpcNone still sets a Big5 font: the local face name
                // on a 950 system, MingLiU on any other.
                font->SetName(sysCodePage == "950" ? ming950 : std::string("MingLiU"));
                font->SetCharset(ui::CHINESEBIG5_CHARSET);
                return;
            default:
                return;
        }
    }
    // The other editions always use SimSun. The charset is Big5 for cpcGBToBig5 and cpcBig5Font,
    // and GB2312 for every other type.
    font->SetName("SimSun");
    const bool big5 = changeType == cpcGBToBig5 || changeType == cpcBig5Font;
    font->SetCharset(big5 ? ui::CHINESEBIG5_CHARSET : ui::GB2312_CHARSET);
}

bool TCodeConverter::FindExclusion(const std::string& componentName,
                                   std::vector<std::string>& properties) const {
    std::string name;
    // The first line whose name matches case-insensitively wins, and properties then holds that
    // line's list. When nothing matches, properties is cleared.
    for (int i = 0; i < exclusions_->Count(); ++i)
        if (SplitExclusionLine(exclusions_->Strings(i), name, properties) &&
            plat::SameText(name, componentName))
            return true;
    properties.clear();
    return false;
}

void TCodeConverter::DoTranslate(ui::TCustomForm* form, const ui::TStrings* exclusions, bool deep) {
    if (!CanConvert() || !form) return;
    // A null exclusions keeps exclusions_ from an earlier call, but useExclusions is then false,
    // so that list is not consulted.
    if (exclusions) exclusions_->Assign(exclusions);
    const bool useExclusions = exclusions && exclusions->Count() > 0;

    // A GB2312 caption on a Big5 system; the Traditional edition's captions are Big5 already.
    if (kBuildEdition != beTraditional && sysCodePage_ == "950") form->SetCaption(GBToBig5(form->Caption()));
    for (const char* hint : {"Hint", "ButtonHint"}) {
        // Hint and ButtonHint are converted only where the form has them as string properties and
        // they are not empty.
        if (!ui::HasProperty(form, hint, ui::tkString)) continue;
        const std::string text = ui::GetStrProp(form, hint);
        if (!text.empty()) ui::SetStrProp(form, hint, ConvertText(text, uiChangeType_));
    }
    SetUIFont(ui::Screen->IconFont());
    SetUIFont(ui::Screen->HintFont());
    SetUIFont(ui::Screen->MenuFont());
    ui::Application->SetShowHint(false);
    ui::Application->SetShowHint(true);

    // A copy: converting a control must not disturb the walk when it changes its owner's list.
    const std::vector<ui::TComponent*> components = form->ComponentList();
    std::vector<std::string> skip;
    for (ui::TComponent* component : components) {
        bool convertProperties = true;
        skip.clear();
        // A listed component gets ParentFont cleared, so it keeps a font of its own. With no
        // properties named it skips ApplyPropertySteps entirely; otherwise the named properties go
        // to ApplyPropertySteps as skip.
        if (useExclusions && FindExclusion(component->Name(), skip)) {
            if (ui::HasProperty(component, "ParentFont", ui::tkEnumeration))
                ui::SetOrdProp(component, "ParentFont", 0);
            convertProperties = !skip.empty();
        }
        if (convertProperties) ApplyPropertySteps(*this, component, skip);

        // Control passes run only for a real direction. The first pass that matches converts the
        // component and ends the search, and DeepOnly passes are tried only when deep is true.
        if (uiChangeType_ == cpcBig5ToGB || uiChangeType_ == cpcGBToBig5) {
            for (const TControlPass& pass : ControlPasses()) {
                if (pass.DeepOnly && !deep) continue;
                if (!pass.Matches(component)) continue;
                pass.Convert(*this, component, uiChangeType_);
                break;
            }
        }
        // This runs for every component, whether excluded or not.
        MakeMenuOwnerDraw(component);
    }
}

int TCodeConverter::VxCodeMessageDlg(const std::string& msg, ui::TMsgDlgType dlgType,
                                     ui::TMsgDlgButtons buttons) const {
    // An empty message shows no dialog and returns 0.
    if (msg.empty()) return 0;
    std::string text = msg;
    // Room for double-byte text, which the dialog would otherwise measure too narrow.
    if (uiCodePage_ == "936" || sysCodePage_ == "936") text += "      ";
    ui::TMessageForm* dialog = ui::CreateMessageDialog(text, dlgType, buttons);
    auto* window = dynamic_cast<ui::TCustomForm*>(Owner());
    try {
        // When the owner is a form, it is restored from minimized and lends its caption to the
        // dialog.
        if (window && window->WindowState() == ui::wsMinimized) window->SetWindowState(ui::wsNormal);
        if (window) dialog->SetCaption(window->Caption());
        SetUIFont(dialog->Font());
        const int result = dialog->ShowModal();
        // The dialog is freed on both the normal and the exceptional path, so the caller never
        // owns it.
        dialog->Free();
        return result;
    } catch (...) {
        dialog->Free();
        throw;
    }
}
