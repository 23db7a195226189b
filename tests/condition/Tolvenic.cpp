// A stand-in for the documentation tool's library "Tolvenic.dll": its "MyOnClick" writes what it
// was handed to the file named by TOLVENIC_RECORD (a host path), one line each: the number of
// windows, then "grid <name>" and "record <text>" per grid. With TOLVENIC_RAISE set it raises.
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "condition/PellidoAdapter.h"

extern "C" __attribute__((visibility("default"))) void MyOnClick(ui::TObject*,
                                                                 const TPellidoWindowList* windows,
                                                                 const plat::Variant* params) {
    const char* file = std::getenv("TOLVENIC_RECORD");
    if (!file) return;
    std::ofstream out(file, std::ios::app);
    out << "windows " << (windows ? windows->size() : 0) << "\n";
    if (params && params->IsArray()) {
        const plat::Variant& names = (*params)[0];
        const plat::Variant& records = (*params)[1];
        for (int i = names.Array().LowBound(1); i <= names.Array().HighBound(1); ++i) {
            out << "grid " << names[i].AsString() << "\n";
            const plat::Variant& list = records[i];
            for (int j = list.Array().LowBound(1); j <= list.Array().HighBound(1); ++j)
                out << "record " << list[j].AsString() << "\n";
        }
    }
    out.close();
    if (std::getenv("TOLVENIC_RAISE")) throw std::runtime_error("the capture tool failed");
}
