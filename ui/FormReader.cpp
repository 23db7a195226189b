/*
 * Turns parsed form definition trees into live components on a root. ParsedFormDefinition parses a
 * class's embedded definition once and keeps the tree per class name, parsing again when the
 * program code page generation changes. ReadFormDefinitions gathers the trees of the root's class
 * chain, base first, and hands them to ReadComponentDefinitions, which drives one TFormReader:
 * ReadRoot for each definition, then Finish once. While reading, the reader defers component
 * references as fixups and records every component it created, so Finish can resolve names across
 * all definitions before clearing the loading state and calling Loaded.
 */
#include "ui/FormReader.h"

#include <map>
#include <mutex>

#include "platform/CodePage.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "ui/Bitmap.h"
#include "ui/Resources.h"

namespace ui {

using plat::EReadError;

namespace {

// Reads one root's definitions and finishes them.
class TFormReader {
  public:
    explicit TFormReader(TComponent* root) : root_(root) {}

    // The first definition marks the root as loading and puts it first in loaded_; later
    // definitions reuse it, so the root is listed once. file_ is set before any Fail, so errors
    // name this definition's file.
    void ReadRoot(const TDfmObject& def, std::string_view file, bool first) {
        file_ = std::string(file);
        if (first && def.Kind != TDfmObject::okObject)
            Fail(def.Line, "The first definition must begin with object");
        if (!first && def.Kind != TDfmObject::okInherited)
            Fail(def.Line, "A derived form definition must begin with inherited");
        if (first) {
            root_->SetLoadingState(true);
            loaded_.push_back(root_);
        }
        // An empty property name makes Where add nothing, so a naming failure reads only
        // "file(line): message".
        Guard(def.Line, root_, "", [&] { SetRootName(def.Name); });
        ReadProperties(root_, root_, def.Props);
        for (const TDfmObject& child : def.Children)
            ReadChild(root_, child);
    }

    // Component references, then Loaded on everything read (the root first).
    void Finish() {
        // References wait until every definition is read, so a name may point at a component
        // declared later or added by a derived definition. file_ is reset per fixup because
        // ReadRoot left it at the last file. FindComponent covers owned components; the root
        // itself is matched by its own name, ignoring case.
        for (const Fixup& f : fixups_) {
            file_ = f.file;
            Guard(f.line, f.owner, f.prop->Name, [&] {
                TComponent* target = root_->FindComponent(f.name);
                if (!target && plat::SameText(f.name, root_->Name())) target = root_;
                if (!target) throw EReadError("Unresolved reference to '" + f.name + "'");
                f.prop->Set(*f.object, TPropValue(static_cast<TObject*>(target)));
            });
        }
        // Every component leaves the loading state before any Loaded runs, so each Loaded sees the
        // others already loaded; Loaded runs root first, then components in creation order.
        for (TComponent* c : loaded_)
            c->SetLoadingState(false);
        for (TComponent* c : loaded_)
            c->Loaded();
    }

  private:
    // A deferred component reference: the object and property to set, the name to look up, and the
    // component, file and line used in an error message.
    struct Fixup {
        TObject* object;
        const TPropInfo* prop;
        std::string name;
        TComponent* owner;
        std::string file;
        int line;
    };

    // Messages take the form "Main.dfm(12): what", built from file_ and the line.
    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw EReadError(file_ + "(" + std::to_string(line) + "): " + what);
    }

    // Runs a reading step; a failure of the reading itself (a value, name, class or picture the
    // definition gets wrong) becomes EReadError with the place it happened. What a property setter
    // raises of its own work (a library it cannot load, a profile it cannot read) reaches the caller
    // as it is.
    template <class F>
    void Guard(int line, const TComponent* component, std::string_view prop, F&& step) {
        try {
            step();
        } catch (const EReadError& e) {
            // The test is "starts with file(": a message already placed by Fail is rethrown
            // unchanged so the place is not added twice.
            if (e.Message().rfind(file_ + "(", 0) == 0) throw;
            Fail(line, Where(component, prop) + e.Message());
        } catch (const plat::EPropertyError& e) {
            Fail(line, Where(component, prop) + e.Message());
        } catch (const plat::EConvertError& e) {
            Fail(line, Where(component, prop) + e.Message());
        } catch (const plat::EInvalidCast& e) {
            Fail(line, Where(component, prop) + e.Message());
        } catch (const plat::EComponentError& e) {
            Fail(line, Where(component, prop) + e.Message());
        } catch (const EInvalidGraphic& e) {
            Fail(line, Where(component, prop) + e.Message());
        }
    }

    // An empty prop gives an empty prefix; otherwise e.g. "Error reading Form1.Button1.Caption: ",
    // with "?" when there is no component.
    static std::string Where(const TComponent* component, std::string_view prop) {
        if (prop.empty()) return std::string();
        return "Error reading " + (component ? component->GetNamePath() : std::string("?")) + "." +
               std::string(prop) + ": ";
    }

