// Database text and rows as variants.
#include "suite/common/DbText.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace suite {

std::string CompanyWords(std::string_view simplified, std::string_view traditional, unsigned codePage) {
    return plat::Utf8ToCodePage(codePage, codePage == 950 ? traditional : simplified);
}

unsigned DatabaseCodePage(Database& db) {
    Statement stmt = db.Prepare("SELECT MA003 FROM KRVINTMA WHERE MA001 = ?1");
    stmt.Bind(1, kDatabaseCodePageSetting);
    if (!stmt.Step()) return kDatabaseCodePage;
    const std::string text = plat::Trim(stmt.Text(0));
    int value = 0;
    if (!plat::TryStrToInt(text, value) || value <= 0 || !plat::IsValidCodePage(static_cast<unsigned>(value)))
        throw plat::EDatabaseError("The database " + db.File().stem().string() + " states the code page \"" +
                                   text + "\" for its texts, which is no code page of this machine");
    return static_cast<unsigned>(value);
}

std::string DbText(const plat::Variant& value, unsigned codePage) {
    if (value.IsEmptyOrNull()) return {};
    if (value.Type() == plat::varOleStr) return plat::WideToMultiByte(codePage, value.WideStringRef());
    if (value.Type() == plat::varString) return value.StringRef();
    return plat::VarToStr(value);
}

plat::Variant RowOf(const Statement& stmt) {
    const int count = stmt.ColumnCount();
    plat::Variant row = plat::VarArrayCreate({0, count - 1});
    for (int i = 0; i < count; ++i)
        row[i] = stmt.Value(i);
    return row;
}

plat::Variant ArrayOf(const std::vector<plat::Variant>& values) {
    return plat::VarArrayOf(values);
}

plat::Variant EmptyArray() {
    return plat::VarArrayCreate({0, -1});
}

std::vector<plat::Variant> ArrayElements(const plat::Variant& value, const char* what) {
    if (plat::VarArrayDimCount(value) != 1)
        throw plat::EOleException(std::string(what) + " must be a one-dimensional array");
    // A one-dimensional array stores its elements in index order; taking them as stored, rather than
    // counting an index up to the high bound, also serves bounds at the edge of the integer range.
    return value.Array().Elements();
}

}  // namespace suite
