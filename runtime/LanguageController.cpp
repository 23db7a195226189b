/*
 * Applies translated property texts from an XML language file to a form and the components it
 * owns. TLanguageController parses the document on Open and builds a TLangReader on it. The reader
 * walks the ownership tree, finds the element named after each component and hands it to a reader
 * chosen by TReaderFactory, which sets each attribute as a dotted property path. TVxLangController
 * derives the file from a package name and the installation's language folder, and ApplyLanguage
 * runs it for each class of a window, base class first. Changing the file or the text list closes
 * the controller.
 */
#include "runtime/LanguageController.h"

#include <algorithm>
#include <cctype>

#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "runtime/CorvaneINI.h"
#include "runtime/KeepItemIndex.h"
#include "runtime/LangCommon.h"
#include "ui/ComCtrls.h"
#include "ui/ListView.h"
#include "ui/StdCtrls.h"
#include "ui/TreeView.h"
#include "ui/TypInfo.h"

UI_IMPLEMENT_CLASS(TLanguageController)
void TLanguageController::DefineClass(ui::TClassBuilder<TLanguageController>& c) {
    // Active is streamed through SetActive, which only records the value while loading; Loaded
    // opens the document once the file name or text has been read too.
    c.Prop("Active", &Self::Active, &Self::SetActive);
    c.Prop("AfterClose", &Self::AfterClose);
    c.Prop("AfterOpen", &Self::AfterOpen);
    c.Prop("BeforeClose", &Self::BeforeClose);
    c.Prop("BeforeOpen", &Self::BeforeOpen);
    c.Prop("AfterLoadComponent", &Self::AfterLoadComponent);
    c.Prop("BeforeLoadComponent", &Self::BeforeLoadComponent);
    c.Prop("ExcludeControls", &Self::ExcludeControls);
}

UI_IMPLEMENT_CLASS(TVxLangController)
void TVxLangController::DefineClass(ui::TClassBuilder<TVxLangController>& c) {
    c.Prop("LangPackageName", &Self::LangPackageName, &Self::SetLangPackageName);
    c.Prop("DesignType", &Self::DesignType, &Self::SetDesignType);
}

namespace {

// One segment of a property path: a name and, for "name_N", the index N.
struct TPathSegment {
    std::string Name;
    int Index = -1;
};

// Splits a trailing _N off a trimmed name, using only the last underscore: "Items_3" gives Items
// and 3, and "My_Items_2" gives My_Items and 2. "Lines_x", "Name_" and digits too large for an int
// keep the whole name with index -1.
TPathSegment ParseSegment(const std::string& text) {
    TPathSegment s{plat::Trim(text)};
    const size_t bar = s.Name.rfind('_');
    if (bar == std::string::npos || bar + 1 == s.Name.size()) return s;
    const std::string digits = s.Name.substr(bar + 1);
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return s;
    int n = 0;
    if (!plat::TryStrToInt(digits, n)) return s;
    s.Index = n;
    s.Name.resize(bar);
    return s;
}

// Empty parts are kept, so "Font..Name" yields an empty middle segment, which no property matches,
// and the path fails.
std::vector<std::string> Split(const std::string& path, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = path.find(sep, start)) != std::string::npos; start = at + 1)
        parts.push_back(path.substr(start, at - start));
    parts.push_back(path.substr(start));
    return parts;
}

// The object a class-valued property holds; nullptr for any other property.
ui::TObject* ObjectOf(ui::TObject* holder, const std::string& name) {
    if (!holder || !ui::HasProperty(holder, name, ui::tkClass)) return nullptr;
    return ui::GetObjectProp(holder, name);
}

// Element N of what "Items" or "Columns" names on an object: the items of a collection, the columns
// or items of a list view, the nodes of a tree view. Each kind of holder has one entry: Element answers
// element N (nullptr for holders it does not know or an index out of range), SetProperty sets those
// properties of its elements that are not published (false when it does not take the property).
struct TElementAccessor {
    ui::TObject* (*Element)(ui::TObject* holder, const std::string& name, int index);
    bool (*SetProperty)(ui::TObject* element, const std::string& property, const std::string& text);
};

