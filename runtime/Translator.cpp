/*
 * Loads the conversion library once per TTranslator and holds the handle until destruction; both
 * converters copy the library's result into a std::string right after the call.
 */
#include "runtime/Translator.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {
constexpr const char* kLibraryName = "Vxlanguage.dll";
}

TTranslator::TTranslator() {
    library_ = plat::LoadLibrary(kLibraryName);
    if (library_ == 0) throw plat::Exception(plat::Format("Load Library %s Error!", {kLibraryName}));
    gbToBig5_ = plat::GetProcAddressAs<TConvertProc>(library_, "GBtoBIG5");
    big5ToGB_ = plat::GetProcAddressAs<TConvertProc>(library_, "BIG5toGB");
    getBig5Data_ = plat::GetProcAddress(library_, "GetBIG5Data");
    getGBData_ = plat::GetProcAddress(library_, "GetGBData");
    saveOrder_ = plat::GetProcAddress(library_, "SaveOrder");
    // A constructor that throws gets no destructor call, so the handle is freed and cleared here
    // before raising; the three data entry points may stay null.
    if (!gbToBig5_ || !big5ToGB_) {
        plat::FreeLibrary(library_);
        library_ = 0;
        throw plat::Exception("Get Library Procedure Address Error!");
    }
}

TTranslator::~TTranslator() {
    if (library_) plat::FreeLibrary(library_);
}

std::string TTranslator::GBToBig5(const std::string& s) const {
    if (!gbToBig5_) return s;
    const char* out = gbToBig5_(s.c_str());
    // A null result becomes an empty string.
    return out ? std::string(out) : std::string();
}

std::string TTranslator::Big5ToGB(const std::string& s) const {
    if (!big5ToGB_) return s;
    const char* out = big5ToGB_(s.c_str());
    return out ? std::string(out) : std::string();
}
