// The program code page and the conversion of UTF-8 program texts into it.
#include "platform/ProgramText.h"

#include <atomic>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"

namespace plat {
namespace {

// The process's program code page and how often it has changed (starts at 1, so that a slot whose
// generation is 0 has never been converted).
struct ProgramCodePageSetting {
    std::atomic<unsigned> codePage{936};
    std::atomic<unsigned> generation{1};
};

ProgramCodePageSetting& Setting() {
    static ProgramCodePageSetting setting;
    return setting;
}

}  // namespace

unsigned ProgramCodePage() {
    return Setting().codePage.load(std::memory_order_acquire);
}

void SetProgramCodePage(unsigned codePage) {
    if (codePage == CP_ACP || !IsValidCodePage(codePage)) {
        throw EConvertError("Invalid program code page " + std::to_string(codePage));
    }
    auto& s = Setting();
    if (s.codePage.exchange(codePage, std::memory_order_acq_rel) != codePage) {
        s.generation.fetch_add(1, std::memory_order_acq_rel);
    }
}

unsigned ProgramCodePageGeneration() {
    return Setting().generation.load(std::memory_order_acquire);
}

std::string ProgramText(std::string_view utf8) {
    return Utf8ToCodePage(ProgramCodePage(), utf8);
}

const std::string& ProgramTextSlot::Get() {
    // The generation is read before the code page: a change in between makes the next call convert
    // again rather than keep a text of the old page.
    const unsigned generation = ProgramCodePageGeneration();
    if (generation != generation_) {
        text_ = ProgramText(utf8_);
        generation_ = generation;
    }
    return text_;
}

}  // namespace plat
