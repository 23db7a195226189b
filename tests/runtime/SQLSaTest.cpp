// The stored form of database passwords.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "RuntimeTestUtil.h"
#include "runtime/CorvaneINI.h"
#include "support/TempMachine.h"

namespace {

// Every single byte, passwords of random bytes and lengths, Chinese text and the empty password.
std::vector<std::string> GeneratedPasswords() {
    // Fixed cases: empty, plain text, code page 936 and 950 bytes, and a 300-byte run.
    std::vector<std::string> passwords{"",
                                       "sa",
                                       "P@ssw0rd!",
                                       runtimetest::Bytes(936, "密码口令"),
                                       runtimetest::Bytes(950, "密碼"),
                                       std::string(300, 'x')};
    // All 256 one-byte passwords, the zero byte included.
    for (int byte = 0; byte < 256; ++byte)
        passwords.emplace_back(1, static_cast<char>(byte));
    // A fixed seed keeps the 500 random passwords the same on every run; lengths run from 0 to 40.
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 500; ++i) {
        std::string password(static_cast<size_t>(length(random)), '\0');
        for (char& c : password)
            c = static_cast<char>(byte(random));
        passwords.push_back(password);
    }
    return passwords;
}

// A stored form is an even number of upper-case hexadecimal digits.
bool IsStoredForm(const std::string& stored) {
    return stored.size() % 2 == 0 && stored.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

TEST(SQLSa, EveryPasswordSurvivesTheStoredForm) {
    for (const std::string& password : GeneratedPasswords()) {
        // A password equal to kSQLSaEmptyMark is left out of the round trip.
        if (password == kSQLSaEmptyMark) continue;
        const std::string stored = EncodeSQLSa(password);
        EXPECT_TRUE(IsStoredForm(stored)) << stored;
        // Even the empty password is stored as non-empty text; any other password takes exactly
        // two digits per byte.
        EXPECT_FALSE(stored.empty());
        if (!password.empty()) {
            EXPECT_EQ(stored.size(), password.size() * 2);
        }
        EXPECT_EQ(DecodeSQLSa(stored), password) << stored;
    }
}

TEST(SQLSa, TheScramblingDependsOnThePosition) {
    // Sixteen equal bytes must give sixteen different digit pairs.
    const std::string stored = EncodeSQLSa(std::string(16, 'a'));
    std::set<std::string> pairs;
    for (size_t i = 0; i < stored.size(); i += 2)
        pairs.insert(stored.substr(i, 2));
    EXPECT_EQ(pairs.size(), 16u);
}

TEST(SQLSa, ReadingIsLenient) {
    const std::string stored = EncodeSQLSa("Secret");
    std::string lower = stored;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(DecodeSQLSa(lower), "Secret");
    // Lower-case digits are read, and a trailing odd digit is dropped.
    EXPECT_EQ(DecodeSQLSa(stored + "7"), "Secret");  // a trailing single digit is ignored
    EXPECT_EQ(DecodeSQLSa(""), "");
    EXPECT_EQ(DecodeSQLSa("A"), "");
}

TEST(SQLSa, ACorruptStoredFormGivesTheErrorMarkAndIsLogged) {
    testsupport::TempMachine machine;
    machine.WriteRegistry(runtimetest::CorvaneKey({{"ClientPath", "C:\\KRV\\Client\\"}}));
    machine.Machine().SetClock(runtimetest::Moment(2024, 5, 15));
    // The literal is split after \x81 because a hex escape would otherwise take in the digits 42
    // that follow it.
    const char* corrupt[] = {"G0",
                             "0G",
                             "4142 4",
                             "--",
                             "41-2",
                             "4\x81"
                             "42"};
    for (const char* stored : corrupt)
        EXPECT_EQ(DecodeSQLSa(stored), kSQLSaErrorMark) << stored;

    // Each corrupt decode is expected to add one line to the alert log named for the clock's day,
    // with the encoded function name between " on " and a space.
    int blocks = 0;
    for (const std::string& line :
         runtimetest::FileLines("C:\\KRV\\Client\\Log\\Alert_BriskoGenerator_20240515.log")) {
        if (line.find(" on " + EncodeSQLSa("DecodeSQLSa") + " ") != std::string::npos) ++blocks;
    }
    EXPECT_EQ(blocks, static_cast<int>(std::size(corrupt)));
}

}  // namespace
