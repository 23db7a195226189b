// Creating the demo databases from the seed files.
#include "suite/data/DemoData.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/data/SeedFiles.h"

namespace suite {

// Company 03 gets the Traditional common seed and code page 950, while the others get the
// Simplified common seed and the default code page; the static vector is built once, on the first
// call.
const std::vector<DemoCompany>& DemoCompanies() {
    static const std::vector<DemoCompany> companies = {
        {"01", "KRVDEMO01", seed::seed_company_01_sql, seed::seed_common_sql, kDatabaseCodePage},
        {"02", "KRVDEMO02", seed::seed_company_02_sql, seed::seed_common_sql, kDatabaseCodePage},
        {"03", "KRVDEMO03", seed::seed_company_03_sql, seed::seed_common_traditional_sql, 950},
    };
    return companies;
}

std::string SeedToDatabaseText(std::string_view utf8, unsigned codePage) {
    const std::string bytes = plat::Utf8ToCodePage(codePage, utf8);
    // A lossless conversion converts back to exactly the input, so any difference means that some
    // character did not survive.
    if (plat::CodePageToUtf8(codePage, bytes) != utf8) {
        // Find the first line that does not survive, to name it.
        size_t start = 0;
        int line = 1;
        // The check is repeated line by line only to name the first failing line; lines count from
        // 1 and are split at '\n'.
        while (start < utf8.size()) {
            size_t end = utf8.find('\n', start);
            if (end == std::string_view::npos) end = utf8.size();
            const std::string_view text = utf8.substr(start, end - start);
            if (plat::CodePageToUtf8(codePage, plat::Utf8ToCodePage(codePage, text)) != text)
                throw plat::EConvertError("Seed line " + std::to_string(line) +
                                          " has characters outside code page " + std::to_string(codePage) +
                                          ": " + std::string(text));
            start = end + 1;
            ++line;
        }
        // Reached when every line converts on its own but the whole text does not, so this error
        // names no line.
        throw plat::EConvertError("Seed text has characters outside code page " + std::to_string(codePage));
    }
    return bytes;
}

void CreateCompanyDatabase(const std::filesystem::path& file, std::string_view companySeed,
                           std::string_view commonSeed, unsigned codePage) {
    std::error_code ec;
    // The WAL, shared-memory and journal files are removed along with the database, so no file
    // from an earlier database stays beside the new one; removal errors, such as a file that is
    // not there, are ignored.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(file.string() + suffix, ec);
    Database db(file, OpenMode::Create);
    // The schema and both seed scripts run in one transaction, so if any step throws, the
    // destructor rolls all of them back and the new file is left with none of the tables.
    Transaction tx(db);
    db.ExecScript(seed::schema_company_sql);
    db.ExecScript(SeedToDatabaseText(commonSeed.empty() ? seed::seed_common_sql : commonSeed, codePage));
    db.ExecScript(SeedToDatabaseText(companySeed, codePage));
    tx.Commit();
}

void EnsureSystemSchema(Database& db) {
    db.ExecScript(seed::schema_system_sql);
}

// Companies are created in DemoCompanies order; the first failure throws, leaving the earlier
// files written and the later ones untouched.
std::vector<std::filesystem::path> CreateDemoDatabases(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::vector<std::filesystem::path> files;
    for (const auto& company : DemoCompanies()) {
        const auto file = folder / (company.DBName + ".db");
        CreateCompanyDatabase(file, company.Seed, company.CommonSeed, company.CodePage);
        files.push_back(file);
    }
    // The system database is removed and created again as well, so it starts with the schema only.
    const auto system = SystemDatabaseFile(folder);
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(system.string() + suffix, ec);
    Database db(system, OpenMode::Create);
    EnsureSystemSchema(db);
    files.push_back(system);
    return files;
}

}  // namespace suite
