// Datasets and fields: TFieldDef/TFieldDefs (what a dataset holds), TField (one value of the current
// record, as a variant, as typed values and as text through OnGetText/OnSetText), TDataSet, the
// cursor over records (open and close, moving, editing, inserting, posting, locating) that concrete
// datasets (TClientDataSet in ui/DBClient.h) fill with records, and TDataSource, through which
// data-aware controls reach a dataset.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Variant.h"
#include "ui/Classes.h"

namespace ui {

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint
};
UI_DECLARE_TYPEINFO(TFieldType);
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields };
UI_DECLARE_TYPEINFO(TDataSetState);
enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;
UI_DECLARE_TYPEINFO(TLocateOption);
UI_DECLARE_TYPEINFO(TLocateOptions);

// The field type named by a provider ("String", "Memo", "Integer", ...); ftUnknown when unknown.
TFieldType FieldTypeOfName(std::string_view name);
std::string FieldTypeName(TFieldType type);
// Converts a value to what a field of this type (and size, for text of a fixed length) stores; Null
// stays Null. Raises EVariantTypeCastError when the value cannot be converted.
plat::Variant CoerceFieldValue(const plat::Variant& value, TFieldType type, int size = 0);

class TFieldDefs;
class TDataSet;
class TField;

class TFieldDef : public TPersistent {
    UI_CLASS(TFieldDef, TPersistent)
  public:
    explicit TFieldDef(TFieldDefs* owner) : owner_(owner) {}
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    TFieldType DataType() const { return dataType_; }
    void SetDataType(TFieldType type) { dataType_ = type; }
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    int FieldNo() const;

  private:
    TFieldDefs* owner_;
    std::string name_;
    TFieldType dataType_ = ftUnknown;
    int size_ = 0;
    bool required_ = false;
};

class TFieldDefs : public TPersistent {
    UI_CLASS(TFieldDefs, TPersistent)
  public:
    explicit TFieldDefs(TDataSet* owner) : owner_(owner) {}
    ~TFieldDefs() override;

    TFieldDef* AddFieldDef();
    void Add(const std::string& name, TFieldType type, int size = 0, bool required = false);
    int Count() const { return static_cast<int>(defs_.size()); }
    TFieldDef* Items(int index) const;
    int IndexOf(std::string_view name) const;
    TFieldDef* Find(std::string_view name) const;  // raises EDatabaseError "Field 'X' not found"
    void Clear();
    TDataSet* DataSet() const { return owner_; }
    void Assign(const TPersistent* source) override;
    // "FieldDefs = < item Name = 'A' DataType = ftString Size = 20 end >" in a form definition.
    bool ReadValue(const TDfmValue& value) override;

  private:
    TDataSet* owner_;
    std::vector<TFieldDef*> defs_;
};

using TFieldNotifyEvent = TEvent<void(TField* Sender)>;
using TFieldGetTextEvent = TEvent<void(TField* Sender, std::string& Text, bool DisplayText)>;
using TFieldSetTextEvent = TEvent<void(TField* Sender, const std::string& Text)>;

