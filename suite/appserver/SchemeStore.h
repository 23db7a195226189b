// Condition schemes (table GENES of the system database): the rows behind the provider
// "pvdConSave" and the operations InsertConTable, DeleteConTable and ChangeConName. A scheme is
// identified by its name, user and program, compared as bytes. Answers are texts: empty for done,
// otherwise the reason (database text).
#pragma once

#include <string>

#include "platform/Variant.h"
#include "suite/db/SqliteDb.h"

namespace suite {

inline constexpr size_t kMaxSchemeNameBytes = 20;

struct SchemeKey {
    std::string Name;
    std::string User;
    std::string Program;
};

class SchemeStore {
  public:
    explicit SchemeStore(Database& db) : db_(db) {}

    // record: [name, user, date YYYYMMDD, program, control list, values text, replace].
    std::string Insert(const plat::Variant& record);
    // key: [name, user, program].
    std::string Delete(const plat::Variant& key);
    std::string Rename(const plat::Variant& oldKey, const plat::Variant& newKey);
    bool Exists(const SchemeKey& key);

    // The provider's field descriptions [[name, type, size], ...] and the rows of one user and
    // program, ordered by the index NCONDITION;CREATOR;PROGRAMME.
    static plat::Variant Fields();
    plat::Variant Rows(const std::string& user, const std::string& program);

  private:
    Database& db_;
};

// Reads [name, user, program] (texts as database text); raises EOleException for another shape.
SchemeKey ReadSchemeKey(const plat::Variant& key);

}  // namespace suite
