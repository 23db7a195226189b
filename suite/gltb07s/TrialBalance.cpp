/*
 * Reads report conditions from a one-dimensional array of values whose row layout depends on the
 * window that sent them, and computes a trial balance from the ledger database.
 * ComputeTrialBalance refuses conditions read in a code page other than the database's, so
 * ReadConditions must be given that code page. It checks the conditions against the accounting
 * calendar, the chart of accounts and the currency tables. It then adds opening balances and
 * grouped voucher-line sums to each booked account and rolls them up to every ancestor. Finally it
 * filters the accounts into lines, adding class subtotals and a closing total built from counted
 * lines only.
 */
#include "suite/gltb07s/TrialBalance.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/CodePage.h"
#include "platform/SysUtils.h"
#include "suite/common/DbText.h"

namespace gltb07s {

// Adds all ten fields as signed values; subtotal and total lines accumulate through this operator.
Columns& Columns::operator+=(const Columns& other) {
    OpeningDebit += other.OpeningDebit;
    OpeningCredit += other.OpeningCredit;
    PeriodDebit += other.PeriodDebit;
    PeriodCredit += other.PeriodCredit;
    ClosingDebit += other.ClosingDebit;
    ClosingCredit += other.ClosingCredit;
    ForeignOpening += other.ForeignOpening;
    ForeignDebit += other.ForeignDebit;
    ForeignCredit += other.ForeignCredit;
    ForeignClosing += other.ForeignClosing;
    return *this;
}

namespace {

using plat::Variant;

// ---- reading the condition values ----

const Variant& Row(const Variant& values, int row, const char* name) {
    // Every row is reached through this bounds check, so a missing row raises ETrialBalance naming
    // the row and the control instead of indexing past the array.
    if (!values.IsArray() || plat::VarArrayDimCount(values) != 1 || plat::VarArrayLowBound(values, 1) > row ||
        plat::VarArrayHighBound(values, 1) < row)
        throw ETrialBalance(std::string("The condition values have no row ") + std::to_string(row) + " (" +
                            name + ")");
    return values[row];
}

// An empty or null value gives an empty text. Arrays and objects are refused. Anything else is
// converted from the code page and trimmed.
std::string Text(const Variant& value, int row, const char* name, unsigned codePage) {
    if (value.IsEmptyOrNull()) return {};
    if (value.IsArray() || value.IsDispatch())
        throw ETrialBalance(std::string("Condition row ") + std::to_string(row) + " (" + name +
                            ") is not a text");
    return plat::Trim(suite::DbText(value, codePage));
}

// Y or N in either case is accepted, and a blank counts as N; any other text raises ETrialBalance.
bool Flag(const Variant& values, int row, const char* name, unsigned codePage) {
    const std::string text = Text(Row(values, row, name), row, name, codePage);
    if (text == "Y" || text == "y") return true;
    if (text == "N" || text == "n" || text.empty()) return false;
    throw ETrialBalance(std::string("Condition row ") + std::to_string(row) + " (" + name +
                        ") is neither Y nor N: " + text);
}

// The elements of a one-dimensional array value, in index order.
std::vector<Variant> Elements(const Variant& value, int row, const char* name) {
    if (!value.IsArray() || plat::VarArrayDimCount(value) != 1)
        throw ETrialBalance(std::string("Condition row ") + std::to_string(row) + " (" + name +
                            ") is not an array");
    std::vector<Variant> elements;
    for (int i = plat::VarArrayLowBound(value, 1); i <= plat::VarArrayHighBound(value, 1); ++i)
        elements.push_back(value[i]);
    return elements;
}

// A range value [mark, begin, end] (the year-month range, the account range).
std::pair<std::string, std::string> Range(const Variant& value, int row, const char* name,
                                          unsigned codePage) {
    // The first element is not read. Begin and end are returned trimmed, and either may be empty.
    const std::vector<Variant> parts = Elements(value, row, name);
    if (parts.size() != 3)
        throw ETrialBalance(std::string("Condition row ") + std::to_string(row) + " (" + name +
                            ") is no range of a begin and an end");
    return {Text(parts[1], row, name, codePage), Text(parts[2], row, name, codePage)};
}

// The six elements are caption, every-page flag, ID and three text lines. The flag counts as false
// when it is empty, null or an array. The lines are converted but not trimmed; blank ones are
// dropped only when the layout is built.
NoteBlock ReadNoteBlock(const Variant& values, int row, const char* name, unsigned codePage) {
    const std::vector<Variant> parts = Elements(Row(values, row, name), row, name);
    if (parts.size() != 6)
        throw ETrialBalance(std::string("Condition row ") + std::to_string(row) + " (" + name +
                            ") does not hold six elements");
    NoteBlock block;
    block.Caption = Text(parts[0], row, name, codePage);
    block.EveryPage = !parts[1].IsEmptyOrNull() && !parts[1].IsArray() && parts[1].AsBoolean();
    block.ID = Text(parts[2], row, name, codePage);
    for (int i = 0; i < 3; ++i)
        block.Lines[i] = suite::DbText(parts[3 + i], codePage);
    return block;
}

// The account panel sp02: a list (starting with the character 5) or a range (the character 4).
void ReadAccounts(const Variant& values, int row, TrialBalanceConditions& c) {
    const Variant& accounts = Row(values, row, "sp02");
    const std::vector<Variant> parts = Elements(accounts, row, "sp02");
    // A text first element equal to the single character 5 marks a list; any other shape is read
    // through Range.
    if (!parts.empty() && parts[0].IsString() && suite::DbText(parts[0], c.CodePage) == "\x05") {
        c.AccountList = true;
        for (size_t i = 1; i < parts.size(); ++i) {
            // Each list entry is itself an array whose first element is the account number. Empty
            // entries and blank numbers are skipped.
            const std::vector<Variant> entry = Elements(parts[i], row, "sp02");
            const std::string number =
                entry.empty() ? std::string() : Text(entry[0], row, "sp02", c.CodePage);
            if (!number.empty()) c.Accounts.push_back(number);
        }
    } else {
        std::tie(c.AccountFrom, c.AccountTo) = Range(accounts, row, "sp02", c.CodePage);
    }
}

// A check box the report framework sends as its checked state: a Boolean, or its text.
bool FrameworkFlag(const Variant& values, int row, const char* name, unsigned codePage) {
    // A Boolean is taken as it is. Otherwise the upper-cased text must be TRUE, Y, -1 or 1 for
    // checked, or FALSE, N, 0 or blank for unchecked.
    const Variant& value = Row(values, row, name);
    if (value.IsBoolean()) return value.AsBoolean();
    const std::string text = plat::UpperCase(Text(value, row, name, codePage));
    if (text == "TRUE" || text == "Y" || text == "-1" || text == "1") return true;
    if (text == "FALSE" || text == "N" || text == "0" || text.empty()) return false;
    throw ETrialBalance(std::string("Condition row ") + std::to_string(row) + " (" + name +
                        ") is no checked state: " + text);
}

// The report framework's rows from the row given: sign-off, footer, date type, in the date-range
// window the print-condition and print-maker boxes, then the print date.
void ReadFramework(const Variant& values, int first, TrialBalanceConditions& c) {
    // With first 11 (year-month window), the date type is row 13 and the print date row 14. With
    // first 8 (date-range window), the two check boxes take rows 11 and 12, and the print date is
    // row 13.
    c.SignOff = ReadNoteBlock(values, first, "grpSignIn", c.CodePage);
    c.Footer = ReadNoteBlock(values, first + 1, "grpNote", c.CodePage);
    const int typeRow = first + 2;
    const std::vector<Variant> dateType =
        Elements(Row(values, typeRow, "cboDateType"), typeRow, "cboDateType");
    const std::string kind =
        dateType.empty() ? std::string() : Text(dateType[0], typeRow, "cboDateType", c.CodePage);
    // The date type must be a single character from 1 to 5. It is stored as its number, which
    // FormatPrintDate switches on.
    if (kind.size() != 1 || kind[0] < '1' || kind[0] > '5')
        throw ETrialBalance("Condition row " + std::to_string(typeRow) +
                            " (cboDateType) holds no date type from 1 to 5");
    c.DateType = kind[0] - '0';
    int printDateRow = typeRow + 1;
    if (c.DateRange) {
        c.PrintConditions = FrameworkFlag(values, typeRow + 1, "chkPrintOption", c.CodePage);
        c.PrintMaker = FrameworkFlag(values, typeRow + 2, "chkPrintUser", c.CodePage);
        printDateRow = typeRow + 3;
    }
    // The print date row may be absent, leaving PrintDate as it is; an empty PrintDate makes the
    // layout print today's date.
    if (plat::VarArrayHighBound(values, 1) >= printDateRow)
        c.PrintDate = Text(values[printDateRow], printDateRow, "edPrintDate", c.CodePage);
}

// ---- the ledger ----

struct Account {
    // Parent is the number of the account above and is empty for a top account. Class is the code
    // the subtotals group by and take their name from.
    std::string Number, Name, Class, Parent;
    // False only when the chart's MA008 text is N.
    bool Monetary = true;
    int Level = 0;
    // Set by ReadChart when some account names this one as its parent. Last-level-only printing
    // shows exactly the accounts where this stays false.
    bool HasChildren = false;
    // Figures in cents / hundredths, debit positive.
    std::int64_t Opening = 0, Debit = 0, Credit = 0;
    std::int64_t ForeignOpening = 0, ForeignDebit = 0, ForeignCredit = 0;
};

// Six digits, read as year * 100 + period. Periods 1 to 13 are accepted, so a thirteenth period
// passes, while 0 and 14 or above are refused.
int YearMonth(const std::string& text, const char* end) {
    const bool digits = text.size() == 6 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        throw ETrialBalance(std::string("The ") + end +
                            " of the year-month range is no year and month (yyyymm): \"" + text + "\"");
    const int value = std::stoi(text);
    const int month = value % 100;
    if (month < 1 || month > 13)
        throw ETrialBalance(std::string("The ") + end + " of the year-month range has the month " +
                            std::to_string(month) + "; months run from 1 to 13");
    return value;
}

void CheckPeriodExists(suite::Database& db, int yearMonth, const char* end) {
    // The number splits back into year (value / 100) and period (value % 100) to find the calendar
    // row.
    suite::Statement stmt = db.Prepare("SELECT 1 FROM ACTMH WHERE MH001 = ?1 AND MH002 = ?2");
    stmt.Bind(1, yearMonth / 100).Bind(2, yearMonth % 100);
    if (!stmt.Step())
        throw ETrialBalance(std::string("The ") + end + " of the year-month range, period " +
                            std::to_string(yearMonth % 100) + " of " + std::to_string(yearMonth / 100) +
                            ", is not in the accounting calendar");
}

// A date of the date range: eight digits of a real day.
void CheckDate(const std::string& text, const char* end) {
    const bool digits = text.size() == 8 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    plat::TDateTime date;
    // The || stops before std::stoi unless the text is eight digits. TryEncodeDate then refuses
    // days that do not exist, such as month 13 or the 31st of a 30-day month.
    if (!digits || !plat::TryEncodeDate(std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)),
                                        std::stoi(text.substr(6, 2)), date))
        throw ETrialBalance(std::string("The ") + end + " of the date range is no date (yyyymmdd): \"" +
                            text + "\"");
}

