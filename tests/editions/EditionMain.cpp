// The test program's entry: --edition=current|classic|traditional names the plug-in library that
// every test opens.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <optional>

#include "EditionFixture.h"

namespace editionstest {
namespace {

// Empty until main accepts a valid --edition option; TestedEdition throws while it stays empty.
std::optional<Edition> testedEdition;

// Compares the name against EditionName of each of the three editions and returns the first match,
// or nullopt when none matches.
std::optional<Edition> EditionNamed(std::string_view name) {
    for (Edition edition : {Edition::Current, Edition::Classic, Edition::Traditional})
        if (EditionName(edition) == name) return edition;
    return std::nullopt;
}

}  // namespace

Edition TestedEdition() {
    if (!testedEdition) throw std::logic_error("no edition given (--edition=current|classic|traditional)");
    return *testedEdition;
}

}  // namespace editionstest

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    constexpr std::string_view kOption = "--edition=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with(kOption)) {
            std::cerr << "edition_tests: unknown argument " << arg << "\n";
            return 2;
        }
        // A repeated option overwrites the earlier one, so the last --edition given wins.
        editionstest::testedEdition = editionstest::EditionNamed(arg.substr(kOption.size()));
        if (!editionstest::testedEdition) {
            std::cerr << "edition_tests: unknown edition " << arg << "\n";
            return 2;
        }
    }
    // Listing tests opens no library, so --gtest_list_tests runs without an edition.
    if (!editionstest::testedEdition && !GTEST_FLAG_GET(list_tests)) {
        std::cerr << "edition_tests: --edition=current|classic|traditional is required\n";
        return 2;
    }
    return RUN_ALL_TESTS();
}