bool InRange(int index, int count) {
    return index >= 0 && index < count;
}

// The panels of a status bar: "Panels.Items_N".
ui::TObject* StatusPanel(ui::TObject* holder, const std::string& name, int index) {
    // The holder must be the panel collection itself, reached by a "Panels" segment before
    // "Items_N".
    auto* panels = dynamic_cast<ui::TStatusPanels*>(holder);
    if (!panels || !plat::SameText(name, "Items") || !InRange(index, panels->Count())) return nullptr;
    return panels->Items(index);
}

bool NoUnpublishedProperty(ui::TObject*, const std::string&, const std::string&) {
    return false;
}

// The columns and items of a list view and the nodes of a tree view: "Items_N" or "Columns_N" on the
// control (the list it publishes under that name) or on the list itself.
ui::TObject* IndexedListElement(ui::TObject* holder, const std::string& name, int index) {
    auto* list = dynamic_cast<ui::TIndexedList*>(holder);
    // On a control, the list it publishes under the segment's name is used, so "Items_2" reaches
    // element 2 both directly on the control and through "Items.Items_2".
    if (!list) list = dynamic_cast<ui::TIndexedList*>(ObjectOf(holder, name));
    return list ? list->Element(index) : nullptr;
}

// A list item's "Caption" and a tree node's "Text".
bool SetItemOrNodeText(ui::TObject* element, const std::string& property, const std::string& text) {
    if (auto* item = dynamic_cast<ui::TListItem*>(element); item && plat::SameText(property, "Caption")) {
        item->SetCaption(text);
        return true;
    }
    if (auto* node = dynamic_cast<ui::TTreeNode*>(element); node && plat::SameText(property, "Text")) {
        node->SetText(text);
        return true;
    }
    return false;
}

// IndexedElement and SetElementProperty take the first accessor that answers, so this order
// decides which kind of holder is tried first.
const std::vector<TElementAccessor>& ElementAccessors() {
    static const std::vector<TElementAccessor> accessors = {
        {StatusPanel, NoUnpublishedProperty},
        {IndexedListElement, SetItemOrNodeText},
    };
    return accessors;
}

ui::TObject* IndexedElement(ui::TObject* holder, const std::string& name, int index) {
    for (const TElementAccessor& accessor : ElementAccessors())
        if (ui::TObject* element = accessor.Element(holder, name, index)) return element;
    return nullptr;
}

// Sets one property of the target: an element's own property first, else the published one.
bool SetElementProperty(ui::TObject* target, const std::string& property, const std::string& text) {
    // SetItemOrNodeText declines everything but a list item's Caption and a tree node's Text, so
    // any other property of any target falls through to SetPropValueIncludeSub.
    for (const TElementAccessor& accessor : ElementAccessors())
        if (accessor.SetProperty(target, property, text)) return true;
    return SetPropValueIncludeSub(target, property, text);
}

bool InheritsFromName(const ui::TObject* obj, std::string_view className) {
    for (ui::TClass cls = obj->ClassType(); cls; cls = cls->ClassParent())
        if (plat::SameText(cls->ClassName(), className)) return true;
    return false;
}

// Appends empty lines to a list until it holds line index, as one change: a memo's lines are a view
// of its text, where each added line would rebuild the whole text, so its text is written once.
void GrowLines(ui::TObject* holder, ui::TStrings* lines, int index) {
    const int count = lines->Count();
    if (count > index) return;
    if (auto* memo = dynamic_cast<ui::TCustomMemo*>(holder); memo && memo->Lines() == lines) {
        std::string text = memo->Text();
        // Without this break the first added one would only end the last line, leaving the list
        // one line short.
        if (!text.empty() && !text.ends_with("\r\n")) text += "\r\n";
        text.reserve(text.size() + 2 * static_cast<size_t>(index + 1 - count));
        for (int i = count; i <= index; ++i)
            text += "\r\n";
        memo->SetText(text);
        return;
    }
    lines->Updating([&] {
        for (int i = count; i <= index; ++i)
            lines->Add("");
    });
}

}  // namespace

