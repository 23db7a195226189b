/*
 * Implements the field definitions, fields and abstract record cursor declared in ui/DB.h, along
 * with helpers that map provider type names, split "A;B" field lists, coerce values to a field
 * type and order values. A dataset owns its TFieldDefs. On open it either binds the persistent
 * fields to definitions by name or creates one TField per definition, and each field gets a column
 * index into the descendant's records. A field reads through its dataset: in edit or insert state
 * from buffer_, otherwise from GetRecordValue at the current position. Writes pass CheckWritable,
 * coercion and OnValidate into buffer_, and Post hands that buffer to InternalPost. Moving while
 * editing first posts or cancels through CheckBrowseMode.
 */
#include "ui/DB.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "ui/DfmValue.h"

namespace ui {

using plat::EDatabaseError;
using plat::Variant;

UI_DEFINE_ENUM_TYPE(ui::TFieldType, "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean",
                    "ftFloat", "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes",
                    "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle",
                    "ftDBaseOle", "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString", "ftLargeint")
UI_DEFINE_ENUM_TYPE(ui::TDataSetState, "dsInactive", "dsBrowse", "dsEdit", "dsInsert", "dsSetKey",
                    "dsCalcFields")
UI_DEFINE_ENUM_TYPE(ui::TLocateOption, "loCaseInsensitive", "loPartialKey")
UI_DEFINE_SET_TYPE(TLocateOptions, ui::TLocateOption)

namespace {
// Built once on first use and shared by both lookups below. ftBytes, ftVarBytes, ftGraphic,
// ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary and ftCursor have no entry, so
// FieldTypeOfName never yields them and FieldTypeName gives "Unknown" for them.
const std::vector<std::pair<const char*, TFieldType>>& TypeNames() {
    static const std::vector<std::pair<const char*, TFieldType>> names = {
        {"String", ftString},       {"SmallInt", ftSmallint},
        {"Integer", ftInteger},     {"Word", ftWord},
        {"Boolean", ftBoolean},     {"Float", ftFloat},
        {"Currency", ftCurrency},   {"BCD", ftBCD},
        {"Date", ftDate},           {"Time", ftTime},
        {"DateTime", ftDateTime},   {"AutoInc", ftAutoInc},
        {"Blob", ftBlob},           {"Memo", ftMemo},
        {"FixedChar", ftFixedChar}, {"WideString", ftWideString},
        {"LargeInt", ftLargeint},
    };
    return names;
}

// ftUnknown counts as text, so SetAsString stores text unchanged in a field of unknown type
// instead of converting it or clearing it when blank.
bool IsTextType(TFieldType type) {
    return type == ftString || type == ftMemo || type == ftFixedChar || type == ftWideString ||
           type == ftFmtMemo || type == ftUnknown;
}

// Marked noreturn so callers can use the found index or pointer right after calling it, with no
// further check.
[[noreturn]] void FieldNotFound(std::string_view name) {
    throw EDatabaseError("Field '" + std::string(name) + "' not found");
}

std::vector<std::string> SplitNames(std::string_view names) {
    std::vector<std::string> out;
    size_t start = 0;
    // Using <= reads the piece after the last ';' as well. For " A; ;B;" the pieces are " A", " ",
    // "B" and "" (start 7 equals the size), and trimming plus the empty check keep only "A" and
    // "B".
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == std::string_view::npos) end = names.size();
        std::string name = plat::Trim(names.substr(start, end - start));
        if (!name.empty()) out.push_back(name);
        start = end + 1;
    }
    return out;
}
}  // namespace

// Matching is case-insensitive through SameText, so "string" and "STRING" both give ftString.
TFieldType FieldTypeOfName(std::string_view name) {
    for (const auto& [text, type] : TypeNames())
        if (plat::SameText(text, name)) return type;
    return ftUnknown;
}

std::string FieldTypeName(TFieldType type) {
    for (const auto& [text, t] : TypeNames())
        if (t == type) return text;
    return "Unknown";
}

