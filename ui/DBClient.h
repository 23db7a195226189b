// The client dataset: records kept in memory, read from a provider of the application server (through
// a connection component or any other provider source) or created locally (CreateDataSet), ordered
// by an index over one or more fields, with FindKey on that index.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/DB.h"

namespace ui {

// Where a client dataset reads a provider's rows: the application server behind a connection
// component, or any object that answers the same call.
class IDataProvider {
  public:
    virtual ~IDataProvider() = default;
    // [fields, rows] of the provider: fields [[name, type name, size], ...] with the type names of
    // FieldTypeOfName ("String", "Memo", "Integer", ...), rows [[value, ...], ...] with one value per
    // field. Raises when the provider is unknown or the server refuses.
    virtual plat::Variant GetProviderRows(const std::string& providerName) = 0;
};

enum TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained };
using TIndexOptions = TSet<TIndexOption>;
UI_DECLARE_TYPEINFO(TIndexOption);
UI_DECLARE_TYPEINFO(TIndexOptions);

class TIndexDef : public TPersistent {
    UI_CLASS(TIndexDef, TPersistent)
  public:
    TIndexDef() = default;
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    // The fields, "A;B;C".
    const std::string& Fields() const { return fields_; }
    void SetFields(const std::string& fields) { fields_ = fields; }
    TIndexOptions Options() const { return options_; }
    void SetOptions(TIndexOptions options) { options_ = options; }

  private:
    std::string name_;
    std::string fields_;
    TIndexOptions options_;
};

class TIndexDefs : public TPersistent {
    UI_CLASS(TIndexDefs, TPersistent)
  public:
    TIndexDefs() = default;
    TIndexDef* Add(const std::string& name, const std::string& fields, TIndexOptions options = {});
    int Count() const { return static_cast<int>(defs_.size()); }
    TIndexDef* Items(int index) const;
    TIndexDef* Find(std::string_view name) const;  // nullptr when there is none
    void Clear() { defs_.clear(); }
    void Assign(const TPersistent* source) override;
    // "IndexDefs = < item Name = 'Index1' Fields = 'A;B' end >" in a form definition.
    bool ReadValue(const TDfmValue& value) override;

  private:
    std::vector<std::unique_ptr<TIndexDef>> defs_;
};

class TClientDataSet : public TDataSet {
    UI_CLASS(TClientDataSet, TDataSet)
  public:
    explicit TClientDataSet(TComponent* owner);
    ~TClientDataSet() override;

    // The provider and where its rows come from: RemoteServer (a component that is a provider
    // source, normally the connection) or a source given directly.
    const std::string& ProviderName() const { return providerName_; }
    void SetProviderName(const std::string& name);
    TComponent* RemoteServer() const { return remoteServer_; }
    void SetRemoteServer(TComponent* server);
    void SetProviderSource(IDataProvider* source) { source_ = source; }

    // Makes an empty local dataset from FieldDefs (or the persistent fields) and opens it.
    void CreateDataSet();
    // Deletes every record.
    void EmptyDataSet();

    // The order: an index over fields ("A;B;C", ascending, text by bytes), or a named index of
    // IndexDefs; setting one clears the other.
    const std::string& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const std::string& names);
    const std::string& IndexName() const { return indexName_; }
    void SetIndexName(const std::string& name);
    TIndexDefs* IndexDefs() const { return indexDefs_; }
    void SetIndexDefs(TIndexDefs* defs) { indexDefs_->Assign(defs); }
    // Moves to the first record whose first index fields equal the values (as many fields as values);
    // false (and the cursor stays) when there is none. Raises EDatabaseError without an index.
    bool FindKey(const std::vector<plat::Variant>& values);
    // Moves to the first record at or after the values in index order.
    void FindNearest(const std::vector<plat::Variant>& values);

    int RecordCount() const override { return static_cast<int>(order_.size()); }

  protected:
    void InternalOpen() override;
    void InternalClose() override;
    plat::Variant GetRecordValue(int position, int field) const override;
    int InternalPost(int position, bool inserting, const std::vector<plat::Variant>& values) override;
    void InternalDelete(int position) override;
    TBookmark BookmarkAt(int position) const override;
    int PositionOfBookmark(TBookmark bookmark) const override;
    void Notification(TComponent* component, TOperation operation) override;

  private:
    struct TRecord {
        TBookmark Id = 0;
        std::vector<plat::Variant> Values;
    };
    // Reads the provider's field descriptions and rows.
    void LoadFromProvider();
    void ReadPacket(const plat::Variant& packet);
    // The columns and options of the active index (empty: natural order).
    void UpdateIndex();
    // Makes the index given by field names or by name the active one, keeping the current record; a
    // failure puts the previous index back and raises.
    void ChangeIndex(const std::string& fields, const std::string& name);
    bool IndexLess(const TRecord* a, const TRecord* b) const;
    int CompareKey(const TRecord* record, const std::vector<plat::Variant>& key) const;
    size_t KeyLowerBound(const std::vector<plat::Variant>& key) const;

    std::string providerName_;
    TComponent* remoteServer_ = nullptr;
    IDataProvider* source_ = nullptr;
    std::string indexFieldNames_;
    std::string indexName_;
    TIndexDefs* indexDefs_;
    std::vector<int> indexColumns_;
    bool indexCaseInsensitive_ = false;
    bool indexDescending_ = false;
    std::vector<std::unique_ptr<TRecord>> records_;  // natural order
    std::vector<TRecord*> order_;                    // index order
    TBookmark nextId_ = 1;
    bool local_ = false;  // made by CreateDataSet
};

}  // namespace ui
