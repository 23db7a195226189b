// TVxForm: the base window of the suite. It owns a code-page converter and a language controller,
// prepares its controls when it is created (no input method forced, the English screen's font,
// a disabled image for buttons of one picture), applies the language files of its class chain when
// it is shown, converts all its texts once on request, and offers message lookup and message
// dialogs in the screen's code page. The Traditional edition keeps the input methods and fonts of
// its form definitions and reads no language files: its windows show their own texts, and message
// lookups give the built-in text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/CodeConverter.h"
#include "runtime/LanguageController.h"
#include "ui/Bitmap.h"
#include "ui/Forms.h"

class TVxForm : public ui::TForm {
    UI_CLASS(TVxForm, ui::TForm)
  public:
    explicit TVxForm(ui::TComponent* owner);

    // Published components of the stored layout.
    TCodeConverter* VxConverter = nullptr;
    TVxLangController* LangController = nullptr;

    // The handlers of the stored layout.
    void FormCreate(ui::TObject* sender);
    void FormShow(ui::TObject* sender);

    // The language files of the window's class chain (base class first) or of its class only;
    // ApplyDerivedLanguage leaves out the base window's own file.
    virtual void ApplyLanguage(ui::TCustomForm* window, bool withAncestors);
    virtual void ApplyDerivedLanguage(ui::TCustomForm* window, bool withAncestors);

    // Converts every text of the window once; a second call does nothing.
    void TranslateWindow();
    // Whether the window's texts have been converted: texts added later must be converted by whoever
    // adds them.
    bool Translated() const { return translated_; }

    // A message dialog in the screen's font (VxCodeMessageDlg of the converter).
    int CodeMessageDlg(const std::string& msg, ui::TMsgDlgType dlgType, ui::TMsgDlgButtons buttons) const;
    // text := the message key of the package's language file, else defaultText (converted for the
    // screen when convertDefault); a text from a file is taken as it is.
    void GetLangMessage(const std::string& packageName, const std::string& key, std::string& text,
                        bool convertDefault, const std::string& defaultText) const;

    std::string SysCodePage() const { return VxConverter->SysCodePage(); }
    std::string UICodePage() const { return VxConverter->UICodePage(); }
    TCodePageChangeType UIChangeType() const { return VxConverter->UIChangeType(); }
    TCodePageChangeType DataChangeType() const { return VxConverter->DataChangeType(); }

  private:
    bool translated_ = false;
    bool applyLanguageOnShow_ = true;
};

// The picture of a one-image glyph followed by its disabled image: twice as wide, the transparent
// colour of the glyph as background. The disabled image is the glyph's shape (its dark pixels, and
// its light pixels that touch the transparent colour) embossed in the button-highlight colour one
// pixel right and down and the button-shadow colour, on the button face.
std::unique_ptr<ui::TBitmap> CreateGlyphWithDisabledImage(const ui::TBitmap& glyph);

// The buttons inside a component that show a glyph (objects publishing Glyph and NumGlyphs): the
// component itself for speed and bitmap buttons, the embedded buttons of the controls that have
// them.
std::vector<ui::TObject*> GlyphButtonsOf(ui::TComponent* component);

// Gives a button of exactly one glyph its disabled image (NumGlyphs becomes 2); false when the button
// has no glyph or more than one.
bool AddDisabledGlyph(ui::TObject* button);