// One field of a dataset: reads and writes the value of the dataset's current record. Created by
// the dataset for each field definition when it opens, or in a form definition as a persistent field
// (its class names its type: TStringField, TIntegerField, ...).
class TField : public TComponent {
    UI_CLASS(TField, TComponent)
  public:
    explicit TField(TComponent* owner);
    ~TField() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& name) { fieldName_ = name; }
    // The caption of the field; the field name while none is given.
    std::string DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const std::string& label) { displayLabel_ = label; }
    TFieldType DataType() const { return dataType_; }
    void SetDataType(TFieldType type) { dataType_ = type; }
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    int DisplayWidth() const { return displayWidth_ > 0 ? displayWidth_ : std::max(size_, 10); }
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    // The position among the dataset's fields.
    int Index() const;
    int FieldNo() const { return Index() + 1; }

    // The value of the current record: Null when empty. Writing needs the dataset in edit or insert
    // state (EDatabaseError otherwise) and converts to the field's type (EConvertError when it cannot).
    plat::Variant Value() const;
    void SetValue(const plat::Variant& value);
    bool IsNull() const { return Value().IsNull(); }
    void Clear() { SetValue(plat::Variant::Null()); }
    std::string AsString() const;
    void SetAsString(const std::string& text);
    std::int32_t AsInteger() const;
    void SetAsInteger(std::int32_t value) { SetValue(plat::Variant(value)); }
    double AsFloat() const;
    void SetAsFloat(double value) { SetValue(plat::Variant(value)); }
    plat::TDateTime AsDateTime() const;
    void SetAsDateTime(plat::TDateTime value) { SetValue(plat::Variant(value)); }
    bool AsBoolean() const;
    void SetAsBoolean(bool value) { SetValue(plat::Variant(value)); }

    // The text as edited (OnGetText with DisplayText false, else AsString) and as typed (OnSetText,
    // else AsString); the text as shown (OnGetText with DisplayText true, else AsString).
    std::string Text() const;
    void SetText(const std::string& text);
    std::string DisplayText() const;

    // Converts a value to what this field stores (CoerceFieldValue).
    plat::Variant Coerce(const plat::Variant& value) const {
        return CoerceFieldValue(value, dataType_, size_);
    }

    bool HasParent() const override { return dataSet_ != nullptr; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;
    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;

  private:
    friend class TDataSet;
    TDataSet* dataSet_ = nullptr;
    int column_ = -1;  // the field's place in the dataset's records
    std::string fieldName_;
    std::string displayLabel_;
    TFieldType dataType_ = ftUnknown;
    int size_ = 0;
    bool required_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
    int displayWidth_ = 0;
};

// Persistent fields of a form definition; each class fixes the field's type.
#define UI_DECLARE_FIELD_CLASS(Name, Type)                                      \
    class Name : public TField {                                                \
        UI_CLASS(Name, TField)                                                  \
      public:                                                                   \
        explicit Name(TComponent* owner) : TField(owner) { SetDataType(Type); } \
    }
UI_DECLARE_FIELD_CLASS(TStringField, ftString);
UI_DECLARE_FIELD_CLASS(TSmallintField, ftSmallint);
UI_DECLARE_FIELD_CLASS(TIntegerField, ftInteger);
UI_DECLARE_FIELD_CLASS(TFloatField, ftFloat);
UI_DECLARE_FIELD_CLASS(TBooleanField, ftBoolean);
UI_DECLARE_FIELD_CLASS(TDateTimeField, ftDateTime);
UI_DECLARE_FIELD_CLASS(TMemoField, ftMemo);
#undef UI_DECLARE_FIELD_CLASS

using TDataSetNotifyEvent = TEvent<void(TDataSet* DataSet)>;
// A record kept by a dataset; stays the same while the record lives (bookmarks).
using TBookmark = std::int64_t;

// The cursor over the records of a dataset. Descendants keep the records and answer the primitive
// operations (InternalOpen, the record count, reading and writing a record, ...).
class TDataSet : public TComponent {
    UI_CLASS(TDataSet, TComponent)
  public:
    explicit TDataSet(TComponent* owner);
    ~TDataSet() override;
    void BeforeDestruction() override;