int CompareFieldValues(const Variant& a, const Variant& b, bool caseInsensitive) {
    const bool aNull = a.IsEmptyOrNull(), bNull = b.IsEmptyOrNull();
    // Empty and Null are treated alike: both sort before any other value, and two of them compare
    // equal.
    if (aNull || bNull) return aNull == bNull ? 0 : aNull ? -1 : 1;
    const auto numeric = [](const Variant& v) { return v.IsNumeric() || v.IsDate() || v.IsBoolean(); };
    // Numbers, dates and Booleans compare as doubles. If either side is something else, such as a
    // string against a number, both sides fall through to a comparison of their text.
    if (numeric(a) && numeric(b)) {
        // Booleans are 0 and -1: false orders first.
        const double x = a.IsBoolean() ? (a.AsBoolean() ? 1 : 0) : a.AsDouble();
        const double y = b.IsBoolean() ? (b.AsBoolean() ? 1 : 0) : b.AsDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const std::string x = a.AsString(), y = b.AsString();
    const int r = caseInsensitive ? plat::CompareText(x, y) : plat::CompareStr(x, y);
    // The result is folded to -1, 0 or 1 whatever magnitude CompareText or CompareStr return.
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// ---- field definitions ----

UI_IMPLEMENT_CLASS(TFieldDef)
void TFieldDef::DefineClass(TClassBuilder<TFieldDef>& c) {
    c.Prop("DataType", &Self::DataType, &Self::SetDataType);
    c.Prop("Name", &Self::Name, &Self::SetName);
    c.Prop("Required", &Self::Required, &Self::SetRequired);
    c.Prop("Size", &Self::Size, &Self::SetSize);
}

// The 1-based place of this definition in its owner's list, found by a linear scan; 0 when there
// is no owner or the owner does not list it.
int TFieldDef::FieldNo() const {
    for (int i = 0; owner_ && i < owner_->Count(); ++i)
        if (owner_->Items(i) == this) return i + 1;
    return 0;
}

UI_IMPLEMENT_CLASS(TFieldDefs)
void TFieldDefs::DefineClass(TClassBuilder<TFieldDefs>&) {}

// The list owns its definitions, so Clear deletes each of them.
TFieldDefs::~TFieldDefs() {
    Clear();
}

// Makes no name or duplicate check. ReadValue relies on this, because it sets Name and the other
// properties only after the definition exists.
TFieldDef* TFieldDefs::AddFieldDef() {
    defs_.push_back(new TFieldDef(this));
    return defs_.back();
}

void TFieldDefs::Add(const std::string& name, TFieldType type, int size, bool required) {
    if (name.empty()) throw EDatabaseError("Field name missing");
    // IndexOf compares with SameText, so "Name" and "NAME" count as duplicates.
    if (IndexOf(name) >= 0) throw EDatabaseError("Duplicate field name '" + name + "'");
    TFieldDef* def = AddFieldDef();
    def->SetName(name);
    def->SetDataType(type);
    def->SetSize(size);
    def->SetRequired(required);
}

TFieldDef* TFieldDefs::Items(int index) const {
    if (index < 0 || index >= Count())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return defs_[static_cast<size_t>(index)];
}

int TFieldDefs::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < defs_.size(); ++i)
        if (plat::SameText(defs_[i]->Name(), name)) return static_cast<int>(i);
    return -1;
}

TFieldDef* TFieldDefs::Find(std::string_view name) const {
    const int i = IndexOf(name);
    if (i < 0) FieldNotFound(name);
    return defs_[static_cast<size_t>(i)];
}

void TFieldDefs::Clear() {
    for (TFieldDef* d : defs_)
        delete d;
    defs_.clear();
}

// Rebuilds through Add, so the copies belong to this list and the source's names go through Add's
// empty and duplicate checks. Sources that are not TFieldDefs go to the base class.
void TFieldDefs::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TFieldDefs*>(source)) {
        Clear();
        for (const TFieldDef* d : other->defs_)
            Add(d->Name(), d->DataType(), d->Size(), d->Required());
        return;
    }
    TPersistent::Assign(source);
}

// Anything other than a collection returns false without touching the list. A collection replaces
// the list: each item becomes a new definition, and each property is set by its value kind, with
// identifiers such as ftString going through SetPropText.
bool TFieldDefs::ReadValue(const TDfmValue& value) {
    if (value.Kind != TDfmValue::vaCollection) return false;
    Clear();
    for (const auto& props : value.Items) {
        TFieldDef* def = AddFieldDef();
        for (const TDfmProperty& p : props) {
            if (p.Value.Kind == TDfmValue::vaInteger)
                SetOrdProp(def, p.Name, p.Value.Int);
            else if (p.Value.Kind == TDfmValue::vaString)
                SetStrProp(def, p.Name, p.Value.Text);
            else if (p.Value.Kind == TDfmValue::vaIdent)
                SetPropText(def, p.Name, p.Value.Text);
            else
                throw plat::EReadError("Invalid property value for " + p.Name);
        }
    }
    return true;
}

