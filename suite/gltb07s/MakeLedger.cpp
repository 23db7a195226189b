// krv-make-ledger: writes a large general ledger into a company database file, for measuring the
// trial balance (not used by the tests).
//
//   krv-make-ledger <database file> [voucher lines]
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/Exceptions.h"
#include "suite/gltb07s/LargeLedger.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <database file> [voucher lines]\n", argv[0]);
        return 2;
    }
    gltb07s::LargeLedgerSize size;
    if (argc == 3) size.VoucherLines = std::atoll(argv[2]);
    try {
        const long long lines = gltb07s::MakeLargeLedger(argv[1], size);
        std::printf("%s: %lld voucher lines\n", argv[1], lines);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "krv-make-ledger: %s\n", plat::ExceptionMessage(e).c_str());
        return 1;
    }
}