void CheckDateInCalendar(suite::Database& db, const std::string& date, const char* end) {
    // The date is bound as text, and eight-digit yyyymmdd texts of one form compare in date order.
    suite::Statement stmt = db.Prepare("SELECT 1 FROM ACTMH WHERE MH003 <= ?1 AND MH004 >= ?1");
    stmt.Bind(1, date);
    if (!stmt.Step())
        throw ETrialBalance(std::string("The ") + end + " of the date range, " + date +
                            ", is in no period of the accounting calendar");
}

// Binds an end of the ledger range: a year-month number or a date text.
void BindPosition(suite::Statement& stmt, int index, const Variant& value) {
    // The date range's ends arrive as strings and bind as text, and the year-month ends as
    // integers, each to match its own position expression.
    if (value.IsString())
        stmt.Bind(index, value.AsString());
    else
        stmt.Bind(index, static_cast<std::int64_t>(value.AsInteger()));
}

std::string Setting(suite::Database& db, const char* sql, const std::string& key, const std::string& def) {
    suite::Statement stmt = db.Prepare(sql);
    stmt.Bind(1, key);
    // Only the first row's first column is used; when there is no row, def is returned.
    return stmt.Step() ? stmt.Text(0) : def;
}

// The chart of accounts by number, in number order.
std::map<std::string, Account> ReadChart(suite::Database& db) {
    std::map<std::string, Account> chart;
    // std::map keeps accounts in the string order of their numbers, which is the print order.
    // emplace keeps the first row of a duplicated number.
    suite::Statement stmt = db.Prepare("SELECT MA001, MA002, MA004, MA006, MA008, MA022 FROM ACTMA");
    while (stmt.Step()) {
        Account a;
        a.Number = stmt.Text(0);
        a.Name = stmt.Text(1);
        a.Class = stmt.Text(2);
        a.Parent = stmt.Text(3);
        a.Monetary = stmt.Text(4) != "N";
        a.Level = static_cast<int>(stmt.Int(5));
        chart.emplace(a.Number, std::move(a));
    }
    // A second pass after all rows are in, so a parent read after its child is still found.
    // Passing it also guarantees that RollUp's chart.at finds every parent.
    for (auto& [number, account] : chart) {
        if (account.Parent.empty()) continue;
        const auto parent = chart.find(account.Parent);
        if (parent == chart.end())
            throw ETrialBalance("Account " + number + " names the parent account " + account.Parent +
                                ", which is not in the chart of accounts");
        parent->second.HasChildren = true;
    }
    return chart;
}