// ---- fields ----

UI_IMPLEMENT_CLASS(TField)
void TField::DefineClass(TClassBuilder<TField>& c) {
    // DataType is published without a setter, so a streamed persistent field gets its type from
    // its class constructor or, when still ftUnknown, from its definition in CreateFields.
    c.Prop("DataType", &Self::DataType);
    c.Prop("DisplayLabel", &Self::DisplayLabel, &Self::SetDisplayLabel);
    c.Prop("DisplayWidth", &Self::DisplayWidth, &Self::SetDisplayWidth);
    c.Prop("FieldName", &Self::FieldName, &Self::SetFieldName);
    c.Prop("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly);
    c.Prop("Required", &Self::Required, &Self::SetRequired);
    c.Prop("Size", &Self::Size, &Self::SetSize);
    c.Prop("Visible", &Self::Visible, &Self::SetVisible);
    c.Prop("OnChange", &Self::OnChange);
    c.Prop("OnGetText", &Self::OnGetText);
    c.Prop("OnSetText", &Self::OnSetText);
    c.Prop("OnValidate", &Self::OnValidate);
}

UI_IMPLEMENT_CLASS(TStringField)
void TStringField::DefineClass(TClassBuilder<TStringField>&) {}
UI_IMPLEMENT_CLASS(TSmallintField)
void TSmallintField::DefineClass(TClassBuilder<TSmallintField>&) {}
UI_IMPLEMENT_CLASS(TIntegerField)
void TIntegerField::DefineClass(TClassBuilder<TIntegerField>&) {}
UI_IMPLEMENT_CLASS(TFloatField)
void TFloatField::DefineClass(TClassBuilder<TFloatField>&) {}
UI_IMPLEMENT_CLASS(TBooleanField)
void TBooleanField::DefineClass(TClassBuilder<TBooleanField>&) {}
UI_IMPLEMENT_CLASS(TDateTimeField)
void TDateTimeField::DefineClass(TClassBuilder<TDateTimeField>&) {}
UI_IMPLEMENT_CLASS(TMemoField)
void TMemoField::DefineClass(TClassBuilder<TMemoField>&) {}

TField::TField(TComponent* owner) : TComponent(owner) {}

// Takes the field out of its dataset's lists so the dataset keeps no pointer to a freed field.
TField::~TField() {
    if (dataSet_) dataSet_->RemoveField(this);
}

void TField::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    // Refused while either dataset is open, because an open dataset has already bound its fields
    // to columns in CreateFields.
    if ((dataSet && dataSet->Active()) || (dataSet_ && dataSet_->Active()))
        throw EDatabaseError("Cannot perform this operation on an open dataset");
    if (dataSet_) dataSet_->RemoveField(this);
    dataSet_ = dataSet;
    if (dataSet) dataSet->AddField(this);
}

TComponent* TField::GetParentComponent() const {
    return dataSet_;
}

void TField::SetParentComponent(TComponent* parent) {
    // Parents that are not datasets are ignored.
    if (auto* ds = dynamic_cast<TDataSet*>(parent)) SetDataSet(ds);
}

// A linear scan of the dataset's fields; -1 without a dataset or when the dataset does not list
// this field.
int TField::Index() const {
    if (!dataSet_) return -1;
    for (int i = 0; i < dataSet_->FieldCount(); ++i)
        if (dataSet_->Fields(i) == this) return i;
    return -1;
}

Variant TField::Value() const {
    if (!dataSet_) throw EDatabaseError("Field '" + DisplayLabel() + "' has no dataset");
    return dataSet_->FieldValue(this);
}

void TField::SetValue(const Variant& value) {
    if (!dataSet_) throw EDatabaseError("Field '" + DisplayLabel() + "' has no dataset");
    dataSet_->SetFieldValue(this, value);
}

