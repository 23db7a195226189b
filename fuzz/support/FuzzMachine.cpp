/*
 * Backs the fuzz helpers with one temporary machine made on first use. FuzzInput consumes its
 * input from the front, so what Byte or Part takes is gone for later calls.
 */
#include "fuzz/support/FuzzMachine.h"

#include "support/TempMachine.h"

namespace fuzzsupport {
namespace {

// The tests' temporary machine, made once for the fuzz process and removed when it ends.
testsupport::TempMachine& Machine() {
    static testsupport::TempMachine machine;
    return machine;
}

}  // namespace

plat::Machine& FuzzMachine() {
    return Machine().Machine();
}

void WriteMachineFile(std::string_view windowsPath, std::string_view bytes) {
    Machine().WriteFile(windowsPath, bytes);
}

void WriteRegistry(std::string_view regText) {
    Machine().WriteRegistry(regText);
}

std::uint8_t FuzzInput::Byte() {
    // An input that is used up gives 0, so Choose then picks the first case.
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
}

std::string_view FuzzInput::Part(char separator) {
    const std::size_t at = rest_.find(separator);
    const std::string_view part = rest_.substr(0, at);
    // With no separator, all the rest is the part and nothing remains; "ab\ncd" gives "ab" and
    // leaves "cd".
    rest_ = at == std::string_view::npos ? std::string_view() : rest_.substr(at + 1);
    return part;
}

}  // namespace fuzzsupport
