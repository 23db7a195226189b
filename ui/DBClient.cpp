/*
 * An in-memory client dataset: records_ owns every record in natural order, while order_ holds
 * pointers to the same records arranged by the active index. Opening either reads a provider's
 * packet of field descriptions and rows or, after CreateDataSet, starts empty; UpdateIndex then
 * resolves the index columns and rebuilds order_ with a stable sort. FindKey, FindNearest and
 * InternalPost binary-search order_, so it must stay sorted by IndexLess between calls. Bookmarks
 * are record Ids taken from nextId_, so they follow a record through any reordering. Index
 * definitions, including those read from form data, supply named indexes with their case and
 * direction options.
 */
#include "ui/DBClient.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "ui/DfmValue.h"

namespace ui {

using plat::EDatabaseError;
using plat::Variant;

// The names are listed in the order of the TIndexOption enumerators.
UI_DEFINE_ENUM_TYPE(ui::TIndexOption, "ixPrimary", "ixUnique", "ixDescending", "ixCaseInsensitive",
                    "ixExpression", "ixNonMaintained")
UI_DEFINE_SET_TYPE(TIndexOptions, ui::TIndexOption)

namespace {
// The elements of a one-dimensional variant array, in order.
std::vector<Variant> Elements(const Variant& array, const char* what) {
    // Only the first dimension is read and both bounds are inclusive, so an array with bounds 0..2
    // yields three elements; a non-array raises with the caller's description in the message.
    if (!plat::VarIsArray(array)) throw EDatabaseError(std::string(what) + " is not an array");
    std::vector<Variant> out;
    for (int i = plat::VarArrayLowBound(array, 1); i <= plat::VarArrayHighBound(array, 1); ++i)
        out.push_back(array[i]);
    return out;
}
}  // namespace

// ---- index definitions ----

UI_IMPLEMENT_CLASS(TIndexDef)
void TIndexDef::DefineClass(TClassBuilder<TIndexDef>& c) {
    c.Prop("Fields", &Self::Fields, &Self::SetFields);
    c.Prop("Name", &Self::Name, &Self::SetName);
    c.Prop("Options", &Self::Options, &Self::SetOptions);
}

UI_IMPLEMENT_CLASS(TIndexDefs)
void TIndexDefs::DefineClass(TClassBuilder<TIndexDefs>&) {}

// The definition is owned by defs_ through a unique_ptr, so the returned pointer stays valid when
// the vector grows, until Clear or destruction.
TIndexDef* TIndexDefs::Add(const std::string& name, const std::string& fields, TIndexOptions options) {
    auto def = std::make_unique<TIndexDef>();
    def->SetName(name);
    def->SetFields(fields);
    def->SetOptions(options);
    defs_.push_back(std::move(def));
    return defs_.back().get();
}

TIndexDef* TIndexDefs::Items(int index) const {
    if (index < 0 || index >= Count())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return defs_[static_cast<size_t>(index)].get();
}

// Names match without regard to case; with duplicate names the first definition wins.
TIndexDef* TIndexDefs::Find(std::string_view name) const {
    for (const auto& d : defs_)
        if (plat::SameText(d->Name(), name)) return d.get();
    return nullptr;
}

// Another TIndexDefs is copied definition by definition into fresh objects; any other source goes
// to the base Assign.
void TIndexDefs::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TIndexDefs*>(source)) {
        Clear();
        for (const auto& d : other->defs_)
            Add(d->Name(), d->Fields(), d->Options());
        return;
    }
    TPersistent::Assign(source);
}

// Returning false leaves other value kinds to the caller. The list is cleared first, so an item
// that raises leaves the definitions read so far in place.
bool TIndexDefs::ReadValue(const TDfmValue& value) {
    if (value.Kind != TDfmValue::vaCollection) return false;
    Clear();
    for (const auto& props : value.Items) {
        TIndexDef* def = Add(std::string(), std::string());
        for (const TDfmProperty& p : props) {
            if (p.Value.Kind == TDfmValue::vaString)
                SetStrProp(def, p.Name, p.Value.Text);
            else if (p.Value.Kind == TDfmValue::vaSet) {
                // A set value is turned back into its text form so SetPropText can parse it, e.g.
                // names ixUnique and ixDescending become "[ixUnique,ixDescending]".
                std::string text = "[";
                for (size_t i = 0; i < p.Value.Names.size(); ++i)
                    text += (i ? "," : "") + p.Value.Names[i];
                SetPropText(def, p.Name, text + "]");
            } else {
                throw plat::EReadError("Invalid property value for " + p.Name);
            }
        }
    }
    return true;
}

// ---- TClientDataSet ----

