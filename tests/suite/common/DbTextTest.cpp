// Array arguments as the services take them apart.
#include <gtest/gtest.h>

#include <climits>

#include "suite/common/DbText.h"

namespace {

TEST(ArrayElements, TakesEveryElementInIndexOrderWhateverTheBounds) {
    const struct {
        const char* name;
        int low;
        int high;
    } cases[] = {
        {"zero-based", 0, 2},
        {"one-based", 1, 3},
        {"ending at the largest integer", INT_MAX - 2, INT_MAX},
        {"one element at the largest integer", INT_MAX, INT_MAX},
        {"empty", 5, 4},
    };
    for (const auto& c : cases) {
        plat::Variant array = plat::VarArrayCreate({c.low, c.high});
        std::vector<std::string> expected;
        for (int k = 0; k < c.high - c.low + 1; ++k) {
            expected.push_back("v" + std::to_string(k));
            array[c.low + k] = plat::Variant(expected.back());
        }
        std::vector<std::string> got;
        for (const plat::Variant& e : suite::ArrayElements(array, "The test array"))
            got.push_back(plat::VarToStr(e));
        EXPECT_EQ(got, expected) << c.name;
    }
}

}  // namespace