Variant CoerceFieldValue(const Variant& value, TFieldType type, int size) {
    // Empty and Null both become Null before the type switch, so Null never reaches a conversion.
    if (value.IsEmptyOrNull()) return Variant::Null();
    switch (type) {
        case ftString:
        case ftFixedChar: {
            std::string text = value.AsString();
            // Text longer than a positive size is cut to it: size 5 turns "abcdefg" into "abcde".
            // A size of 0 or less sets no limit.
            if (size > 0 && static_cast<int>(text.size()) > size) text.resize(static_cast<size_t>(size));
            return Variant(text);
        }
        case ftMemo:
        case ftFmtMemo:
            return Variant(value.AsString());
        case ftWideString:
            return Variant(value.AsWideString());
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
            return Variant(value.AsInteger());
        case ftLargeint:
            return Variant(static_cast<long long>(value.AsInt64()));
        case ftBoolean:
            return Variant(value.AsBoolean());
        case ftFloat:
        case ftBCD:
            return Variant(value.AsDouble());
        case ftCurrency:
            return Variant(value.AsCurrency());
        case ftDate:
        case ftTime:
        case ftDateTime:
            return Variant(value.AsDateTime());
        default:
            // Types without a case here, such as ftBlob or ftBytes, keep the value as given.
            return value;
    }
}

std::string TField::AsString() const {
    const Variant v = Value();
    // Null reads as an empty string for every type.
    if (v.IsEmptyOrNull()) return std::string();
    switch (dataType_) {
        case ftBoolean:
            return v.AsBoolean() ? "True" : "False";
        case ftDate:
            return plat::DateToStr(v.AsDateTime());
        case ftTime:
            return plat::TimeToStr(v.AsDateTime());
        case ftDateTime:
            return plat::DateTimeToStr(v.AsDateTime());
        case ftFloat:
        case ftBCD:
        case ftCurrency:
            return plat::FloatToStr(v.AsDouble());
        default:
            return v.AsString();
    }
}

void TField::SetAsString(const std::string& text) {
    if (!dataSet_) throw EDatabaseError("Field '" + DisplayLabel() + "' has no dataset");
    // The state and read-only checks run before any parsing, so writing outside edit or insert
    // mode reports that rather than a conversion error.
    dataSet_->CheckWritable(this);
    if (IsTextType(dataType_)) return SetValue(Variant(text));
    // Blank or all-space text clears a non-text field to Null instead of being parsed, e.g. "  "
    // in an integer field.
    if (plat::Trim(text).empty()) return Clear();
    switch (dataType_) {
        case ftBoolean:
            // Only True, T, False and F are accepted, in any case. Other text, "yes" for example,
            // raises EConvertError.
            if (plat::SameText(text, "True") || plat::SameText(text, "T")) return SetValue(Variant(true));
            if (plat::SameText(text, "False") || plat::SameText(text, "F")) return SetValue(Variant(false));
            throw plat::EConvertError("'" + text + "' is not a valid boolean value");
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
            return SetValue(Variant(plat::StrToInt(plat::Trim(text))));
        case ftLargeint:
            return SetValue(Variant(static_cast<long long>(plat::StrToInt64(plat::Trim(text)))));
        case ftFloat:
        case ftBCD:
        case ftCurrency:
            return SetValue(Variant(plat::StrToFloat(plat::Trim(text))));
        case ftDate:
            // Dates and times are parsed without trimming, unlike the numeric cases above.
            return SetValue(Variant(plat::StrToDate(text)));
        case ftTime:
        case ftDateTime:
            return SetValue(Variant(plat::StrToDateTime(text)));
        default:
            return SetValue(Variant(text));
    }
}

std::int32_t TField::AsInteger() const {
    const Variant v = Value();
    // Null reads as 0. Text values are parsed after trimming instead of being cast.
    if (v.IsEmptyOrNull()) return 0;
    if (v.IsString()) return plat::StrToInt(plat::Trim(v.AsString()));
    return v.AsInteger();
}

double TField::AsFloat() const {
    const Variant v = Value();
    if (v.IsEmptyOrNull()) return 0.0;
    if (v.IsString()) return plat::StrToFloat(plat::Trim(v.AsString()));
    return v.AsDouble();
}

plat::TDateTime TField::AsDateTime() const {
    const Variant v = Value();
    // Null reads as TDateTime(0.0).
    if (v.IsEmptyOrNull()) return plat::TDateTime(0.0);
    if (v.IsString()) return plat::StrToDateTime(v.AsString());
    return v.AsDateTime();
}

bool TField::AsBoolean() const {
    const Variant v = Value();
    return !v.IsEmptyOrNull() && v.AsBoolean();
}

std::string TField::Text() const {
    if (!OnGetText) return AsString();
    std::string text;
    // The handler takes a non-const field, hence the cast. It fills text itself, and the text
    // stays empty if it sets nothing.
    OnGetText(const_cast<TField*>(this), text, false);
    return text;
}