    // ---- opening ----
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return state_; }
    TFieldDefs* FieldDefs() const { return fieldDefs_; }
    void SetFieldDefs(TFieldDefs* defs) { fieldDefs_->Assign(defs); }

    // ---- fields ----
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const;
    TField* FindField(std::string_view name) const;
    TField* FieldByName(std::string_view name) const;  // raises EDatabaseError "Field 'X' not found"
    // Fields named by "A;B;C" (each must exist).
    std::vector<TField*> GetFieldList(std::string_view names) const;

    // ---- moving ----
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return RecordCount() == 0; }
    virtual int RecordCount() const = 0;
    // 1-based position of the current record (0 when there is none, e.g. while inserting).
    int RecNo() const;
    void SetRecNo(int recNo);
    TBookmark GetBookmark() const;
    // Returns to a record by its bookmark; raises EDatabaseError when it is gone.
    void GotoBookmark(TBookmark bookmark);
    bool BookmarkValid(TBookmark bookmark) const;
    // Moves to the first record whose fields ("A;B") equal values (one value, or an array with one
    // value per field); false (and the cursor stays) when there is none.
    bool Locate(std::string_view keyFields, const plat::Variant& values, TLocateOptions options = {});

    // ---- changing ----
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Edit or insert state.
    bool Modified() const { return modified_; }

    // ---- controls ----
    void DisableControls() { ++disableCount_; }
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    TDataSetNotifyEvent BeforeOpen;
    TDataSetNotifyEvent AfterOpen;
    TDataSetNotifyEvent BeforeClose;
    TDataSetNotifyEvent AfterClose;
    TDataSetNotifyEvent BeforeEdit;
    TDataSetNotifyEvent AfterEdit;
    TDataSetNotifyEvent BeforeInsert;
    TDataSetNotifyEvent AfterInsert;
    TDataSetNotifyEvent BeforePost;
    TDataSetNotifyEvent AfterPost;
    TDataSetNotifyEvent BeforeCancel;
    TDataSetNotifyEvent AfterCancel;
    TDataSetNotifyEvent BeforeDelete;
    TDataSetNotifyEvent AfterDelete;
    TDataSetNotifyEvent AfterScroll;
    TDataSetNotifyEvent OnNewRecord;

    void Loaded() override;

  protected:
    friend class TField;
    // The records, by 0-based position in the dataset's current order.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual plat::Variant GetRecordValue(int position, int field) const = 0;
    // Writes a changed or new record (values by field); returns the record's new position.
    virtual int InternalPost(int position, bool inserting, const std::vector<plat::Variant>& values) = 0;
    virtual void InternalDelete(int position) = 0;
    virtual TBookmark BookmarkAt(int position) const = 0;
    virtual int PositionOfBookmark(TBookmark bookmark) const = 0;  // -1 when gone
    // The first position from start on whose fields equal the values, or -1.
    virtual int FindRecord(const std::vector<TField*>& fields, const std::vector<plat::Variant>& values,
                           TLocateOptions options) const;

    // Makes a field for each field definition that has no persistent field.
    void CreateFields();
    void DestroyFields();
    void CheckActive() const;
    void CheckBrowseMode();
    // Moves the cursor to a position (clamped), setting Bof/Eof as the platform does.
    void SetPosition(int position);
    int Position() const { return position_; }

  private:
    plat::Variant FieldValue(const TField* field) const;
    // Raises EDatabaseError unless the field can take a value now.
    void CheckWritable(const TField* field) const;
    void SetFieldValue(TField* field, const plat::Variant& value);
    void AddField(TField* field);
    void RemoveField(TField* field);
    void DoScroll(int oldPosition);

    TFieldDefs* fieldDefs_;
    std::vector<TField*> fields_;
    std::vector<TField*> createdFields_;  // made by the dataset, freed when it closes
    TDataSetState state_ = dsInactive;
    int position_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    bool modified_ = false;
    bool streamedActive_ = false;
    bool insertAtEnd_ = false;
    std::vector<plat::Variant> buffer_;  // the record being edited or inserted
    int disableCount_ = 0;
};

// The link between a dataset and the controls that show it: a data-aware control publishes its
// DataSource (and the DataField it shows) and reaches the dataset's fields through it. Forgets the
// dataset when that is freed.
class TDataSource : public TComponent {
    UI_CLASS(TDataSource, TComponent)
  public:
    explicit TDataSource(TComponent* owner) : TComponent(owner) {}

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);

  protected:
    void Notification(TComponent* component, TOperation operation) override;

  private:
    TDataSet* dataSet_ = nullptr;
};

// Compares two field values for ordering: Null first, numbers and dates by value, Booleans false
// first, text by bytes (or without regard to case).
int CompareFieldValues(const plat::Variant& a, const plat::Variant& b, bool caseInsensitive = false);

}  // namespace ui
