// What the fuzz targets share: the machine of the fuzz process, for the parsers that read their
// input from files of the machine, and a reader that takes a fuzz input apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Machine.h"

namespace fuzzsupport {

// A temporary machine (the tests' TempMachine), installed as the current machine on first use and
// removed when the process ends.
plat::Machine& FuzzMachine();
// Writes a file at a Windows path of the fuzz machine (parents created).
void WriteMachineFile(std::string_view windowsPath, std::string_view bytes);
// Writes the machine's system.reg (a text without a "REGEDIT4" line gets one).
void WriteRegistry(std::string_view regText);

// A fuzz input read from the front: single bytes that choose among cases, then texts.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}
    // The next byte (0 when the input is used up).
    std::uint8_t Byte();
    // One of count choices, taken from the next byte.
    std::size_t Choose(std::size_t count) { return Byte() % count; }
    // The text up to the next separator (or the end), the separator removed.
    std::string_view Part(char separator = '\n');
    std::string_view Rest() const { return rest_; }

  private:
    std::string_view rest_;
};

}  // namespace fuzzsupport