UI_IMPLEMENT_CLASS(TClientDataSet)
void TClientDataSet::DefineClass(TClassBuilder<TClientDataSet>& c) {
    c.Prop("IndexDefs", &Self::IndexDefs, &Self::SetIndexDefs);
    c.Prop("IndexFieldNames", &Self::IndexFieldNames, &Self::SetIndexFieldNames);
    c.Prop("IndexName", &Self::IndexName, &Self::SetIndexName);
    c.Prop("ProviderName", &Self::ProviderName, &Self::SetProviderName);
    c.Prop("RemoteServer", &Self::RemoteServer, &Self::SetRemoteServer);
}

// The constructor allocates indexDefs_ and the destructor deletes it; SetIndexDefs copies into it
// rather than replacing it.
TClientDataSet::TClientDataSet(TComponent* owner) : TDataSet(owner), indexDefs_(new TIndexDefs) {}

TClientDataSet::~TClientDataSet() {
    if (Active()) {
        // Errors from closing are swallowed, since an exception leaving a destructor would
        // terminate the program.
        try {
            Close();
        } catch (...) {
        }
    }
    delete indexDefs_;
}

void TClientDataSet::SetProviderName(const std::string& name) {
    // The provider is read only while opening, so it cannot change while the dataset is open.
    if (Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
    providerName_ = name;
}

void TClientDataSet::SetRemoteServer(TComponent* server) {
    if (Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
    remoteServer_ = server;
    // FreeNotification lets Notification clear remoteServer_ when the server component is
    // destroyed.
    if (server) server->FreeNotification(this);
}

void TClientDataSet::Notification(TComponent* component, TOperation operation) {
    TDataSet::Notification(component, operation);
    if (operation == opRemove && component == remoteServer_) remoteServer_ = nullptr;
}

void TClientDataSet::CreateDataSet() {
    if (Active()) Close();
    // When there are no field definitions, each persistent field is copied into one, keeping its
    // name, type, size and required flag.
    if (FieldDefs()->Count() == 0) {
        // Persistent fields describe the dataset when there are no definitions.
        for (int i = 0; i < FieldCount(); ++i) {
            const TField* f = Fields(i);
            FieldDefs()->Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
        }
    }
    if (FieldDefs()->Count() == 0) throw EDatabaseError("Field definitions required to create a dataset");
    // local_ is set before Open so InternalOpen skips the provider; it is reset if opening fails,
    // so a later Open asks the provider again.
    local_ = true;
    try {
        Open();
    } catch (...) {
        local_ = false;
        throw;
    }
}

void TClientDataSet::EmptyDataSet() {
    CheckActive();
    if (State() == dsEdit || State() == dsInsert) Cancel();
    // order_ holds raw pointers into records_, so it is cleared first and no dangling pointers
    // remain.
    order_.clear();
    records_.clear();
    First();
}

void TClientDataSet::InternalOpen() {
    records_.clear();
    order_.clear();
    if (!local_) LoadFromProvider();
    try {
        // UpdateIndex raises for an unknown index name or field; the records are then dropped so
        // the failed open leaves nothing loaded.
        UpdateIndex();
    } catch (...) {
        records_.clear();
        order_.clear();
        throw;
    }
}

void TClientDataSet::InternalClose() {
    records_.clear();
    order_.clear();
    // A local dataset's records live only while it is open.
    local_ = false;
}

void TClientDataSet::LoadFromProvider() {
    if (providerName_.empty()) throw EDatabaseError("Missing data provider or data packet");
    // A source given through SetProviderSource takes precedence over RemoteServer, which must
    // itself implement IDataProvider.
    IDataProvider* source = source_;
    if (!source && remoteServer_) {
        source = dynamic_cast<IDataProvider*>(remoteServer_);
        if (!source)
            throw EDatabaseError("The remote server " + remoteServer_->Name() + " supplies no providers");
    }
    if (!source) throw EDatabaseError("Missing data provider or data packet");
    ReadPacket(source->GetProviderRows(providerName_));
}

void TClientDataSet::ReadPacket(const Variant& packet) {
    const std::vector<Variant> parts = Elements(packet, "The provider's answer");
    // Elements after the first two are ignored.
    if (parts.size() < 2) throw EDatabaseError("The provider's answer has no fields and rows");
    // The provider's fields replace the definitions; persistent fields must be among them.
    FieldDefs()->Clear();
    for (const Variant& f : Elements(parts[0], "The provider's field list")) {
        const std::vector<Variant> desc = Elements(f, "A field description");
        if (desc.size() < 2) throw EDatabaseError("A field description needs a name and a type");
        const std::string name = desc[0].AsString();
        const std::string typeName = desc[1].AsString();
        const TFieldType type = FieldTypeOfName(typeName);
        if (type == ftUnknown)
            throw EDatabaseError("Field '" + name + "' has the unknown type '" + typeName + "'");
        // A description is [name, type name] or [name, type name, size], and the size defaults to
        // 0.
        FieldDefs()->Add(name, type, desc.size() > 2 ? desc[2].AsInteger() : 0);
    }
    // Values are converted as the fields of their columns store them (the provider's text whole).
    const size_t columns = static_cast<size_t>(FieldDefs()->Count());
    for (const Variant& row : Elements(parts[1], "The provider's rows")) {
        std::vector<Variant> values = Elements(row, "A row");
        // Every row must have exactly one value per field definition; each value is then converted
        // to its column's field type.
        if (values.size() != columns)
            throw EDatabaseError("A row has " + std::to_string(values.size()) + " values for " +
                                 std::to_string(columns) + " fields");
        for (size_t i = 0; i < columns; ++i) {
            values[i] = CoerceFieldValue(values[i], FieldDefs()->Items(static_cast<int>(i))->DataType());
        }
        auto record = std::make_unique<TRecord>();
        // Each record gets a fresh Id; order_ keeps the packet order until UpdateIndex sorts it.
        record->Id = nextId_++;
        record->Values = std::move(values);
        order_.push_back(record.get());
        records_.push_back(std::move(record));
    }
}

void TClientDataSet::UpdateIndex() {
    indexColumns_.clear();
    indexCaseInsensitive_ = false;
    indexDescending_ = false;
    std::string fields = indexFieldNames_;
    // IndexFieldNames wins over IndexName, and only a named index contributes the case and
    // direction options.
    if (fields.empty() && !indexName_.empty()) {
        const TIndexDef* def = indexDefs_->Find(indexName_);
        if (!def) throw EDatabaseError("Index '" + indexName_ + "' not found");
        fields = def->Fields();
        indexCaseInsensitive_ = def->Options().Contains(ixCaseInsensitive);
        indexDescending_ = def->Options().Contains(ixDescending);
    }
    size_t start = 0;
    // Using <= lets a trailing empty segment be examined. For "A; ;B" the segments are "A", " "
    // (trimmed to empty and skipped) and "B", after which start becomes 6 and the loop ends.
    while (start <= fields.size() && !fields.empty()) {
        size_t end = fields.find(';', start);
        if (end == std::string::npos) end = fields.size();
        const std::string name = plat::Trim(std::string_view(fields).substr(start, end - start));
        if (!name.empty()) {
            const int column = FieldDefs()->IndexOf(name);
            if (column < 0) throw EDatabaseError("Field '" + name + "' not found");
            indexColumns_.push_back(column);
        }
        start = end + 1;
    }
    // Natural order first, then sorted by the index (equal keys keep their natural order).
    order_.clear();
    for (const auto& r : records_)
        order_.push_back(r.get());
    if (!indexColumns_.empty())
        std::stable_sort(order_.begin(), order_.end(),
                         [this](const TRecord* a, const TRecord* b) { return IndexLess(a, b); });
}

// Descending negates each column's comparison. Equal keys return false, so stable_sort and
// upper_bound treat them as equivalent.
bool TClientDataSet::IndexLess(const TRecord* a, const TRecord* b) const {
    for (int column : indexColumns_) {
        const size_t c = static_cast<size_t>(column);
        int r = CompareFieldValues(a->Values[c], b->Values[c], indexCaseInsensitive_);
        if (indexDescending_) r = -r;
        if (r != 0) return r < 0;
    }
    return false;
}

// Only as many columns as there are key values are compared, so a short key matches a prefix of
// the index; each key value is converted to its column's type first.
int TClientDataSet::CompareKey(const TRecord* record, const std::vector<Variant>& key) const {
    for (size_t i = 0; i < key.size() && i < indexColumns_.size(); ++i) {
        const size_t c = static_cast<size_t>(indexColumns_[i]);
        const TFieldType type = FieldDefs()->Items(indexColumns_[i])->DataType();
        int r = CompareFieldValues(record->Values[c], CoerceFieldValue(key[i], type), indexCaseInsensitive_);
        if (indexDescending_) r = -r;
        if (r != 0) return r;
    }
    return 0;
}

// This binary search is valid because order_ is sorted by IndexLess, which agrees with CompareKey
// on the prefix columns. The result is order_.size() when every record's key is less.
size_t TClientDataSet::KeyLowerBound(const std::vector<Variant>& key) const {
    auto it = std::lower_bound(
        order_.begin(), order_.end(), key,
        [this](const TRecord* r, const std::vector<Variant>& k) { return CompareKey(r, k) < 0; });
    return static_cast<size_t>(it - order_.begin());
}

void TClientDataSet::SetIndexFieldNames(const std::string& names) {
    // The rebuild is skipped only when the names are unchanged and no named index is set;
    // otherwise ChangeIndex also clears IndexName.
    if (names == indexFieldNames_ && indexName_.empty()) return;
    ChangeIndex(names, std::string());
}

void TClientDataSet::SetIndexName(const std::string& name) {
    ChangeIndex(std::string(), name);
}

// The names are stored before the Active check, so on a closed dataset they take effect at the
// next open.
void TClientDataSet::ChangeIndex(const std::string& fields, const std::string& name) {
    const std::string oldFields = indexFieldNames_, oldName = indexName_;
    indexFieldNames_ = fields;
    indexName_ = name;
    if (!Active()) return;
    CheckBrowseMode();
    const TBookmark current = GetBookmark();
    try {
        // On failure the previous names are restored and the order is rebuilt from them before the
        // error is raised again.
        UpdateIndex();
    } catch (...) {
        indexFieldNames_ = oldFields;
        indexName_ = oldName;
        UpdateIndex();
        throw;
    }
    // After re-sorting, the cursor returns to the same record found by its Id.
    if (current >= 0) SetPosition(PositionOfBookmark(current));
}

bool TClientDataSet::FindKey(const std::vector<Variant>& values) {
    CheckBrowseMode();
    if (indexColumns_.empty()) throw EDatabaseError("No index currently active");
    if (values.empty() || values.size() > indexColumns_.size())
        throw EDatabaseError("FindKey needs one to " + std::to_string(indexColumns_.size()) + " key values");
    const size_t at = KeyLowerBound(values);
    // With an index on A;B, values {5} find the first record whose A equals 5; when there is no
    // match the cursor does not move.
    if (at >= order_.size() || CompareKey(order_[at], values) != 0) return false;
    const int old = Position();
    SetPosition(static_cast<int>(at));
    // AfterScroll fires only when the position actually changed.
    if (old != Position()) AfterScroll(this);
    return true;
}

void TClientDataSet::FindNearest(const std::vector<Variant>& values) {
    CheckBrowseMode();
    if (indexColumns_.empty()) throw EDatabaseError("No index currently active");
    const size_t at = KeyLowerBound(values);
    const int old = Position();
    // The position is clamped to the last record when every key is less, and set to 0 when the
    // dataset is empty; values beyond the index columns are ignored.
    SetPosition(static_cast<int>(std::min(at, order_.empty() ? 0 : order_.size() - 1)));
    if (old != Position()) AfterScroll(this);
}

Variant TClientDataSet::GetRecordValue(int position, int field) const {
    // at() raises std::out_of_range for a bad position or field.
    return order_.at(static_cast<size_t>(position))->Values.at(static_cast<size_t>(field));
}

int TClientDataSet::InternalPost(int position, bool inserting, const std::vector<Variant>& values) {
    TRecord* record = nullptr;
    // A new record is appended at the end of records_ (natural order), while an edited record is
    // taken out of order_ and put back where it now belongs.
    if (inserting) {
        auto fresh = std::make_unique<TRecord>();
        fresh->Id = nextId_++;
        record = fresh.get();
        records_.push_back(std::move(fresh));
    } else {
        record = order_.at(static_cast<size_t>(position));
        order_.erase(order_.begin() + position);
    }
    record->Values = values;
    size_t at;
    if (indexColumns_.empty()) {
        // Without an index, the position is clamped: -1 becomes 0, and 10 with three records
        // becomes 3. An edited record therefore returns to its old place.
        at = std::min(static_cast<size_t>(std::max(position, 0)), order_.size());
    } else {
        // After the records with the same key.
        auto it = std::upper_bound(order_.begin(), order_.end(), record,
                                   [this](const TRecord* a, const TRecord* b) { return IndexLess(a, b); });
        at = static_cast<size_t>(it - order_.begin());
    }
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), record);
    return static_cast<int>(at);
}

void TClientDataSet::InternalDelete(int position) {
    TRecord* record = order_.at(static_cast<size_t>(position));
    order_.erase(order_.begin() + position);
    // The record is always present in records_, since order_ is filled only with pointers from
    // records_.
    records_.erase(std::find_if(records_.begin(), records_.end(),
                                [record](const auto& r) { return r.get() == record; }));
}

TBookmark TClientDataSet::BookmarkAt(int position) const {
    // Ids are unique because nextId_ only grows and is not reset on close.
    return order_.at(static_cast<size_t>(position))->Id;
}

// This is a linear scan; -1 means the record no longer exists.
int TClientDataSet::PositionOfBookmark(TBookmark bookmark) const {
    for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i]->Id == bookmark) return static_cast<int>(i);
    return -1;
}

}  // namespace ui