std::string TField::DisplayText() const {
    if (!OnGetText) return AsString();
    std::string text;
    OnGetText(const_cast<TField*>(this), text, true);
    return text;
}

void TField::SetText(const std::string& text) {
    // When OnSetText is assigned, it replaces the conversion entirely and must store the value
    // itself.
    if (OnSetText)
        OnSetText(this, text);
    else
        SetAsString(text);
}

// ---- TDataSet ----

UI_IMPLEMENT_CLASS(TDataSet)
void TDataSet::DefineClass(TClassBuilder<TDataSet>& c) {
    c.Prop("Active", &Self::Active, &Self::SetActive);
    // The setter copies the given definitions into the dataset's own list through Assign rather
    // than taking the pointer.
    c.Prop("FieldDefs", &Self::FieldDefs, &Self::SetFieldDefs);
    c.Prop("AfterCancel", &Self::AfterCancel);
    c.Prop("AfterClose", &Self::AfterClose);
    c.Prop("AfterDelete", &Self::AfterDelete);
    c.Prop("AfterEdit", &Self::AfterEdit);
    c.Prop("AfterInsert", &Self::AfterInsert);
    c.Prop("AfterOpen", &Self::AfterOpen);
    c.Prop("AfterPost", &Self::AfterPost);
    c.Prop("AfterScroll", &Self::AfterScroll);
    c.Prop("BeforeCancel", &Self::BeforeCancel);
    c.Prop("BeforeClose", &Self::BeforeClose);
    c.Prop("BeforeDelete", &Self::BeforeDelete);
    c.Prop("BeforeEdit", &Self::BeforeEdit);
    c.Prop("BeforeInsert", &Self::BeforeInsert);
    c.Prop("BeforeOpen", &Self::BeforeOpen);
    c.Prop("BeforePost", &Self::BeforePost);
    c.Prop("OnNewRecord", &Self::OnNewRecord);
}

// The dataset owns fieldDefs_ and deletes it in its destructor.
TDataSet::TDataSet(TComponent* owner) : TComponent(owner), fieldDefs_(new TFieldDefs(this)) {}

TDataSet::~TDataSet() {
    for (TField* f : createdFields_)
        delete f;
    createdFields_.clear();
    // Persistent fields belong to their owner; they only forget this dataset.
    for (TField* f : fields_)
        f->dataSet_ = nullptr;
    delete fieldDefs_;
}

// Errors from Close are swallowed so that a failing close event cannot stop the component from
// being destroyed.
void TDataSet::BeforeDestruction() {
    // Closing here runs the close events while the dataset is whole.
    if (Active()) {
        try {
            Close();
        } catch (...) {
        }
    }
    TComponent::BeforeDestruction();
}

void TDataSet::Loaded() {
    TComponent::Loaded();
    if (streamedActive_) {
        // The flag is cleared before Open, so a failing open is not tried again by a later Loaded.
        streamedActive_ = false;
        Open();
    }
}

void TDataSet::SetActive(bool active) {
    // While loading, only the requested state is recorded; Loaded opens once every property is in
    // place.
    if (Loading()) {
        streamedActive_ = active;
        return;
    }
    if (active == Active()) return;
    if (active) {
        BeforeOpen(this);
        InternalOpen();
        // If CreateFields throws, for example for a persistent field with no definition, the
        // descendant is closed again. state_ is still dsInactive then, so the dataset stays
        // closed.
        try {
            CreateFields();
        } catch (...) {
            InternalClose();
            throw;
        }
        // State is set only after the fields exist, since FieldValue and the other checks treat
        // any state other than dsInactive as open.
        state_ = dsBrowse;
        position_ = 0;
        bof_ = true;
        eof_ = RecordCount() == 0;
        AfterOpen(this);
        AfterScroll(this);
    } else {
        // Pending edits are discarded on close, not posted.
        if (state_ == dsEdit || state_ == dsInsert) Cancel();
        BeforeClose(this);
        state_ = dsInactive;
        InternalClose();
        // Only the fields the dataset made are freed. Persistent fields stay attached for the next
        // open.
        DestroyFields();
        position_ = 0;
        bof_ = eof_ = true;
        buffer_.clear();
        AfterClose(this);
    }
}

void TDataSet::AddField(TField* field) {
    fields_.push_back(field);
}

// Removing from createdFields_ as well keeps the dataset from deleting a field that has already
// been freed.
void TDataSet::RemoveField(TField* field) {
    fields_.erase(std::remove(fields_.begin(), fields_.end(), field), fields_.end());
    createdFields_.erase(std::remove(createdFields_.begin(), createdFields_.end(), field),
                         createdFields_.end());
}