    // An empty name, or the root's own name in any case, leaves the name alone. When the owner
    // already has another component by that name, "_1", "_2" and so on are tried: with "Form1"
    // taken, the root becomes "Form1_1".
    void SetRootName(const std::string& name) {
        if (name.empty() || plat::SameText(name, root_->Name())) return;
        std::string unique = name;
        if (TComponent* owner = root_->Owner())
            for (int n = 1; owner->FindComponent(unique) && owner->FindComponent(unique) != root_; ++n)
                unique = name + "_" + std::to_string(n);
        root_->SetName(unique);
    }

    // A non-object entry names a component an ancestor definition made, looked up on the root. An
    // object entry creates its class by name, owned by the root, loading, named, stored in the
    // root's published field of that name if one exists, then given its parent. Any failure in the
    // step leaves Guard by throwing, so component is set below.
    void ReadChild(TComponent* parent, const TDfmObject& def) {
        TComponent* component = nullptr;
        Guard(def.Line, root_, "", [&] {
            if (def.Kind != TDfmObject::okObject) {
                component = root_->FindComponent(def.Name);
                if (!component) throw EReadError("Ancestor for '" + def.Name + "' not found");
                return;
            }
            TClass cls = GetClass(def.ClassName);
            if (!cls) throw EReadError("Class " + def.ClassName + " not found");
            if (!cls->CanCreate()) throw EReadError("Class " + def.ClassName + " cannot be created by name");
            component = cls->CreateInstance(root_);
            component->SetLoadingState(true);
            loaded_.push_back(component);
            component->SetName(def.Name);
            if (const TFieldInfo* field = root_->ClassType()->FindField(def.Name))
                field->Set(*root_, component);
            component->SetParentComponent(parent);
        });
        // Applies to components found from an ancestor definition as well as to new ones.
        component->SetLoadingState(true);
        ReadProperties(component, component, def.Props);
        for (const TDfmObject& child : def.Children)
            ReadChild(component, child);
    }

    void ReadProperties(TObject* target, TComponent* component, const std::vector<TDfmProperty>& props) {
        for (const TDfmProperty& p : props)
            Guard(p.Line, component, p.Name, [&] { ReadProperty(target, component, p); });
    }

    // "Font.Style" walks to the object in Font and sets Style on it; each step must be a class
    // property holding an object.
    void ReadProperty(TObject* object, TComponent* component, const TDfmProperty& p) {
        // Walk the object-valued properties before the last dot.
        std::string_view path = p.Name;
        TObject* target = object;
        for (auto dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.')) {
            std::string_view head = path.substr(0, dot);
            const TPropInfo* step = GetPropInfo(target, head);
            if (!step || step->Kind() != tkClass)
                throw EReadError("Property " + std::string(head) + " does not exist");
            target = std::get<TObject*>(step->Get(*target));
            if (!target) throw EReadError("Property " + std::string(head) + " is not assigned");
            path = path.substr(dot + 1);
        }
        const std::string name(path);
        const TDfmValue& v = p.Value;
        const TPropInfo* prop = GetPropInfo(target, name);
        auto* persistent = dynamic_cast<TPersistent*>(target);
        // Names with no published property go to the target's ReadCustomProperty first:
        // "Picture.Data" walks to the TPicture and hands it "Data".
        if (!prop) {
            if (persistent && persistent->ReadCustomProperty(name, v)) return;
            throw EReadError("Property " + name + " does not exist");
        }
        // Event and object properties, and strings for wide-string properties (converted from
        // UTF-8), are handled by property kind; everything else falls through to the value kind.
        switch (prop->Kind()) {
            case tkMethod:
                return ReadHandler(target, *prop, v);
            case tkClass:
                return ReadObject(target, *prop, v, component, p.Line);
            case tkWString:
                if (v.Kind == TDfmValue::vaString)
                    return SetWideStrProp(target, name, plat::Utf8ToWide(v.Utf8));
                break;
            default:
                break;
        }
        // Integers are passed as long long, floats as is, strings only into string, char or
        // variant properties, identifiers as text; a set of fsBold and fsItalic becomes the text
        // "[fsBold,fsItalic]". Other value kinds are offered to ReadCustomProperty.
        switch (v.Kind) {
            case TDfmValue::vaInteger:
                return SetPropValue(target, name, plat::Variant(static_cast<long long>(v.Int)));
            case TDfmValue::vaFloat:
                return SetPropValue(target, name, plat::Variant(v.Float));
            case TDfmValue::vaString:
                if (prop->Kind() == tkString || prop->Kind() == tkChar || prop->Kind() == tkVariant)
                    return SetPropValue(target, name, plat::Variant(v.Text));
                break;
            case TDfmValue::vaIdent:
                return SetPropText(target, name, v.Text);
            case TDfmValue::vaSet: {
                std::string text = "[";
                for (size_t i = 0; i < v.Names.size(); ++i)
                    text += (i ? "," : "") + v.Names[i];
                return SetPropText(target, name, text + "]");
            }
            default:
                if (persistent && persistent->ReadCustomProperty(name, v)) return;
                break;
        }
        throw EReadError("Invalid property value");
    }

