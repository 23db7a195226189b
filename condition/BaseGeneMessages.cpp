// TfrmBaseGene: message ids and free texts, catalogue messages, message boxes, system parameters
// and common phrases.
#include <algorithm>

#include "condition/BaseGene.h"
#include "platform/BuildEdition.h"
#include "platform/Exceptions.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "ui/Dialogs.h"
#include "ui/StdCtrls.h"
#include "ui/TypInfo.h"
#include "ui/UIDriver.h"

using namespace plat::literals;

namespace {

// At most this many arguments follow a message id.
constexpr int kMaxMessageArgs = 10;

// Letters are compared case-sensitively; a lowercase or unknown type shows as Custom.
TMessageKind KindOfIdType(const std::string& type) {
    if (type == "C" || type == "D" || type == "W") return TMessageKind::Warning;
    if (type == "E") return TMessageKind::Error;
    if (type == "I") return TMessageKind::Information;
    if (type == "Q") return TMessageKind::Confirmation;
    return TMessageKind::Custom;
}

// The kind and default buttons of a catalogue message shown at once.
std::pair<TMessageKind, ui::TMsgDlgButtons> CatalogKind(const std::string& type) {
    // Unlike KindOfIdType, this also picks the default buttons: C and W get OK and Cancel, D gets
    // Yes, No and Cancel.
    if (type == "C" || type == "W")
        return {TMessageKind::Warning, ui::TMsgDlgButtons{ui::mbOK, ui::mbCancel}};
    if (type == "D") return {TMessageKind::Warning, ui::TMsgDlgButtons{ui::mbYes, ui::mbNo, ui::mbCancel}};
    if (type == "E") return {TMessageKind::Error, ui::TMsgDlgButtons{ui::mbOK}};
    if (type == "I") return {TMessageKind::Information, ui::TMsgDlgButtons{ui::mbOK}};
    if (type == "Q") return {TMessageKind::Confirmation, ui::TMsgDlgButtons{ui::mbOK, ui::mbCancel}};
    return {TMessageKind::Custom, ui::TMsgDlgButtons{ui::mbOK}};
}

ui::TMsgDlgType DialogType(TMessageKind kind) {
    switch (kind) {
        case TMessageKind::Warning:
            return ui::mtWarning;
        case TMessageKind::Error:
            return ui::mtError;
        case TMessageKind::Information:
            return ui::mtInformation;
        case TMessageKind::Confirmation:
            return ui::mtConfirmation;
        case TMessageKind::Custom:
            break;
    }
    return ui::mtCustom;
}

bool IsPositiveInteger(const std::string& s) {
    // Nine digits at most keeps stoi within int range; signs, spaces and "000" fail, while
    // "000030" passes.
    if (s.empty() || s.size() > 9) return false;
    if (!std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return std::stoi(s) > 0;
}

bool Contains(const std::string& list, const std::string& text) {
    return list.find(text) != std::string::npos;
}

}  // namespace

std::string TfrmBaseGene::GetMessageText(const std::string& type, const std::string& number) {
    // Without a work center, the returned text only names the type and id. Otherwise the catalogue
    // text is converted for the screen.
    if (!WorkCenter.IsDispatch())
        return plat::Format("Can not Get Message\rType= %s, ID= %s ",
                            {plat::Variant(type), plat::Variant(number)});
    const plat::Variant text = Call(WorkCenter, "GetMessage", {plat::Variant(type), plat::Variant(number)});
    return VxConverter->ConvertDataString(text).AsString();
}

void TfrmBaseGene::ShowMessageIds(const std::string& text) {
    // While a cancel is active nothing is recorded or shown.
    if (CancelIsActive()) return;
    // An empty text resets both records; FillConditionCaptions and FillConditionValues pass one on
    // success.
    if (text.empty()) {
        pendingIds_.clear();
        shownTexts_.clear();
        return;
    }
    // The id is stored before parsing, so SetServerAddress replays it even when its text cannot be
    // fetched.
    pendingIds_ += text + "; ";

    std::string rest = text;
    const std::string type = CutToken(rest, ";");
    // E.g. "E;000030;abc;5" gives type "E", number "000030" and the arguments "abc" and "5".
    std::string number = CutToken(rest, ";");
    // Up to ten arguments follow; a longer list keeps its first ten.
    std::vector<plat::Variant> args;
    while (!rest.empty() && static_cast<int>(args.size()) < kMaxMessageArgs)
        args.emplace_back(CutToken(rest, ";"));

    // Whether to show is decided before the sign is stripped. "E;-1" shows no box, yet the text of
    // id "1" is still fetched and recorded.
    const bool shown = IsPositiveInteger(number);
    if (!shown && !number.empty() && (number.front() == '-' || number.front() == '+')) number.erase(0, 1);

    std::string message;
    std::string unformatted;
    try {
        unformatted = GetMessageText(type, number);
        message = plat::Format(unformatted, args);
    } catch (const std::exception&) {
        // The text could not be fetched or its placeholders do not match the arguments: the text as
        // it stands, then each of the ten argument places followed by ";".
        message = unformatted + "\r";
        for (int i = 0; i < kMaxMessageArgs; ++i)
            message +=
                (i < static_cast<int>(args.size()) ? args[static_cast<size_t>(i)].AsString() : "") + ";";
    }
    // The check is a substring test, so a message contained in an earlier recorded one is not
    // added again.
    if (!Contains(shownTexts_, message)) shownTexts_ += message + "; ";
    if (shown) ShowMessageBox(message, KindOfIdType(type), ui::TMsgDlgButtons{ui::mbOK});
}

void TfrmBaseGene::RecordFreeText(const std::string& text) {
    if (CancelIsActive()) return;
    const std::string trimmed = plat::Trim(text);
    if (trimmed.empty()) {
        pendingIds_.clear();
        shownTexts_.clear();
        return;
    }
    // The "E;-1" marker makes SetServerAddress refuse to connect, but replaying it shows no box,
    // since -1 is not a positive id.
    pendingIds_ += "E;-1; ";
    if (!Contains(shownTexts_, trimmed)) shownTexts_ += trimmed + "; ";
}

int TfrmBaseGene::ShowCatalogMessage(const std::string& type, const std::string& number,
                                     ui::TMsgDlgButtons buttons, const std::vector<plat::Variant>& args) {
    // A failure while fetching the text is not caught here and reaches the caller.
    std::string message = GetMessageText(type, number);
    try {
        message = plat::Format(message, args);
    } catch (const std::exception&) {
        // Placeholders that do not match the arguments: the text unformatted.
    }
    auto [kind, defaults] = CatalogKind(type);
    // Empty buttons mean the type's defaults; the result is the modal result, or 0 when
    // ShowMessageBox suppresses the box.
    return ShowMessageBox(message, kind, buttons.Empty() ? defaults : buttons);
}

int TfrmBaseGene::ShowMessageBox(const std::string& text, TMessageKind kind, ui::TMsgDlgButtons buttons) {
    // While a page change is being validated only errors appear.
    if (PageChangeGuard && kind != TMessageKind::Error) return 0;
    const TBusy busy(*this);
    // The box is freed on both paths; an exception is passed on only after the free.
    ui::TMessageForm* box = ui::CreateMessageDialog(text, DialogType(kind), buttons);
    int result = 0;
    try {
        box->SetCaption(Caption());
        // With code page "437" the buttons keep the dialog's own captions; otherwise a button
        // whose name has a caption gets it converted, and the others keep theirs.
        if (UICodePage() != "437") {
            for (int i = 0; i < box->ComponentCount(); ++i) {
                auto* button = dynamic_cast<ui::TButton*>(box->Components(i));
                if (!button) continue;
                const std::string caption = GetCHTButtonCaption(button->Name());
                if (!caption.empty())
                    button->SetCaption(VxConverter->ConvertUIString(plat::Variant(caption)).AsString());
            }
        }
        VxConverter->SetUIFont(box->Font());
        result = box->ShowModal();
    } catch (...) {
        box->Free();
        throw;
    }
    box->Free();
    // A control that had captured the mouse lets it go; after an error the last focused control
    // takes the focus again.
    if (ui::TWinControl* active = ActiveControl()) ui::PostMessage(active->Handle(), ui::WM_LBUTTONUP, 0, 0);
    // The form itself is never refocused here.
    if (kind == TMessageKind::Error && LastFocused && LastFocused != this && LastFocused->CanFocus())
        LastFocused->SetFocus();
    return result;
}

// ---- system parameters ----

void TfrmBaseGene::LoadSysParams() {
    // The list is cleared first, so a failing GetSysInfo leaves it empty. The loaded flag is set
    // only once the call returns, even if the answer is not a two-dimensional array.
    sysParams_.clear();
    std::vector<plat::Variant> args{plat::Variant(CompanyID)};
    const plat::Variant info =
        Call(kBuildEdition == beTraditional ? VarService : CounterService, "GetSysInfo", args);
    sysParamsLoaded_ = true;
    if (!info.IsArray() || info.Array().DimCount() != 2) return;
    const auto& a = info.Array();
    const int row0 = a.LowBound(1);
    // Row low1 holds the names and row low1+1 the values, one column per parameter; null cells
    // become empty texts.
    for (int i = a.LowBound(2); i <= a.HighBound(2); ++i) {
        const plat::Variant& name = info(row0, i);
        const plat::Variant& value = info(row0 + 1, i);
        sysParams_.emplace_back(name.IsEmptyOrNull() ? std::string() : name.AsString(),
                                value.IsEmptyOrNull() ? std::string() : value.AsString());
    }
}

// Names are matched ignoring case, and the first match wins.
std::string TfrmBaseGene::GetSysParam(const std::string& name) {
    std::string value;
    if (!name.empty())
        for (const auto& [key, v] : sysParams_)
            if (plat::SameText(key, name)) {
                value = v;
                break;
            }
    // Only the current edition names the product classification schemes the suite leaves empty.
    if (value.empty() && kBuildEdition != beCurrent) return value;
    if (value.empty()) {
        static const char* const kNames[] = {"SYS007", "SYS008", "SYS009", "SYS010"};
        for (int i = 0; i < 4; ++i) {
            if (!plat::SameText(name, kNames[i])) continue;
            // E.g. "sys008" with code page "437" gives "Inv.Cate.2"; these fallback texts are not
            // screened through ScreenData.
            if (UICodePage() == "437") return "Inv.Cate." + std::to_string(i + 1);
            static const std::string* const kChinese[] = {&"商品分类方式一"_pt, &"商品分类方式二"_pt,
                                                          &"商品分类方式三"_pt, &"商品分类方式四"_pt};
            return *kChinese[i];
        }
        return value;
    }
    return ScreenData(plat::Variant(value)).AsString();
}

// ---- database text on the screen ----

namespace {

bool ScreenConvertsText(const TCodeConverter& converter) {
    const TCodePageChangeType type = converter.UIChangeType();
    return type == cpcBig5ToGB || type == cpcGBToBig5;
}

}  // namespace

plat::Variant TfrmBaseGene::ScreenData(const plat::Variant& value) const {
    // A form that is not translated, with a Big5/GB screen conversion, gets the value unchanged;
    // DatabaseData mirrors this rule with RecoverDataString.
    if (!Translated() && ScreenConvertsText(*VxConverter)) return value;
    return VxConverter->ConvertDataString(value);
}

plat::Variant TfrmBaseGene::DatabaseData(const plat::Variant& value) const {
    if (!Translated() && ScreenConvertsText(*VxConverter)) return value;
    return VxConverter->RecoverDataString(value);
}

// ---- phrases and language texts ----

void TfrmBaseGene::PickPhrase(ui::TControl* control) {
    // The Traditional edition has a phrase service of its own.
    const plat::Variant& service = kBuildEdition == beTraditional ? PhraseService : LookupService;
    // With no service or no control, nothing is asked for.
    if (!service.IsDispatch() || !control) return;
    std::vector<plat::Variant> args{plat::Variant(UserID), plat::Variant(DBName),
                                    plat::Variant(static_cast<std::int64_t>(Handle()))};
    plat::Variant phrase = Call(service, "GetPhrase", args);
    if (phrase.IsEmptyOrNull()) return;
    phrase = ScreenData(phrase);
    const std::string text = phrase.AsString();
    if (text.empty()) return;
    // Text is preferred over Caption; a control with neither published property is left unchanged.
    if (ui::IsPublishedProp(control, "Text"))
        ui::SetStrProp(control, "Text", text);
    else if (ui::IsPublishedProp(control, "Caption"))
        ui::SetStrProp(control, "Caption", text);
}

std::string TfrmBaseGene::LangText(const std::string& key, const std::string& defaultText) const {
    std::string text;
    GetLangMessage("TfrmBaseGene", key, text, true, defaultText);
    return text;
}