// where begins the error message and names the table whose row points at an unknown account.
Account& Booked(std::map<std::string, Account>& chart, const std::string& number, const char* where) {
    const auto found = chart.find(number);
    if (found == chart.end())
        throw ETrialBalance(std::string(where) + " name the account " + number +
                            ", which is not in the chart of accounts");
    return found->second;
}

// Adds every account's own figures to all accounts above it.
void RollUp(std::map<std::string, Account>& chart) {
    // Precondition: every child has a higher Level than its parent, or a parent could pass its
    // sums on before receiving them. For example, 100 booked on a level-3 account reaches its
    // level-2 parent first, and that parent, now holding the 100, passes it to level 1.
    std::vector<Account*> byDepth;
    for (auto& [number, account] : chart)
        byDepth.push_back(&account);
    // Deepest first, so that a parent has its children's sums before it passes them on.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const Account* a, const Account* b) { return a->Level > b->Level; });
    for (Account* account : byDepth) {
        if (account->Parent.empty()) continue;
        Account& parent = chart.at(account->Parent);
        parent.Opening += account->Opening;
        parent.Debit += account->Debit;
        parent.Credit += account->Credit;
        parent.ForeignOpening += account->ForeignOpening;
        parent.ForeignDebit += account->ForeignDebit;
        parent.ForeignCredit += account->ForeignCredit;
    }
}

