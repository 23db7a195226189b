// LanguageController: the texts of a window taken from XML language files, one file per window class
// and language ("<install folder>MultiLanguage\<CHS|CHT|ENG>\<class name>.Lng"). The root element's
// attributes apply to the window, an element named after a component to that component; each
// attribute name is a property path ("Caption", "Font.Name", "Items_2", "Columns_1.Caption").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "runtime/CodePageTypeInfo.h"
#include "runtime/XmlDom.h"
#include "ui/Classes.h"
#include "ui/Forms.h"

// The language controller's failures: a missing file, no active controller, a malformed document.
class LanguageControllerError : public plat::Exception {
  public:
    using plat::Exception::Exception;
    const char* ClassName() const noexcept override { return "LanguageControllerError"; }
    std::vector<const char*> ClassChain() const override {
        auto chain = plat::Exception::ClassChain();
        chain.insert(chain.begin(), "LanguageControllerError");
        return chain;
    }
};

using TLoadComponentEvent = ui::TEvent<void(ui::TComponent* Component, TXmlNode* Node)>;

// The largest line index a language file may name ("Lines_32767", "Items_32767" on a string list):
// the 32,768 lines a list or memo of the platform holds at least. A larger index sets nothing.
inline constexpr int kMaxLangLineIndex = 32767;

// Applies one element's attributes to one component.
class ILangRead {
  public:
    virtual ~ILangRead() = default;
    virtual void Apply(const TXmlNode& element) = 0;
};

class TComponentRead : public ILangRead {
  public:
    explicit TComponentRead(ui::TComponent* component) : component_(component) {}
    void Apply(const TXmlNode& element) override;
    // Resolves one property path on the component and sets it; false when the path leads nowhere
    // or the value is refused.
    bool ApplyAttribute(const std::string& path, const std::string& text);

  protected:
    ui::TComponent* component_;
};

// A combo box keeps its selected index across the whole element.
class TCustomComboBoxRead : public TComponentRead {
  public:
    using TComponentRead::TComponentRead;
    void Apply(const TXmlNode& element) override;
};
class TwwDBCustomComboBoxRead : public TCustomComboBoxRead {
  public:
    using TCustomComboBoxRead::TCustomComboBoxRead;
};

class TReaderFactory {
  public:
    static std::unique_ptr<ILangRead> Create(ui::TComponent* component);
};

class TLangReader {
  public:
    TLangReader(std::shared_ptr<TXmlDocument> document, const ui::TStrings* excludeControls,
                TLoadComponentEvent beforeLoad, TLoadComponentEvent afterLoad);
    // Applies the document to the component and, in order, to every component it owns.
    void Apply(ui::TComponent* component);
    void SetExcludeControls(const ui::TStrings* list);

  private:
    void ApplyElement(ui::TComponent* component, TXmlNode element);
    bool Excluded(const std::string& name) const;

    std::shared_ptr<TXmlDocument> document_;
    std::unique_ptr<ui::TStringList> exclude_;
    TLoadComponentEvent beforeLoad_;
    TLoadComponentEvent afterLoad_;
};

class TLanguageController : public ui::TComponent {
    UI_CLASS(TLanguageController, ui::TComponent)
  public:
    explicit TLanguageController(ui::TComponent* owner);
    ~TLanguageController() override;

    bool Active() const;
    // Opens (loads LangText or the file; raises LanguageControllerError) or closes. While the
    // component is being read from a form definition the value is only remembered.
    void SetActive(bool active);
    const std::string& LangFileName() const { return langFileName_; }
    void SetLangFileName(const std::string& name);
    ui::TStringList* LangText() const { return langText_.get(); }
    ui::TStringList* ExcludeControls() const { return excludeControls_.get(); }
    void SetExcludeControls(ui::TStrings* list);
    // The reader of the loaded document; raises "No active LanguageController!" when inactive.
    TLangReader& GetLangReader();

    ui::TNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TLoadComponentEvent BeforeLoadComponent, AfterLoadComponent;

  protected:
    void Loaded() override;

  private:
    void Open();
    void Close();
    // Closes an open document. A new file or text does not touch the remembered Active value of a
    // controller being read: that value is applied when reading ends, whatever the order of the
    // stored properties.
    void Deactivate();
    void LangTextChanged(ui::TObject* sender);

    std::string langFileName_;
    std::shared_ptr<TXmlDocument> document_;
    std::unique_ptr<TLangReader> reader_;
    std::unique_ptr<ui::TStringList> langText_;
    std::unique_ptr<ui::TStringList> excludeControls_;
    bool streamedActive_ = false;
};

class TVxLangController : public TLanguageController {
    UI_CLASS(TVxLangController, TLanguageController)
  public:
    explicit TVxLangController(ui::TComponent* owner) : TLanguageController(owner) {}

    const std::string& LangPackageName() const { return langPackageName_; }
    // Points LangFileName at the package's file in the language folder of the design type.
    void SetLangPackageName(const std::string& name);
    TDesignType DesignType() const { return designType_; }
    void SetDesignType(TDesignType type) { designType_ = type; }

  private:
    std::string langPackageName_;
    TDesignType designType_ = dtClient;
};

// The language folder of a design type: the install folder + "MultiLanguage\" + CHS, CHT or ENG (by
// the profile's UICodePage) + "\"; empty when the code page has no language or the folder is missing.
std::string LanguageFolder(TDesignType designType);
// The attribute "Msg" of element key in the package's language file; def when anything is missing.
std::string GetMessage(TDesignType designType, const std::string& packageName, const std::string& key,
                       const std::string& def);
// Applies the language files of the window's class chain, base class first (up to, not including,
// TForm; ApplyDerivedLanguage also stops before TVxForm), or of its own class only.
void ApplyLanguage(ui::TCustomForm* window, TVxLangController* controller, bool withAncestors);
void ApplyDerivedLanguage(ui::TCustomForm* window, TVxLangController* controller, bool withAncestors);