void TDataSet::CreateFields() {
    // New fields are made only when no field is attached. Once any persistent field exists,
    // definitions without a matching field get none.
    if (fields_.empty()) {
        for (int i = 0; i < fieldDefs_->Count(); ++i) {
            const TFieldDef* def = fieldDefs_->Items(i);
            // The field has no component owner, and the dataset deletes it through createdFields_.
            // dataSet_ is set directly because SetDataSet would call AddField and list the field a
            // second time.
            auto* field = new TField(nullptr);
            field->fieldName_ = def->Name();
            field->dataType_ = def->DataType();
            field->size_ = def->Size();
            field->required_ = def->Required();
            field->dataSet_ = this;
            field->column_ = i;
            fields_.push_back(field);
            createdFields_.push_back(field);
        }
        return;
    }
    // Persistent fields: each must have its definition.
    for (TField* field : fields_) {
        const int i = fieldDefs_->IndexOf(field->FieldName());
        if (i < 0) FieldNotFound(field->FieldName());
        const TFieldDef* def = fieldDefs_->Items(i);
        // Settings of the persistent field win. The definition only fills a type still ftUnknown
        // and a size still 0.
        if (field->dataType_ == ftUnknown) field->dataType_ = def->DataType();
        if (field->size_ == 0) field->size_ = def->Size();
        // The column is the definition's index, so persistent fields may be listed in any order
        // relative to the record layout.
        field->column_ = i;
    }
}

void TDataSet::DestroyFields() {
    // Swapping empties createdFields_ first. Clearing dataSet_ before delete keeps ~TField from
    // calling back into RemoveField.
    std::vector<TField*> created;
    created.swap(createdFields_);
    for (TField* f : created) {
        fields_.erase(std::remove(fields_.begin(), fields_.end(), f), fields_.end());
        f->dataSet_ = nullptr;
        delete f;
    }
}

TField* TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return fields_[static_cast<size_t>(index)];
}

TField* TDataSet::FindField(std::string_view name) const {
    for (TField* f : fields_)
        if (plat::SameText(f->FieldName(), name)) return f;
    return nullptr;
}

TField* TDataSet::FieldByName(std::string_view name) const {
    TField* f = FindField(name);
    if (!f) FieldNotFound(name);
    return f;
}

// Throws at the first unknown name. Empty or blank names, as in "A;;B", are skipped.
std::vector<TField*> TDataSet::GetFieldList(std::string_view names) const {
    std::vector<TField*> list;
    for (const std::string& name : SplitNames(names))
        list.push_back(FieldByName(name));
    return list;
}

void TDataSet::CheckActive() const {
    if (!Active()) throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

// Moving commits pending changes: a modified record is posted, which can throw on a missing
// required value, and an unmodified one is cancelled.
void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        if (modified_)
            Post();
        else
            Cancel();
    }
}

Variant TDataSet::FieldValue(const TField* field) const {
    CheckActive();
    // A field that was never bound to a column reads as Null.
    if (field->column_ < 0) return Variant::Null();
    if (state_ == dsEdit || state_ == dsInsert) return buffer_.at(static_cast<size_t>(field->column_));
    // On an empty dataset every field reads Null instead of calling GetRecordValue.
    if (RecordCount() == 0) return Variant::Null();
    return GetRecordValue(position_, field->column_);
}

void TDataSet::CheckWritable(const TField* field) const {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) throw EDatabaseError("Dataset not in edit or insert mode");
    if (field->ReadOnly()) throw EDatabaseError("Field '" + field->DisplayLabel() + "' cannot be modified");
}

void TDataSet::SetFieldValue(TField* field, const Variant& value) {
    CheckWritable(field);
    // The value is converted first, so a failed conversion leaves buffer_ unchanged. OnValidate
    // runs before the store and can reject the value by throwing; while it runs, Value() still
    // gives the old value. OnChange fires only after the store.
    Variant coerced = field->Coerce(value);
    field->OnValidate(field);
    buffer_.at(static_cast<size_t>(field->column_)) = std::move(coerced);
    modified_ = true;
    field->OnChange(field);
}

void TDataSet::SetPosition(int position) {
    const int count = RecordCount();
    // Out-of-range positions are clamped: with 5 records, 7 becomes 4 and -2 becomes 0. With no
    // records the position is 0.
    position_ = count == 0 ? 0 : std::clamp(position, 0, count - 1);
}