// ---- readers ----

bool TComponentRead::ApplyAttribute(const std::string& path, const std::string& text) {
    // Every part but the last must lead to an object: a plain name goes through a class-valued
    // property, and "Items_N" or "Columns_N" goes to an element. For example, "Columns_1.Caption"
    // sets the caption of a list view's second column.
    const std::vector<std::string> parts = Split(path, '.');
    ui::TObject* target = component_;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const TPathSegment seg = ParseSegment(parts[i]);
        if (seg.Index < 0) {
            target = ObjectOf(target, seg.Name);
        } else if (plat::SameText(seg.Name, "Items") || plat::SameText(seg.Name, "Columns")) {
            target = IndexedElement(target, seg.Name, seg.Index);
        } else {
            target = nullptr;
        }
        // A path that leads nowhere sets nothing (it must not fall back on the component itself).
        if (!target) return false;
    }
    const TPathSegment last = ParseSegment(parts.back());
    if (last.Index >= 0) {
        auto* lines = dynamic_cast<ui::TStrings*>(ObjectOf(target, last.Name));
        if (!lines || last.Index > kMaxLangLineIndex) return false;
        GrowLines(target, lines, last.Index);
        lines->SetStrings(last.Index, text);
        return true;
    }
    if (dynamic_cast<ui::TStrings*>(ObjectOf(target, last.Name))) return false;  // a list needs a line number
    return SetElementProperty(target, last.Name, text);
}

void TComponentRead::Apply(const TXmlNode& element) {
    // Each attribute is applied on its own; one that fails is skipped and the rest are still
    // tried.
    for (const auto& [name, value] : element.Attributes())
        ApplyAttribute(name, value);
}

void TCustomComboBoxRead::Apply(const TXmlNode& element) {
    // Taken before any attribute is applied, so the index given back is the one held before the
    // items or the style were rewritten.
    const TKeepItemIndex keep(component_);
    TComponentRead::Apply(element);
    keep.Restore();
}

std::unique_ptr<ILangRead> TReaderFactory::Create(ui::TComponent* component) {
    // The more specific name is tested first, so a class whose ancestry has both names gets the
    // wwDB reader.
    if (InheritsFromName(component, "TwwDBCustomComboBox"))
        return std::make_unique<TwwDBCustomComboBoxRead>(component);
    if (InheritsFromName(component, "TCustomComboBox"))
        return std::make_unique<TCustomComboBoxRead>(component);
    return std::make_unique<TComponentRead>(component);
}

TLangReader::TLangReader(std::shared_ptr<TXmlDocument> document, const ui::TStrings* excludeControls,
                         TLoadComponentEvent beforeLoad, TLoadComponentEvent afterLoad)
    : document_(std::move(document)),
      exclude_(std::make_unique<ui::TStringList>()),
      beforeLoad_(beforeLoad),
      afterLoad_(afterLoad) {
    SetExcludeControls(excludeControls);
}

void TLangReader::SetExcludeControls(const ui::TStrings* list) {
    exclude_->Clear();
    if (list) exclude_->Assign(list);
}

bool TLangReader::Excluded(const std::string& name) const {
    for (int i = 0; i < exclude_->Count(); ++i)
        if (plat::SameText(plat::Trim(exclude_->Strings(i)), plat::Trim(name))) return true;
    return false;
}

void TLangReader::ApplyElement(ui::TComponent* component, TXmlNode element) {
    beforeLoad_(component, &element);
    TReaderFactory::Create(component)->Apply(element);
    afterLoad_(component, &element);
}

