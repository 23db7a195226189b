// The general-ledger trial balance: the conditions of the trial-balance window read from a job's
// condition values, and the balances computed from a company database's ledger (ACTMA, ACTMB,
// ACTTA, ACTTB, CMSMF, CMSMG). This unit only computes; writing the report files is elsewhere, so
// that the program server package, the job worker and the benchmark call it alike.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Variant.h"
#include "suite/common/DbText.h"
#include "suite/db/SqliteDb.h"

namespace gltb07s {

// A condition set or a ledger the trial balance cannot be made from; the message says why.
using Exception = plat::Exception;
PLAT_DECLARE_EXCEPTION(ETrialBalance, Exception);

// The footer or sign-off block of the report framework's rows.
struct NoteBlock {
    std::string Caption;  // caption of the "every page" check box
    bool EveryPage = false;
    std::string ID;
    std::array<std::string, 3> Lines;
};

// The conditions of one run. Texts are database text of the company database's code page.
struct TrialBalanceConditions {
    unsigned CodePage = suite::kDatabaseCodePage;  // the code page of the texts below
    std::string Level;                             // ed07: the last level printed
    bool LastLevelOnly = false;                    // chk08
    bool AccountList = false;                      // sp02 in list form
    std::string AccountFrom, AccountTo;            // sp02 range form ("" open end)
    std::vector<std::string> Accounts;             // sp02 list form
    bool ForeignAmounts = false;                   // chk07
    std::string Currency;                          // ed06
    bool ZeroWithoutMovement = false;              // chk03
    bool NonMonetary = false;                      // chk05
    bool WithUnposted = false;                     // chk04
    std::string MonthFrom, MonthTo;                // spMonth, "yyyymm" each
    bool ClassSubtotals = true;                    // chkTotal
    NoteBlock SignOff;                             // framework row 11
    NoteBlock Footer;                              // framework row 12
    int DateType = 1;                              // framework row 13: date kind 1..5
    std::string PrintDate;                         // framework row 14: "yyyymmdd", "" today
    // The date-range window of the Traditional edition: sp01's dates instead of the year-month
    // range; no level, last-level, unposted or subtotal choice (posted vouchers only, no
    // subtotals); chk04 prints the detail accounts below the general-ledger accounts; its report
    // framework adds whether the conditions and the maker are printed.
    bool DateRange = false;
    std::string DateFrom, DateTo;  // sp01, "yyyymmdd" each
    bool DetailAccounts = true;    // chk04 of the date-range window
    bool PrintConditions = true;   // chkPrintOption
    bool PrintMaker = false;       // chkPrintUser
};

// The level of the general-ledger accounts: the accounts below it are detail accounts.
inline constexpr int kGeneralLedgerLevel = 2;

// Reads the conditions from the condition values of a job request (a one-based array: rows 1..10
// of the trial-balance window, the report framework's three rows, the print date; or, from the
// date-range window, its rows 1..7, the framework's five rows and the print date). Wide texts become
// database text of the code page (that of the company database the trial balance is made from).
// Raises ETrialBalance when a row is missing or has the wrong shape.
TrialBalanceConditions ReadConditions(const plat::Variant& values,
                                      unsigned codePage = suite::kDatabaseCodePage);

// The six columns of a trial balance, in cents: opening, period and closing, each as debit and
// credit. A balance goes to its debit column when it is zero or more, else to its credit column.
// With foreign amounts, four more: opening, debit, credit, closing in the chosen currency
// (hundredths, debit positive).
struct Columns {
    std::int64_t OpeningDebit = 0, OpeningCredit = 0;
    std::int64_t PeriodDebit = 0, PeriodCredit = 0;
    std::int64_t ClosingDebit = 0, ClosingCredit = 0;
    std::int64_t ForeignOpening = 0, ForeignDebit = 0, ForeignCredit = 0, ForeignClosing = 0;
    Columns& operator+=(const Columns& other);
    friend bool operator==(const Columns&, const Columns&) = default;
};

enum class LineKind { Account, Subtotal, Total };

struct TrialBalanceLine {
    LineKind Kind = LineKind::Account;
    std::string Account;  // account number; for a subtotal the class ("1".."5")
    std::string Name;     // database text
    int Level = 0;
    // Whether the line's figures count in the subtotals and totals: the accounts at the last level
    // printed and the last-level accounts above it (the accounts above them only sum these).
    bool Counted = false;
    Columns Figures;
};

struct TrialBalance {
    std::string CompanyName;  // database text
    std::string DateSeparator;
    TrialBalanceConditions Conditions;
    std::string CurrencyName;             // database text, with foreign amounts
    std::string Maker;                    // the user printed as the report's maker ("" none)
    std::vector<TrialBalanceLine> Lines;  // accounts and subtotals in order, the total last
};

// Computes the trial balance of the database's ledger for the conditions. Raises ETrialBalance
// for conditions read for another code page than the database's, an impossible year-month or date range, an
// unknown account, an empty ledger, a currency without rates or a level above the chart's depth; database
// failures raise plat::EDatabaseError.
TrialBalance ComputeTrialBalance(suite::Database& db, const TrialBalanceConditions& conditions);

}  // namespace gltb07s