Columns ColumnsOf(const Account& a, bool foreign) {
    Columns c;
    // A non-negative balance goes to the debit column and a negative one, as its magnitude, to the
    // credit column. For example, Opening -500, Debit 200 and Credit 100 give OpeningCredit 500
    // and a closing of -400, so ClosingCredit 400. Foreign figures stay signed.
    const std::int64_t closing = a.Opening + a.Debit - a.Credit;
    (a.Opening >= 0 ? c.OpeningDebit : c.OpeningCredit) = a.Opening >= 0 ? a.Opening : -a.Opening;
    c.PeriodDebit = a.Debit;
    c.PeriodCredit = a.Credit;
    (closing >= 0 ? c.ClosingDebit : c.ClosingCredit) = closing >= 0 ? closing : -closing;
    if (foreign) {
        c.ForeignOpening = a.ForeignOpening;
        c.ForeignDebit = a.ForeignDebit;
        c.ForeignCredit = a.ForeignCredit;
        c.ForeignClosing = a.ForeignOpening + a.ForeignDebit - a.ForeignCredit;
    }
    return c;
}

// The texts the program itself writes into a trial balance (the class subtotals and the total), in
// the script of the database's texts: Traditional for a Big5 database, Simplified otherwise.
struct ProgramTexts {
    // Keyed by class codes 1 to 5; ClassName gives any other class the plain subtotal text.
    std::map<std::string, const char*> Classes;
    const char* Subtotal;
    const char* Total;
};