void TDataSet::DoScroll(int oldPosition) {
    // AfterScroll fires only when the position actually changed, so calling First on the first
    // record fires nothing.
    if (position_ != oldPosition) AfterScroll(this);
}

void TDataSet::First() {
    CheckBrowseMode();
    const int old = position_;
    SetPosition(0);
    bof_ = true;
    eof_ = RecordCount() == 0;
    DoScroll(old);
}

void TDataSet::Last() {
    CheckBrowseMode();
    const int old = position_;
    // On an empty dataset this asks for -1, which SetPosition turns into 0.
    SetPosition(RecordCount() - 1);
    eof_ = true;
    bof_ = RecordCount() == 0;
    DoScroll(old);
}

void TDataSet::Next() {
    MoveBy(1);
}

void TDataSet::Prior() {
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    const int count = RecordCount();
    const int old = position_;
    bof_ = eof_ = false;
    if (count == 0) {
        bof_ = eof_ = true;
        return 0;
    }
    // For example, with 3 records at position 1 and distance 5, the target is 6: Eof is set, the
    // position clamps to 2 and the result is 1. At position 0 with distance -1, Bof is set,
    // nothing moves and the result is 0.
    const int target = position_ + distance;
    if (target >= count) eof_ = true;
    if (target < 0) bof_ = true;
    SetPosition(target);
    DoScroll(old);
    return position_ - old;
}

int TDataSet::RecNo() const {
    CheckActive();
    // Nothing counts as current while inserting or when the dataset is empty.
    if (state_ == dsInsert || RecordCount() == 0) return 0;
    return position_ + 1;
}

void TDataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    const int old = position_;
    // recNo is 1-based and clamped like any position, so 0 lands on the first record.
    SetPosition(recNo - 1);
    bof_ = eof_ = RecordCount() == 0;
    DoScroll(old);
}

