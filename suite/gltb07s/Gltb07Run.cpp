/*
 * Turns the variant run argument into a RunRequest, then opens the named company database
 * read-only, checks that it belongs to the requested company, reads the conditions in that
 * database's code page, computes the trial balance and writes the report files into the data
 * folder's Reports folder. ReadRunArgument tells the two argument shapes apart only by their
 * element count. RunTrialBalance turns every caught platform or standard exception into the result
 * text, and the result carries the database's code page so that the caller can convert that text.
 */
#include "suite/gltb07s/Gltb07Run.h"

#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/gltb07s/ReportFiles.h"
#include "suite/gltb07s/TrialBalance.h"

namespace gltb07s {

namespace {

using plat::Variant;

// The caller keeps i below elements.size(). An empty or null element gives "" without being
// converted; anything else becomes trimmed database text.
std::string TextAt(const std::vector<Variant>& elements, size_t i) {
    return elements[i].IsEmptyOrNull() ? std::string() : plat::Trim(suite::DbText(elements[i]));
}

void CheckCompany(suite::Database& db, const std::string& companyID) {
    // The owning company is the MA003 of the KRVINTMA row whose MA001 is 'CompanyID'. A missing
    // row raises just as a different company does.
    suite::Statement stmt = db.Prepare("SELECT MA003 FROM KRVINTMA WHERE MA001 = 'CompanyID'");
    if (!stmt.Step() || stmt.Text(0) != companyID)
        throw ETrialBalance("The database " + db.File().stem().string() + " does not belong to the company " +
                            companyID);
}

}  // namespace

RunRequest ReadRunArgument(const Variant& arguments) {
    // The bounds need not start at zero, so the elements are copied from the low bound to the high
    // bound into the zero-based vector e.
    if (!arguments.IsArray() || plat::VarArrayDimCount(arguments) != 1)
        throw ETrialBalance("The run argument is no array");
    std::vector<Variant> e;
    for (int i = plat::VarArrayLowBound(arguments, 1); i <= plat::VarArrayHighBound(arguments, 1); ++i)
        e.push_back(arguments[i]);
    RunRequest r;
    // In the twelve-element shape, positions 6, 9 and 11 are not read, and a non-numeric position
    // 10 leaves RunKind at 0.
    if (e.size() == 12) {
        r.JobID = TextAt(e, 0);
        r.ExtName = plat::UpperCase(TextAt(e, 1));
        r.CompanyID = TextAt(e, 2);
        r.UserID = TextAt(e, 3);
        r.DBName = TextAt(e, 4);
        r.Values = e[5];
        r.ProgramKind = plat::UpperCase(TextAt(e, 7));
        r.BatchID = TextAt(e, 8);
        r.RunKind = e[10].IsNumeric() ? e[10].AsInteger() : 0;
    } else if (e.size() == 7) {
        r.JobID = TextAt(e, 0);
        r.CompanyID = TextAt(e, 1);
        r.UserID = TextAt(e, 2);
        r.Values = e[3];
        r.DBName = TextAt(e, 4);
        r.BatchID = TextAt(e, 5);
        r.ProgramKind = "B";
    } else {
        throw ETrialBalance("The run argument has " + std::to_string(e.size()) +
                            " elements; it takes twelve (seven for a batch program)");
    }
    // This check covers both shapes, so a blank or null database element fails here rather than
    // when the file is opened.
    if (r.DBName.empty()) throw ETrialBalance("The run argument names no database");
    return r;
}

RunResult RunTrialBalance(const Variant& arguments, const std::filesystem::path& dataFolder,
                          int outputFlags) {
    RunResult result;
    try {
        const RunRequest request = ReadRunArgument(arguments);
        suite::Database db(suite::CompanyDatabaseFile(dataFolder, request.DBName), suite::OpenMode::ReadOnly);
        CheckCompany(db, request.CompanyID);
        // The condition texts become, and the result text is, text of the company database's code page.
        result.CodePage = suite::DatabaseCodePage(db);
        const TrialBalanceConditions conditions = ReadConditions(request.Values, result.CodePage);
        // A batch call carries no extension name: it follows the foreign-currency choice as the window's
        // does.
        const std::string extName =
            request.ProgramKind == "B" ? (conditions.ForeignAmounts ? "A" : "") : request.ExtName;
        const std::string baseName = ReportBaseName(kProgramID, request.JobID, request.BatchID, extName);
        TrialBalance tb = ComputeTrialBalance(db, conditions);
        if (conditions.PrintMaker) tb.Maker = request.UserID;
        result.Files = WriteReportFiles(tb, dataFolder / "Reports", baseName, outputFlags);
    } catch (const plat::Exception& e) {
        result.ResultText = e.Message();
    } catch (const std::exception& e) {
        result.ResultText = std::string("The trial balance could not be made: ") + e.what();
    }
    // Files written before a failure stay on disk but are dropped from the list, so a caller only
    // ever sees files from a successful run.
    if (!result.ResultText.empty()) result.Files.clear();
    return result;
}

}  // namespace gltb07s