const ProgramTexts& ProgramTextsFor(unsigned codePage) {
    static const ProgramTexts simplified{{{"1", "资产类小计"},
                                          {"2", "负债类小计"},
                                          {"3", "所有者权益类小计"},
                                          {"4", "收入类小计"},
                                          {"5", "费用类小计"}},
                                         "小计",
                                         "合计"};
    static const ProgramTexts traditional{{{"1", "資產類小計"},
                                           {"2", "負債類小計"},
                                           {"3", "所有者權益類小計"},
                                           {"4", "收入類小計"},
                                           {"5", "費用類小計"}},
                                          "小計",
                                          "合計"};
    return codePage == 950 ? traditional : simplified;
}

const char* ClassName(const ProgramTexts& texts, const std::string& cls) {
    const auto found = texts.Classes.find(cls);
    return found == texts.Classes.end() ? texts.Subtotal : found->second;
}

// A text of the program as database text; raises ETrialBalance when the database's code page has
// no form for it (it would be printed with "?" in its place).
std::string DatabaseText(const char* utf8, unsigned codePage) {
    // Converting to the code page and back must give the same UTF-8; a character the code page
    // cannot hold breaks this round trip.
    std::string text = plat::Utf8ToCodePage(codePage, utf8);
    if (plat::CodePageToUtf8(codePage, text) != utf8)
        throw ETrialBalance("The code page " + std::to_string(codePage) +
                            " of the database has no form for \"" + std::string(utf8) + "\"");
    return text;
}

}  // namespace

// Row 1 decides the window: an array means the date-range window, anything else is the level text
// of the year-month window. The windows put controls on different rows, and chk04 means detail
// accounts in one window and the unposted-voucher choice in the other.
TrialBalanceConditions ReadConditions(const Variant& values, unsigned codePage) {
    TrialBalanceConditions c;
    c.CodePage = codePage;
    // The date-range window's first row is its date range; the year-month window's is the level.
    if (Row(values, 1, "ed07/sp01").IsArray()) {
        c.DateRange = true;
        std::tie(c.DateFrom, c.DateTo) = Range(values[1], 1, "sp01", codePage);
        ReadAccounts(values, 2, c);
        c.ForeignAmounts = Flag(values, 3, "chk07", codePage);
        c.Currency = plat::UpperCase(Text(Row(values, 4, "ed06"), 4, "ed06", codePage));
        c.ZeroWithoutMovement = Flag(values, 5, "chk03", codePage);
        c.DetailAccounts = Flag(values, 6, "chk04", codePage);
        c.NonMonetary = Flag(values, 7, "chk05", codePage);
        // The date-range window offers no subtotal choice, so subtotals are off there.
        c.ClassSubtotals = false;
        ReadFramework(values, 8, c);
        return c;
    }
    c.Level = Text(values[1], 1, "ed07", codePage);
    c.LastLevelOnly = Flag(values, 2, "chk08", codePage);
    ReadAccounts(values, 3, c);
    c.ForeignAmounts = Flag(values, 4, "chk07", codePage);
    c.Currency = plat::UpperCase(Text(Row(values, 5, "ed06"), 5, "ed06", codePage));
    c.ZeroWithoutMovement = Flag(values, 6, "chk03", codePage);
    c.NonMonetary = Flag(values, 7, "chk05", codePage);
    c.WithUnposted = Flag(values, 8, "chk04", codePage);
    std::tie(c.MonthFrom, c.MonthTo) = Range(Row(values, 9, "spMonth"), 9, "spMonth", codePage);
    c.ClassSubtotals = Flag(values, 10, "chkTotal", codePage);
    ReadFramework(values, 11, c);
    return c;
}