void TLangReader::Apply(ui::TComponent* component) {
    const TXmlNode root = document_->DocumentElement();
    // A form or data module also takes the attributes of the document's root element, before those
    // of any element named after it.
    if ((component->Is<ui::TCustomForm>() || InheritsFromName(component, "TDataModule")) && root.IsElement())
        ApplyElement(component, root);
    // Unnamed or excluded components set nothing themselves, but the components they own are still
    // visited below.
    if (!component->Name().empty() && !Excluded(component->Name())) {
        // The first element of that name at any depth is used; a later element with the same name
        // is never read.
        const TXmlNode element = document_->SelectSingleNode("//" + component->Name());
        if (element.IsElement()) ApplyElement(component, element);
    }
    const std::vector<ui::TComponent*> owned = component->ComponentList();
    for (ui::TComponent* child : owned)
        Apply(child);
}

// ---- the controller ----

TLanguageController::TLanguageController(ui::TComponent* owner)
    : ui::TComponent(owner),
      langText_(std::make_unique<ui::TStringList>()),
      excludeControls_(std::make_unique<ui::TStringList>()) {
    langText_->OnChange = ui::TNotifyEvent::Of<&TLanguageController::LangTextChanged>(this);
}

TLanguageController::~TLanguageController() = default;

bool TLanguageController::Active() const {
    return document_ && document_->DocumentElement().IsElement();
}

void TLanguageController::SetActive(bool active) {
    // While the form is streamed in, only the wanted state is kept, and Loaded acts on it.
    if (Loading()) {
        streamedActive_ = active;
        return;
    }
    if (active == Active()) return;
    if (active)
        Open();
    else
        Close();
}

void TLanguageController::Loaded() {
    ui::TComponent::Loaded();
    if (streamedActive_) SetActive(true);
}

void TLanguageController::Deactivate() {
    if (Active()) Close();
}

void TLanguageController::Open() {
    BeforeOpen(this);
    // Cleared before parsing, so a missing file or a parse error, both of which throw, leaves the
    // controller inactive rather than still on the old document.
    document_.reset();
    reader_.reset();
    auto document = std::make_shared<TXmlDocument>();
    bool parsed = false;
    // Text held in the list takes precedence over the file name.
    if (langText_->Count() > 0) {
        parsed = document->LoadXML(langText_->Text());
    } else {
        if (langFileName_.empty())
            throw LanguageControllerError(plat::Format("Cannot Find File %s!", {langFileName_}));
        parsed = document->Load(langFileName_);
    }
    if (!parsed) throw LanguageControllerError(document->ParseErrorReason());
    document_ = document;
    // The reader keeps its own copy of the exclude list; SetExcludeControls keeps that copy in
    // step afterwards.
    reader_ = std::make_unique<TLangReader>(document_, excludeControls_.get(), BeforeLoadComponent,
                                            AfterLoadComponent);
    AfterOpen(this);
}

void TLanguageController::Close() {
    BeforeClose(this);
    document_.reset();
    reader_.reset();
    AfterClose(this);
}

void TLanguageController::SetLangFileName(const std::string& name) {
    if (name == langFileName_) return;
    langFileName_ = name;
    // Detached while clearing so the change handler does not run; the Deactivate below closes any
    // open document once.
    langText_->OnChange = {};
    langText_->Clear();
    langText_->OnChange = ui::TNotifyEvent::Of<&TLanguageController::LangTextChanged>(this);
    Deactivate();
}

void TLanguageController::LangTextChanged(ui::TObject*) {
    if (Loading()) return;
    // Text put in the list replaces the file as the source, while clearing the list leaves the
    // file name as it is.
    if (langText_->Count() > 0) langFileName_.clear();
    Deactivate();
}

void TLanguageController::SetExcludeControls(ui::TStrings* list) {
    excludeControls_->Clear();
    if (list) excludeControls_->Assign(list);
    if (reader_) reader_->SetExcludeControls(excludeControls_.get());
}

TLangReader& TLanguageController::GetLangReader() {
    if (!Active() || !reader_) throw LanguageControllerError("No active LanguageController!");
    return *reader_;
}

