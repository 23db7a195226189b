// A large general ledger for measuring the trial balance: demo company 01's database with a chart
// grown by generated accounts and its ledger replaced by generated vouchers (balanced, spread over
// both years and the closing period, some unposted, some in US dollars). The same size and seed
// give the same ledger.
#pragma once

#include <cstdint>
#include <filesystem>

namespace gltb07s {

struct LargeLedgerSize {
    std::int64_t VoucherLines = 2'000'000;
    int AccountsPerGroup = 25;  // last-level accounts under each generated second-level account
    int Groups = 40;            // generated second-level accounts
    std::uint64_t Seed = 20261213;
};

// Creates the database file afresh (an existing file is replaced); returns the voucher lines written.
std::int64_t MakeLargeLedger(const std::filesystem::path& file, const LargeLedgerSize& size = {});

}  // namespace gltb07s
