// TStrings and TStringList: lists of code-page text lines with an object per line, text with CR LF,
// name=value pairs, comma text, sorting and change notification.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Persistent.h"

namespace ui {

// The abstract list of strings; descendants store the lines (TStringList, a list box's items, ...).
class TStrings : public TPersistent {
    UI_CLASS(TStrings, TPersistent)
  public:
    TStrings() = default;

    // ---- what a descendant provides ----
    virtual int Count() const = 0;
    virtual std::string Get(int index) const = 0;
    virtual void Put(int index, const std::string& s);  // default: replace keeping the object
    virtual TObject* GetObject(int index) const;
    virtual void PutObject(int index, TObject* object);
    virtual void Insert(int index, const std::string& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // ---- the list interface ----
    std::string Strings(int index) const { return Get(index); }
    void SetStrings(int index, const std::string& s) { Put(index, s); }
    std::string operator[](int index) const { return Get(index); }
    TObject* Objects(int index) const { return GetObject(index); }
    void SetObjects(int index, TObject* object) { PutObject(index, object); }

    virtual int Add(const std::string& s);
    int AddObject(const std::string& s, TObject* object);
    void Append(const std::string& s) { Add(s); }
    void InsertObject(int index, const std::string& s, TObject* object);
    void AddStrings(const TStrings* strings);
    void Move(int curIndex, int newIndex);
    virtual void Exchange(int index1, int index2);
    bool Equals(const TStrings* other) const;
    void Assign(const TPersistent* source) override;

    // Index of a line (without regard to case unless the list says otherwise); -1 when absent.
    virtual int IndexOf(std::string_view s) const;
    int IndexOfName(std::string_view name) const;
    int IndexOfObject(const TObject* object) const;

    // Name=value lines: the name of line i (empty when it has no separator), the value of a name
    // (names without regard to case), setting a value (an empty value deletes the line).
    std::string Names(int index) const;
    std::string Values(std::string_view name) const;
    void SetValues(std::string_view name, std::string_view value);
    std::string ValueFromIndex(int index) const;
    char NameValueSeparator() const { return nameValueSeparator_; }
    void SetNameValueSeparator(char c) { nameValueSeparator_ = c; }

    // All lines, each followed by CR LF; setting splits at CR LF, CR or LF.
    std::string Text() const;
    virtual void SetText(std::string_view text);
    // The lines separated by commas, quoted with " when they hold blanks, commas or quotes.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);
    // As comma text with a chosen delimiter and quote character.
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);
    char Delimiter() const { return delimiter_; }
    void SetDelimiter(char c) { delimiter_ = c; }
    char QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(char c) { quoteChar_ = c; }

    // Files at Windows paths on the machine: one line per line, bytes as they are.
    void LoadFromFile(std::string_view fileName);
    void SaveToFile(std::string_view fileName) const;

    // Changes between BeginUpdate and the matching EndUpdate are reported once, at the end.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }
    // Runs work between BeginUpdate and EndUpdate; the update ends when work throws too.
    template <class Work>
    void Updating(Work&& work) {
        BeginUpdate();
        try {
            work();
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
    }
    // Replaces every line by lines (without objects), reported as one change.
    void AssignStrings(const std::vector<std::string>& lines);

    bool ReadCustomProperty(std::string_view name, const TDfmValue& value) override;

  protected:
    virtual void SetUpdateState(bool) {}
    // Compares two lines as IndexOf, IndexOfName and sorting do.
    virtual int CompareStrings(std::string_view a, std::string_view b) const;
    [[noreturn]] void IndexError(int index) const;

  private:
    std::string Delimited(char delimiter, char quote) const;
    void SetDelimited(std::string_view text, char delimiter, char quote);

    int updateCount_ = 0;
    char nameValueSeparator_ = '=';
    char delimiter_ = ',';
    char quoteChar_ = '"';
};

enum TDuplicates { dupIgnore, dupAccept, dupError };
UI_DECLARE_TYPEINFO(TDuplicates);

// The list of strings kept in memory.
class TStringList : public TStrings {
    UI_CLASS(TStringList, TStrings)
  public:
    TStringList() = default;

    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    int Add(const std::string& s) override;
    void Exchange(int index1, int index2) override;
    int IndexOf(std::string_view s) const override;

    // Binary search of a sorted list: true when found; index is the line or the insertion point.
    bool Find(std::string_view s, int& index) const;
    virtual void Sort();
    // Sorts with a comparison of lines i and j (<0, 0, >0).
    void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates d) { duplicates_ = d; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool caseSensitive);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

  protected:
    virtual void Changed();
    virtual void Changing();
    void SetUpdateState(bool updating) override;
    int CompareStrings(std::string_view a, std::string_view b) const override;

  private:
    struct Item {
        std::string Text;
        TObject* Object = nullptr;
    };
    void CheckIndex(int index, int limit) const;
    void InsertItem(int index, const std::string& s, TObject* object);
    void SortItems(const std::function<bool(const Item&, const Item&)>& less);

    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = dupIgnore;
};

}  // namespace ui
