// Program text. Source and form-definition files are UTF-8; the program's texts are bytes in the
// program code page (936 for the current and classic editions, 950 for the Traditional one), which
// the plug-in's start-up fixes for the process. A literal is converted once and cached:
//
//     using namespace plat::literals;
//     caption = "确定"_pt;              // const std::string& in the program code page
//
// ProgramText() converts a run-time UTF-8 text the same way (form definitions, tables).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

unsigned ProgramCodePage();
void SetProgramCodePage(unsigned codePage);
// Increases whenever the program code page changes; cached literals compare it.
unsigned ProgramCodePageGeneration();

std::string ProgramText(std::string_view utf8);

// One cached conversion of a literal.
class ProgramTextSlot {
  public:
    explicit ProgramTextSlot(std::string_view utf8) : utf8_(utf8) {}
    const std::string& Get();

  private:
    std::string_view utf8_;
    std::string text_;
    unsigned generation_ = 0;  // 0: not converted yet
};

template <std::size_t N>
struct Utf8Literal {
    char data[N];
    constexpr Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            data[i] = s[i];
    }
    constexpr std::string_view View() const { return std::string_view(data, N - 1); }
};

namespace literals {
template <Utf8Literal L>
const std::string& operator""_pt() {
    static constexpr Utf8Literal kText = L;
    thread_local ProgramTextSlot slot(kText.View());
    return slot.Get();
}
}  // namespace literals

}  // namespace plat