void TVxLangController::SetLangPackageName(const std::string& name) {
    if (name == langPackageName_) return;
    langPackageName_ = name;
    // Example: package TOrderForm with a client profile whose UICodePage is 950 gives
    // <install>MultiLanguage\CHT\TOrderForm.Lng; when no folder is found, only "TOrderForm.Lng"
    // remains.
    SetLangFileName(LanguageFolder(designType_) + name + ".Lng");
}

// ---- files and windows ----

std::string LanguageFolder(TDesignType designType) {
    std::string install, codePage;
    if (designType == dtClient) {
        // Each call builds a fresh profile, which reads the registry and the INI file in its
        // constructor.
        const TCorvaneIniC profile;
        install = profile.ClientPath;
        codePage = profile.UICodePage;
    } else {
        const TCorvaneIniS profile;
        install = profile.ServerPath;
        codePage = profile.UICodePage;
    }
    ui::TStringList languages;
    // Only these UI code pages have a language folder: 936 maps to CHS, 950 to CHT and 437 to ENG;
    // any other or empty code page gives no folder.
    languages.SetText("936=CHS\r\n950=CHT\r\n437=ENG\r\n");
    const std::string code = languages.Values(codePage);
    if (code.empty()) return {};
    const std::string folder = install + "MultiLanguage\\" + code + "\\";
    return plat::DirectoryExists(folder) ? folder : std::string();
}

std::string GetMessage(TDesignType designType, const std::string& packageName, const std::string& key,
                       const std::string& def) {
    try {
        const std::string file = LanguageFolder(designType) + packageName + ".Lng";
        if (!plat::FileExists(file)) return def;
        TXmlDocument document;
        if (!document.Load(file)) return def;
        // Example: key SaveOk gives the XPath //SaveOk/@Msg, the Msg attribute of the first
        // element named SaveOk anywhere in the file.
        const TXmlNode node = document.SelectSingleNode(plat::Format("//%s/@%s", {key, "Msg"}));
        return node.IsNull() ? def : node.Text();
    } catch (...) {
        // Any exception, such as one from a key that forms no valid XPath, also gives def.
        return def;
    }
}

namespace {

void ApplyClassChain(ui::TCustomForm* window, TVxLangController* controller, bool withAncestors,
                     bool skipBaseWindow) {
    if (!window || !controller) return;
    std::vector<std::string> packages;
    // Walks up from the window's class and puts each name at the front, so packages run base class
    // first and later packages overwrite earlier texts. For example, TOrderForm from TBaseForm
    // from TVxForm from TForm yields TVxForm, TBaseForm, TOrderForm; skipBaseWindow drops TVxForm,
    // and without withAncestors only TOrderForm remains.
    for (ui::TClass cls = window->ClassType(); cls; cls = cls->ClassParent()) {
        const std::string& name = cls->ClassName();
        // The test comes before the insert, so a window whose own class is TForm or TCustomForm
        // gets no package at all.
        if (name == "TForm" || name == "TCustomForm" || (skipBaseWindow && name == "TVxForm")) break;
        packages.insert(packages.begin(), name);
        if (!withAncestors) break;
    }
    for (const std::string& package : packages) {
        controller->SetLangPackageName(package);
        if (!plat::FileExists(controller->LangFileName())) continue;
        // Opening parses the file; a parse error throws LanguageControllerError out of
        // ApplyLanguage.
        controller->SetActive(true);
        controller->GetLangReader().Apply(window);
    }
}

}  // namespace

void ApplyLanguage(ui::TCustomForm* window, TVxLangController* controller, bool withAncestors) {
    ApplyClassChain(window, controller, withAncestors, false);
}

void ApplyDerivedLanguage(ui::TCustomForm* window, TVxLangController* controller, bool withAncestors) {
    // The same as ApplyLanguage, except that the walk stops at TVxForm, so that class's package is
    // never applied.
    ApplyClassChain(window, controller, withAncestors, true);
}
