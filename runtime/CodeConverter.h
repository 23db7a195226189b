// TCodeConverter: the per-window code-page converter. It reads the code pages of the profile of its
// design type once, when it is created, and converts the texts of its window and any value passed
// between program, screen and database. The character conversion itself is TTranslator's, which
// exists only when the screen's code page differs from the program's (UIChangeType not cpcNone).
#pragma once

#include <memory>
#include <string>

#include "platform/Variant.h"
#include "runtime/CodePageTypeInfo.h"
#include "runtime/CodePageTypes.h"
#include "runtime/Translator.h"
#include "ui/Classes.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

class TCodeConverter : public ui::TComponent {
    UI_CLASS(TCodeConverter, ui::TComponent)
  public:
    // Reads the client profile (the design type is dtClient until the stored properties are applied)
    // and loads the conversion library when the screen needs conversion; the library's errors go on.
    explicit TCodeConverter(ui::TComponent* owner);
    ~TCodeConverter() override;

    // Program text for the screen, by UIChangeType; database text for the screen, by DataChangeType.
    // V may be a scalar (taken as text) or an array of any shape; failures of the library go on.
    plat::Variant ConvertUIString(const plat::Variant& v) const;
    plat::Variant ConvertDataString(const plat::Variant& v) const;
    // The reverse conversions (screen text back to program or database text); any failure gives V.
    plat::Variant RecoverUIString(const plat::Variant& v) const;
    plat::Variant RecoverDataString(const plat::Variant& v) const;

    // One text through the library; S unchanged without a translator.
    std::string GBToBig5(const std::string& s) const;
    std::string Big5ToGB(const std::string& s) const;
    // One text by a change type: 1 Big5 -> GB2312, 2 GB2312 -> Big5, anything else unchanged (also
    // without a translator).
    std::string ConvertText(const std::string& s, TCodePageChangeType type) const;

    // The screen font of a change type on a system of the given code page. Simplified editions:
    // "SimSun" with the character set of the change type (136 for cpcGBToBig5 and cpcBig5Font, 134
    // otherwise). Traditional edition (Big5 program texts): cpcBig5ToGB the GB2312 song face (134),
    // cpcGBToBig5 and cpcNone the Big5 ming face (136), cpcBig5Font "MingLiU" on a GB2312 system
    // (136); each face named as the system knows it, any other case keeps the font's name.
    static void SetUIFont(TCodePageChangeType changeType, ui::TFont* font, const std::string& sysCodePage);
    void SetUIFont(ui::TFont* font) const { SetUIFont(uiChangeType_, font, sysCodePage_); }

    // Traditional edition: the work-center object whose Big5ToGB, BIG5toGB and GBtoBig5 convert the
    // texts (the conversion library is not used). Without one, texts stay as they are.
    void SetWorkCenter(const plat::Variant& workCenter) { workCenter_ = workCenter; }

    // Converts one window's texts and fonts; run once per window. exclusions (may be null): lines of
    // a component name, #3, and the names of properties of that component not to convert.
    void DoTranslate(ui::TCustomForm* form, const ui::TStrings* exclusions, bool deep);

    // A standard message dialog in the screen's font with the owning window's caption; 0 for an
    // empty message. The text is shown as given.
    int VxCodeMessageDlg(const std::string& msg, ui::TMsgDlgType dlgType, ui::TMsgDlgButtons buttons) const;

    const std::string& SysCodePage() const { return sysCodePage_; }
    const std::string& UICodePage() const { return uiCodePage_; }
    const std::string& DBCodePage() const { return dbCodePage_; }
    TCodePageChangeType UIChangeType() const { return uiChangeType_; }
    TCodePageChangeType DataChangeType() const { return dataChangeType_; }
    TDesignType DesignType() const { return designType_; }
    void SetDesignType(TDesignType type) { designType_ = type; }
    bool HasTranslator() const { return static_cast<bool>(translator_); }
    // Whether texts can be converted at all: the library, or the work center of the Traditional edition.
    bool CanConvert() const;
    ui::TStringList* ExclusionList() const { return exclusions_.get(); }

  private:
    void LoadCodePages();
    plat::Variant Convert(const plat::Variant& v, TCodePageChangeType type) const;
    plat::Variant Recover(const plat::Variant& v, TCodePageChangeType type) const;
    // Whether the exclusion list has a line for the component; its property names go to properties.
    bool FindExclusion(const std::string& componentName, std::vector<std::string>& properties) const;

    // One text through the work center's method of that name (Traditional edition).
    std::string CallWorkCenter(const char* method, const std::string& s) const;

    std::unique_ptr<TTranslator> translator_;
    plat::Variant workCenter_;
    std::string sysCodePage_ = "936";
    std::string uiCodePage_ = "936";
    std::string dbCodePage_ = "936";
    TCodePageChangeType uiChangeType_ = cpcNone;
    TCodePageChangeType dataChangeType_ = cpcNone;
    TDesignType designType_ = dtClient;
    std::unique_ptr<ui::TStringList> exclusions_;
};