    // Only an identifier is accepted; "nil" clears the handler, any other name must be a published
    // method of the root and is bound to the root.
    void ReadHandler(TObject* target, const TPropInfo& prop, const TDfmValue& v) {
        if (v.Kind != TDfmValue::vaIdent) throw EReadError("Invalid property value");
        if (plat::SameText(v.Text, "nil")) return SetMethodProp(target, prop.Name, TMethod());
        const TMethodInfo* method = root_->MethodAddress(v.Text);
        if (!method) throw EReadError("Method '" + v.Text + "' not found in " + root_->ClassName());
        SetMethodProp(target, prop.Name, TMethod{method, root_});
    }

    // An identifier is a component name: "nil" is set at once, any other is deferred to Finish.
    // Other values are given to the object the property already holds; a property holding nothing
    // fails.
    void ReadObject(TObject* target, const TPropInfo& prop, const TDfmValue& v, TComponent* component,
                    int line) {
        if (v.Kind == TDfmValue::vaIdent) {
            if (plat::SameText(v.Text, "nil"))
                return prop.Set(*target, TPropValue(static_cast<TObject*>(nullptr)));
            fixups_.push_back({target, &prop, v.Text, component, file_, line});
            return;
        }
        auto* held = dynamic_cast<TPersistent*>(std::get<TObject*>(prop.Get(*target)));
        if (held && held->ReadValue(v)) return;
        throw EReadError("Invalid property value");
    }

    TComponent* root_;
    std::string file_;
    std::vector<TComponent*> loaded_;
    std::vector<Fixup> fixups_;
};

// One entry per class name key, holding the tree and the code page generation it was parsed under;
// the mutex guards the map only.
struct ParsedCache {
    std::mutex mutex;
    struct Entry {
        unsigned generation = 0;
        std::shared_ptr<const TDfmObject> tree;
    };
    std::map<std::string, Entry> byClass;
};
ParsedCache& Cache() {
    static ParsedCache cache;
    return cache;
}

}  // namespace

// The lock is held only for the lookup and the store, so parsing runs unlocked; two threads may
// both parse a class, and the later store replaces the earlier. A cached tree from another
// generation is parsed again.
std::shared_ptr<const TDfmObject> ParsedFormDefinition(std::string_view className) {
    const TFormResource* resource = FindFormResource(className);
    if (!resource) return nullptr;
    auto& cache = Cache();
    const unsigned generation = plat::ProgramCodePageGeneration();
    {
        std::lock_guard lock(cache.mutex);
        auto it = cache.byClass.find(NameKey(className));
        if (it != cache.byClass.end() && it->second.generation == generation) return it->second.tree;
    }
    auto tree = std::make_shared<const TDfmObject>(ParseFormDefinition(resource->Text, resource->FileName));
    std::lock_guard lock(cache.mutex);
    cache.byClass[NameKey(className)] = {generation, tree};
    return tree;
}

// fileNames.at throws std::out_of_range when there are fewer names than definitions; with no
// definitions, Finish runs on nothing.
void ReadComponentDefinitions(TComponent* root, const std::vector<const TDfmObject*>& definitions,
                              const std::vector<std::string>& fileNames) {
    TFormReader reader(root);
    for (size_t i = 0; i < definitions.size(); ++i)
        reader.ReadRoot(*definitions[i], fileNames.at(i), i == 0);
    reader.Finish();
}

// The chain is walked from the most derived class up, inserting at the front, so classes TForm1
// then TForm2 (derived) give [TForm1, TForm2]; classes without a definition are skipped.
// FindFormResource succeeds here because ParsedFormDefinition just found the resource. trees keeps
// the shared trees alive during reading.
bool ReadFormDefinitions(TComponent* root) {
    std::vector<std::shared_ptr<const TDfmObject>> trees;
    std::vector<std::string> files;
    for (TClass cls = root->ClassType(); cls; cls = cls->ClassParent()) {
        if (auto tree = ParsedFormDefinition(cls->ClassName())) {
            trees.insert(trees.begin(), tree);
            files.insert(files.begin(), FindFormResource(cls->ClassName())->FileName);
        }
    }
    if (trees.empty()) return false;
    std::vector<const TDfmObject*> definitions;
    for (auto& t : trees)
        definitions.push_back(t.get());
    ReadComponentDefinitions(root, definitions, files);
    return true;
}

}  // namespace ui
