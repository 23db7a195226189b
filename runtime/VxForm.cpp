/*
 * Implements the suite's base window. It registers the stored components and handlers, prepares
 * every component on creation and applies language files on show. Its wrappers forward conversion
 * and message work to the converter and the language controller. The edition constant decides at
 * compile time which of these steps run.
 */
#include "runtime/VxForm.h"

#include "platform/BuildEdition.h"
#include "runtime/LangCommon.h"
#include "ui/TypInfo.h"

// The names registered here tie the stored layout's components and event handlers to these
// members.
UI_IMPLEMENT_CLASS(TVxForm)
void TVxForm::DefineClass(ui::TClassBuilder<TVxForm>& c) {
    c.Component("VxConverter", &Self::VxConverter);
    c.Component("LangController", &Self::LangController);
    c.Method<&Self::FormCreate>("FormCreate");
    c.Method<&Self::FormShow>("FormShow");
}

TVxForm::TVxForm(ui::TComponent* owner) : ui::TForm(owner) {}

namespace {

// The Traditional edition keeps the input method and fonts of its form definitions, and it has no
// language files.
constexpr bool kPreparesInputAndEnglishFont = kBuildEdition != beTraditional;
constexpr bool kReadsLanguageFiles = kBuildEdition != beTraditional;

}  // namespace

void TVxForm::FormCreate(ui::TObject*) {
    translated_ = false;
    applyLanguageOnShow_ = true;
    // Code page "437" marks the English screen; the component list is taken once before the loop.
    const bool englishScreen = UICodePage() == "437";
    const std::vector<ui::TComponent*> components = ComponentList();
    // Buttons are gathered per component, so glyph buttons embedded inside other controls also get
    // a disabled image.
    for (ui::TComponent* component : components) {
        if (kPreparesInputAndEnglishFont) {
            // No input method is forced on any control.
            if (ui::HasProperty(component, "ImeName", ui::tkString)) ui::SetStrProp(component, "ImeName", "");
            // The English screen shows Tahoma; GB2312 and Big5 fonts are the converter's business.
            if (englishScreen && ui::HasProperty(component, "Font", ui::tkClass)) {
                SetPropValueIncludeSub(component, "Font.Charset", "134");
                SetPropValueIncludeSub(component, "Font.Name", "Tahoma");
            }
        }
        // The current edition draws the disabled image of one-picture buttons itself.
        if (kBuildEdition == beCurrent)
            for (ui::TObject* button : GlyphButtonsOf(component))
                AddDisabledGlyph(button);
    }
}

void TVxForm::FormShow(ui::TObject*) {
    if (applyLanguageOnShow_) ApplyLanguage(this, true);
}

void TVxForm::ApplyLanguage(ui::TCustomForm* window, bool withAncestors) {
    if (kReadsLanguageFiles) ::ApplyLanguage(window, LangController, withAncestors);
}

void TVxForm::ApplyDerivedLanguage(ui::TCustomForm* window, bool withAncestors) {
    if (kReadsLanguageFiles) ::ApplyDerivedLanguage(window, LangController, withAncestors);
}

void TVxForm::TranslateWindow() {
    // The flag, reset by FormCreate, makes the conversion happen once per window.
    if (translated_) return;
    VxConverter->DoTranslate(this, nullptr, true);
    translated_ = true;
}

int TVxForm::CodeMessageDlg(const std::string& msg, ui::TMsgDlgType dlgType,
                            ui::TMsgDlgButtons buttons) const {
    return VxConverter->VxCodeMessageDlg(msg, dlgType, buttons);
}

void TVxForm::GetLangMessage(const std::string& packageName, const std::string& key, std::string& text,
                             bool convertDefault, const std::string& defaultText) const {
    // The default is converted for the screen only on request; a text found in a language file is
    // taken unconverted, and editions without language files always get the default.
    const std::string def =
        convertDefault ? VxConverter->ConvertUIString(plat::Variant(defaultText)).AsString() : defaultText;
    text = kReadsLanguageFiles ? GetMessage(LangController->DesignType(), packageName, key, def) : def;
}