TrialBalance ComputeTrialBalance(suite::Database& db, const TrialBalanceConditions& conditions) {
    TrialBalance tb;
    tb.Conditions = conditions;
    // Texts compared with and printed beside the database's texts must be in the same code page.
    const unsigned codePage = suite::DatabaseCodePage(db);
    if (conditions.CodePage != codePage)
        throw ETrialBalance("The conditions were read as texts of code page " +
                            std::to_string(conditions.CodePage) + ", but the database " +
                            db.File().stem().string() + " keeps its texts in code page " +
                            std::to_string(codePage));
    const ProgramTexts& texts = ProgramTextsFor(codePage);
    // A missing company name gives an empty text, and a missing date separator gives /.
    tb.CompanyName = Setting(db, "SELECT MA003 FROM KRVINTMA WHERE MA001 = ?1", "CompanyName", "");
    tb.DateSeparator = Setting(db, "SELECT MB002 FROM KRVMB WHERE MB001 = ?1", "Sys002", "/");

    // The range of the ledger the movements are taken from: voucher periods as year * 100 + period
    // for the year-month range, voucher dates for the date range.
    Variant from, to;
    // Each '@' in the voucher query is replaced with this expression. It must contain no '@'
    // itself, because the replacing loop resumes its search at the spot it just filled.
    const char* position = "a.TA002 * 100 + a.TA003";
    if (conditions.DateRange) {
        if (conditions.DateFrom.empty() || conditions.DateTo.empty())
            throw ETrialBalance("The date range needs a begin and an end");
        CheckDate(conditions.DateFrom, "begin");
        CheckDate(conditions.DateTo, "end");
        // yyyymmdd texts compare in date order as strings, so this catches a reversed range.
        if (conditions.DateFrom > conditions.DateTo)
            throw ETrialBalance("The date range begins (" + conditions.DateFrom + ") after it ends (" +
                                conditions.DateTo + ")");
        CheckDateInCalendar(db, conditions.DateFrom, "begin");
        CheckDateInCalendar(db, conditions.DateTo, "end");
        from = conditions.DateFrom;
        to = conditions.DateTo;
        position = "a.TA004";
    } else {
        if (conditions.MonthFrom.empty() || conditions.MonthTo.empty())
            throw ETrialBalance("The year-month range needs a begin and an end");
        const int monthFrom = YearMonth(conditions.MonthFrom, "begin");
        const int monthTo = YearMonth(conditions.MonthTo, "end");
        if (monthFrom > monthTo)
            throw ETrialBalance("The year-month range begins (" + conditions.MonthFrom + ") after it ends (" +
                                conditions.MonthTo + ")");
        CheckPeriodExists(db, monthFrom, "begin");
        CheckPeriodExists(db, monthTo, "end");
        from = monthFrom;
        to = monthTo;
    }

    std::map<std::string, Account> chart = ReadChart(db);
    if (chart.empty()) throw ETrialBalance("The chart of accounts is empty");
    // depth is the deepest Level in the chart and the top of the allowed level range.
    int depth = 0;
    for (const auto& [number, account] : chart)
        depth = std::max(depth, account.Level);

    // The level: the date-range window prints the general-ledger accounts, and the detail accounts
    // below them when asked.
    int level = depth;
    // In the date-range window, detail accounts print all levels; otherwise the limit is
    // kGeneralLedgerLevel, lowered to depth for a shallower chart. In the year-month window the
    // level is typed as one or two digits within 1 to depth. Last-level-only keeps depth, because
    // leaves are picked by HasChildren later.
    if (conditions.DateRange) {
        if (!conditions.DetailAccounts) level = std::min(kGeneralLedgerLevel, depth);
    } else if (!conditions.LastLevelOnly) {
        const std::string& text = conditions.Level;
        const bool digits =
            !text.empty() && text.size() <= 2 &&
            std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
        if (!digits) throw ETrialBalance("The account level \"" + text + "\" is no number");
        level = std::stoi(text);
        if (level < 1 || level > depth)
            throw ETrialBalance("The account level " + text +
                                " is outside the chart of accounts, whose levels run from 1 to " +
                                std::to_string(depth));
    }

    // The accounts.
    if (conditions.AccountList) {
        for (const std::string& number : conditions.Accounts)
            if (!chart.count(number))
                throw ETrialBalance("The account " + number + " is not in the chart of accounts");
    } else {
        // Either range end may be empty, leaving that side open, but a given end must be in the
        // chart.
        for (const std::string* end : {&conditions.AccountFrom, &conditions.AccountTo})
            if (!end->empty() && !chart.count(*end))
                throw ETrialBalance("The account " + *end + " is not in the chart of accounts");
        if (!conditions.AccountFrom.empty() && !conditions.AccountTo.empty() &&
            conditions.AccountFrom > conditions.AccountTo)
            throw ETrialBalance("The account range begins (" + conditions.AccountFrom + ") after it ends (" +
                                conditions.AccountTo + ")");
    }

    // The currency.
    if (conditions.ForeignAmounts) {
        if (conditions.Currency.empty()) throw ETrialBalance("Foreign-currency amounts need a currency");
        // Setting returns its default when CMSMF has no row for the code, so getting that default
        // back means the currency is unknown.
        tb.CurrencyName =
            Setting(db, "SELECT MF002 FROM CMSMF WHERE MF001 = ?1", conditions.Currency, "\x01");
        if (tb.CurrencyName == "\x01")
            throw ETrialBalance("The currency " + conditions.Currency + " is not known");
        suite::Statement rates = db.Prepare("SELECT 1 FROM CMSMG WHERE MG001 = ?1 LIMIT 1");
        rates.Bind(1, conditions.Currency);
        if (!rates.Step())
            throw ETrialBalance("The currency " + conditions.Currency +
                                " has no exchange rates, so the ledger holds no amounts in it");
    }

    // An empty ledger.
    {
        // The two counts are summed, so the check passes when either table has rows.
        suite::Statement any =
            db.Prepare("SELECT (SELECT COUNT(*) FROM ACTTB) + (SELECT COUNT(*) FROM ACTMB)");
        any.Step();
        if (any.Int(0) == 0) throw ETrialBalance("The ledger holds no vouchers and no opening balances");
    }

    // Opening balances of the ledger, then every voucher line up to the end of the range: before the
    // range it adds to the opening balance, within it to the period's movements.
    {
        suite::Statement stmt = db.Prepare("SELECT MB001, MB002, MB003, MB004 FROM ACTMB");
        while (stmt.Step()) {
            Account& a = Booked(chart, stmt.Text(0), "Opening balances");
            a.Opening += stmt.Int(1);
            // MB002 is the base opening amount. MB004 adds to the foreign opening only for rows in
            // the chosen currency.
            if (conditions.ForeignAmounts && stmt.Text(2) == conditions.Currency)
                a.ForeignOpening += stmt.Int(3);
        }
    }
    {
        // Lines before ?1 add their net (debit minus credit) to the opening. Lines from ?1 to ?2
        // add to debit and credit, and later lines are excluded. Unless ?3 is Y, only vouchers
        // whose TA005 is Y count. For example, with periods 5 to 7 of one year, a period-3 debit
        // of 100 adds 100 to Opening, a period-6 line adds to Debit, and a period-8 line is left
        // out.
        std::string sql =
            "SELECT b.TB003,"
            " SUM(CASE WHEN @ < ?1 THEN b.TB004 - b.TB005 ELSE 0 END),"
            " SUM(CASE WHEN @ >= ?1 THEN b.TB004 ELSE 0 END),"
            " SUM(CASE WHEN @ >= ?1 THEN b.TB005 ELSE 0 END),"
            " SUM(CASE WHEN b.TB006 = ?4 AND @ < ?1 THEN b.TB008 - b.TB009 ELSE 0 END),"
            " SUM(CASE WHEN b.TB006 = ?4 AND @ >= ?1 THEN b.TB008 ELSE 0 END),"
            " SUM(CASE WHEN b.TB006 = ?4 AND @ >= ?1 THEN b.TB009 ELSE 0 END)"
            " FROM ACTTB b JOIN ACTTA a ON a.TA001 = b.TB001"
            " WHERE @ <= ?2 AND (?3 = 'Y' OR a.TA005 = 'Y')"
            " GROUP BY b.TB003";
        for (size_t at = sql.find('@'); at != std::string::npos; at = sql.find('@', at))
            sql.replace(at, 1, position);
        suite::Statement stmt = db.Prepare(sql);
        BindPosition(stmt, 1, from);
        BindPosition(stmt, 2, to);
        stmt.Bind(3, conditions.WithUnposted ? "Y" : "N");
        stmt.Bind(4, conditions.ForeignAmounts ? conditions.Currency : std::string("\x01"));
        while (stmt.Step()) {
            Account& a = Booked(chart, stmt.Text(0), "Voucher lines");
            a.Opening += stmt.Int(1);
            a.Debit += stmt.Int(2);
            a.Credit += stmt.Int(3);
            a.ForeignOpening += stmt.Int(4);
            a.ForeignDebit += stmt.Int(5);
            a.ForeignCredit += stmt.Int(6);
        }
    }
    // Runs only after every account's own figures are in, so parent lines and the zero filter see
    // the rolled-up sums.
    RollUp(chart);

    // The lines, in account order; with subtotals, a subtotal closes each run of accounts of one class.
    const std::set<std::string> listed(conditions.Accounts.begin(), conditions.Accounts.end());
    // subtotal.Account holds the class of the current run. subtotalCounted records whether any
    // counted line entered the run, so a run of only uncounted lines prints no subtotal.
    TrialBalanceLine subtotal{LineKind::Subtotal, "", "", 0, false, {}};
    bool subtotalCounted = false;
    TrialBalanceLine total{LineKind::Total, "", DatabaseText(texts.Total, codePage), 0, false, {}};
    auto closeSubtotal = [&] {
        if (subtotalCounted) tb.Lines.push_back(subtotal);
        subtotal = TrialBalanceLine{LineKind::Subtotal, "", "", 0, false, {}};
        subtotalCounted = false;
    };
    for (const auto& [number, a] : chart) {
        // Last-level-only shows leaves at any level; otherwise every account down to level is
        // shown.
        const bool shown = conditions.LastLevelOnly ? !a.HasChildren : a.Level <= level;
        if (!shown) continue;
        if (conditions.AccountList ? !listed.count(number)
                                   : (!conditions.AccountFrom.empty() && number < conditions.AccountFrom) ||
                                         (!conditions.AccountTo.empty() && number > conditions.AccountTo))
            continue;
        if (!a.Monetary && !conditions.NonMonetary) continue;
        const bool moved = a.Debit != 0 || a.Credit != 0 || a.ForeignDebit != 0 || a.ForeignCredit != 0;
        // An account with no opening and no movement is skipped unless zero accounts are asked
        // for; its closing is then zero as well.
        if (!conditions.ZeroWithoutMovement && a.Opening == 0 && a.ForeignOpening == 0 && !moved) continue;

        TrialBalanceLine line{LineKind::Account, number, a.Name,
                              a.Level,           false,  ColumnsOf(a, conditions.ForeignAmounts)};
        // Only counted lines feed the subtotal and total. A parent line already holds its
        // children's sums from RollUp, so only lines at the printed level, leaves, or every line
        // under last-level-only are counted, and no amount is added twice. For example, at level 2
        // a level-1 parent prints uncounted while its level-2 children count.
        line.Counted = conditions.LastLevelOnly || a.Level == level || !a.HasChildren;
        // A change of class closes the previous run's subtotal, placing it after that run's lines,
        // and opens a new one named for the class in database text.
        if (conditions.ClassSubtotals && (subtotal.Account != a.Class || subtotal.Account.empty())) {
            closeSubtotal();
            subtotal.Account = a.Class;
            subtotal.Name = DatabaseText(ClassName(texts, a.Class), codePage);
        }
        tb.Lines.push_back(line);
        if (line.Counted) {
            subtotal.Figures += line.Figures;
            subtotalCounted = true;
            total.Figures += line.Figures;
        }
    }
    // The last run's subtotal is closed here, since no later class change will close it.
    if (conditions.ClassSubtotals) closeSubtotal();
    // Checked before the total is appended, so a returned balance holds at least one account line
    // besides the total.
    if (tb.Lines.empty()) throw ETrialBalance("No account of the chart meets the conditions");
    tb.Lines.push_back(total);
    return tb;
}

}  // namespace gltb07s