TBookmark TDataSet::GetBookmark() const {
    CheckActive();
    // -1 marks "no record"; BookmarkValid and GotoBookmark reject negative bookmarks without
    // asking the descendant.
    return RecordCount() == 0 ? -1 : BookmarkAt(position_);
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const {
    return Active() && bookmark >= 0 && PositionOfBookmark(bookmark) >= 0;
}

void TDataSet::GotoBookmark(TBookmark bookmark) {
    CheckBrowseMode();
    const int position = bookmark < 0 ? -1 : PositionOfBookmark(bookmark);
    if (position < 0) throw EDatabaseError("Record not found");
    const int old = position_;
    SetPosition(position);
    bof_ = eof_ = false;
    DoScroll(old);
}

int TDataSet::FindRecord(const std::vector<TField*>& fields, const std::vector<Variant>& values,
                         TLocateOptions options) const {
    const bool ci = options.Contains(loCaseInsensitive);
    const bool partial = options.Contains(loPartialKey);
    // Scans every record from position 0 and returns the first match.
    for (int pos = 0; pos < RecordCount(); ++pos) {
        bool match = true;
        for (size_t i = 0; i < fields.size() && match; ++i) {
            const Variant v = GetRecordValue(pos, fields[i]->column_);
            // The partial match compares only the key's length in bytes: key "Sm" matches "Smith".
            // It applies only when the search value is a string and the record value is not Null.
            if (partial && values[i].IsString() && !v.IsEmptyOrNull()) {
                const std::string key = values[i].AsString();
                const std::string text = v.AsString().substr(0, key.size());
                match = ci ? plat::SameText(text, key) : text == key;
            } else {
                // The search value is first converted to the field's type, so "42" is compared as
                // 42 against an integer field. An unconvertible value makes Coerce throw.
                match = CompareFieldValues(v, fields[i]->Coerce(values[i]), ci) == 0;
            }
        }
        if (match) return pos;
    }
    return -1;
}

bool TDataSet::Locate(std::string_view keyFields, const Variant& values, TLocateOptions options) {
    CheckBrowseMode();
    const std::vector<TField*> fields = GetFieldList(keyFields);
    std::vector<Variant> keys;
    if (plat::VarIsArray(values)) {
        // Array elements are read from the low to the high bound of the first dimension, one per
        // key field in order.
        for (int i = plat::VarArrayLowBound(values, 1); i <= plat::VarArrayHighBound(values, 1); ++i)
            keys.push_back(values[i]);
    } else {
        keys.push_back(values);
    }
    // For example, "A;B" with a single non-array value throws here.
    if (keys.size() != fields.size())
        throw EDatabaseError("Locate needs one value for each of the fields " + std::string(keyFields));
    const int position = FindRecord(fields, keys, options);
    // With no match the position and the Bof and Eof flags are left as they were.
    if (position < 0) return false;
    const int old = position_;
    SetPosition(position);
    bof_ = eof_ = false;
    DoScroll(old);
    return true;
}

void TDataSet::Edit() {
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    // Editing an empty dataset starts an insert instead.
    if (RecordCount() == 0) return Insert();
    BeforeEdit(this);
    // The buffer has one slot per definition, and every column of the current record is copied
    // into it.
    buffer_.assign(static_cast<size_t>(fieldDefs_->Count()), Variant::Null());
    for (int i = 0; i < fieldDefs_->Count(); ++i)
        buffer_[static_cast<size_t>(i)] = GetRecordValue(position_, i);
    state_ = dsEdit;
    modified_ = false;
    AfterEdit(this);
}

void TDataSet::Insert() {
    CheckBrowseMode();
    BeforeInsert(this);
    buffer_.assign(static_cast<size_t>(fieldDefs_->Count()), Variant::Null());
    state_ = dsInsert;
    modified_ = false;
    // Insert posts at the current position; Append sets insertAtEnd_ so that Post passes
    // RecordCount instead.
    insertAtEnd_ = false;
    OnNewRecord(this);
    AfterInsert(this);
}

void TDataSet::Append() {
    CheckBrowseMode();
    BeforeInsert(this);
    buffer_.assign(static_cast<size_t>(fieldDefs_->Count()), Variant::Null());
    state_ = dsInsert;
    modified_ = false;
    insertAtEnd_ = true;
    OnNewRecord(this);
    AfterInsert(this);
}

void TDataSet::Post() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    // Required values are checked before BeforePost, so the handler is not called while one is
    // missing. Only fields bound to a column are checked.
    for (TField* f : fields_)
        if (f->Required() && f->column_ >= 0 && buffer_[static_cast<size_t>(f->column_)].IsEmptyOrNull())
            throw EDatabaseError("Field '" + f->DisplayLabel() + "' must have a value");
    BeforePost(this);
    const bool inserting = state_ == dsInsert;
    // For example, appending to 5 records passes position 5. InternalPost returns where the record
    // ended up, and the cursor moves there.
    const int at = inserting && insertAtEnd_ ? RecordCount() : position_;
    const int position = InternalPost(at, inserting, buffer_);
    state_ = dsBrowse;
    modified_ = false;
    buffer_.clear();
    SetPosition(position);
    bof_ = eof_ = false;
    AfterPost(this);
}

void TDataSet::Cancel() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    BeforeCancel(this);
    state_ = dsBrowse;
    modified_ = false;
    buffer_.clear();
    // Eof stays set if it already was, and is set when the dataset is empty.
    eof_ = RecordCount() == 0 || eof_;
    AfterCancel(this);
}

void TDataSet::Delete() {
    CheckActive();
    // In insert state the new record is discarded and nothing stored is deleted.
    if (state_ == dsInsert) return Cancel();
    if (RecordCount() == 0) throw EDatabaseError("Cannot perform this operation on an empty dataset");
    if (state_ == dsEdit) Cancel();
    BeforeDelete(this);
    InternalDelete(position_);
    // Clamps after the removal: deleting the last of 3 records at position 2 leaves 2 records and
    // position 1.
    SetPosition(position_);
    eof_ = RecordCount() == 0;
    bof_ = RecordCount() == 0;
    AfterDelete(this);
    AfterScroll(this);
}

void TDataSet::EnableControls() {
    // An unmatched EnableControls keeps the count at 0 rather than going negative.
    if (disableCount_ > 0) --disableCount_;
}

// ---- TDataSource ----

UI_IMPLEMENT_CLASS(TDataSource)
void TDataSource::DefineClass(TClassBuilder<TDataSource>& c) {
    c.Prop("DataSet", &Self::DataSet, &Self::SetDataSet);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    // Free notification moves to the new dataset so that Notification hears when that one is
    // freed.
    if (dataSet_) dataSet_->RemoveFreeNotification(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->FreeNotification(this);
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Dropping the pointer keeps the source from referring to a freed dataset.
    if (operation == opRemove && component == dataSet_) dataSet_ = nullptr;
}

}  // namespace ui
