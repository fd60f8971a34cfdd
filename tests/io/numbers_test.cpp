/*
 * Pins the conversions between text and numbers in both directions. Tables fix which texts the
 * parsers accept and the exact text the formatters give, a random sweep feeds formatted floats
 * back to the parser, and the last test repeats some conversions under a comma-decimal locale. A
 * refused text comes back as an empty optional, so it can't be confused with a parsed zero. The
 * locale test changes process-wide state and restores it before it ends.
 */
#include "engine/io/Numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <random>

using namespace eng;

// The text must be one decimal integer from end to end, with at most one sign and optional
// whitespace around it. 2147483648 is one past the largest int and is refused, not wrapped or
// clamped.
TEST(Numbers, ParseIntTable) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {" 12\t", 12},
        {"\n-3\r\n", -3},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"", {}},
        {"  ", {}},
        {"1.0", {}},
        {"1e3", {}},
        {"12x", {}},
        {"x12", {}},
        {"1 2", {}},
        {"+-1", {}},
        {"--1", {}},
        {"+", {}},
        {"0x10", {}},
        {"1,000", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Num::ParseInt(c.text), c.value) << '"' << c.text << '"';
}

// Out of range is treated differently at the two ends: 1e39 overflows and is refused, while 1e-50
// underflows and gives zero with its sign kept. A comma is refused both as decimal mark and as
// group separator.
TEST(Numbers, ParseFloatTable) {
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"0.5", 0.5f},
        {"1", 1.f},
        {"-1.25", -1.25f},
        {"+2", 2.f},
        {".5", 0.5f},
        {"5.", 5.f},
        {"1E-05", 1e-5f},
        {"1e+20", 1e20f},
        {"2.5e3", 2500.f},
        {" 0.1 ", 0.1f},
        {"\t-0.75\n", -0.75f},
        {"0.123456789", 0.123456789f},
        {"3.4028235E+38", 3.4028235e38f},
        {"1e-50", 0.f},
        {"1e-44", 1e-44f},
        {"-1e-50", -0.f},
        {"1e39", {}},
        {"-1e39", {}},
        {"0,5", {}},
        {"1,000.5", {}},
        {"", {}},
        {" ", {}},
        {".", {}},
        {"e5", {}},
        {"1e", {}},
        {"1e+", {}},
        {"--1", {}},
        {"+-1", {}},
        {"inf", {}},
        {"nan", {}},
        {"0x1p3", {}},
        {"1.5f", {}},
        {"1 .5", {}},
        {"１", {}},
    };
    for (const Case& c : cases) {
        auto v = Num::ParseFloat(c.text);
        // Must stop the test on a mismatch: the lines below read both optionals, and c.value may
        // be empty.
        ASSERT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (v) {
            EXPECT_EQ(*v, *c.value) << '"' << c.text << '"';
            // -0 and 0 compare equal, so the sign needs its own check; -1e-50 has to give -0.
            EXPECT_EQ(std::signbit(*v), std::signbit(*c.value)) << '"' << c.text << '"';
        }
    }
    // NaN differs from itself, so the table's equality check can't cover it.
    EXPECT_TRUE(std::isnan(*Num::ParseFloat("NaN")));
    EXPECT_EQ(*Num::ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(*Num::ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
}

// The text has as few digits as still identify the float: 1/3 needs eight, 0.1 needs one. Plain
// notation holds at 0.0001 and 123456790, while 1e-5 and 1e9 take an exponent with a sign and at
// least two digits.
TEST(Numbers, FormatFloatIsShortestAndCSharpShaped) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.f, "0"},
        {-0.f, "-0"},
        {1.f, "1"},
        {-60.f, "-60"},
        {0.5f, "0.5"},
        {0.1f, "0.1"},
        {1.f / 3, "0.33333334"},
        {0.2f + 0.1f, "0.3"}, // 0.3f in float arithmetic
        {100.f / 255, "0.39215687"},
        {123.456f, "123.456"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {123456790.f, "123456790"},
        {1e9f, "1E+09"},
        {16777216.f, "16777216"},
        {3.4028235e38f, "3.4028235E+38"},
        {1e-45f, "1E-45"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::nanf(""), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Num::FormatFloat(c.value), c.text) << c.text;
}

// The eighth digit is rounded away and trailing zeros are dropped: 0.12345678 gives 0.1234568. The
// exponent comes sooner than in FormatFloat, since 12345678 has more integer digits than the seven
// kept.
TEST(Numbers, FormatFloat7KeepsSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.f, "0"},
        {1.f, "1"},
        {0.1f, "0.1"},
        {0.12345678f, "0.1234568"},
        {1.f / 3, "0.3333333"},
        {-0.5f, "-0.5"},
        {9.9999999f, "10"},
        {123.456f, "123.456"},
        {1234567.f, "1234567"},
        {12345678.f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {0.000012345678f, "1.234568E-05"},
        {100.f, "100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Num::FormatFloat7(c.value), c.text) << c.text;
}

TEST(Numbers, EveryFloatReadsBackFromItsText) {
    std::mt19937 rng(20240601);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        // Random bits, not random values, spread the samples over all exponents, tiny subnormals
        // included.
        float f = std::bit_cast<float>(uint32_t(rng()));
        if (!std::isfinite(f)) continue;
        auto back = Num::ParseFloat(Num::FormatFloat(f));
        ASSERT_TRUE(back) << Num::FormatFloat(f);
        ASSERT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(f))
            << Num::FormatFloat(f);
        // Seven digits are not exact: within half a unit of the seventh digit, plus the
        // float rounding of reading it back (normal floats only; subnormals have fewer bits).
        if (std::fabs(f) >= std::numeric_limits<float>::min()) {
            float f7 = *Num::ParseFloat(Num::FormatFloat7(f));
            // Half a unit of the seventh digit weighs most at 1.000000, where it is 5e-7 of the
            // value; rounding to float adds at most 2^-24, just under 6e-8.
            ASSERT_LE(std::fabs(double(f7) - f) / std::fabs(double(f)), 5e-7 + 6e-8) << f;
        }
        ++checked;
    }
    EXPECT_GT(checked, 190000);
}

// The same texts whatever locale the process runs under, e.g. a comma-decimal one.
TEST(Numbers, LocaleDoesNotChangeNumberTexts) {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};
    const char* chosen = nullptr;
    for (const char* n : names)
        if (std::setlocale(LC_ALL, n)) {
            chosen = n;
            break;
        }
    if (!chosen) GTEST_SKIP() << "no German locale on this machine (install locales-all)";
    std::locale::global(std::locale(chosen));
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5"); // the locale is really in force

    EXPECT_EQ(Num::FormatFloat(0.5f), "0.5");
    EXPECT_EQ(Num::FormatFloat(1234.5f), "1234.5");
    EXPECT_EQ(Num::FormatFloat7(0.12345678f), "0.1234568");
    EXPECT_EQ(Num::FormatFloat(1e-5f), "1E-05");
    EXPECT_EQ(Num::ParseFloat("0.25"), 0.25f);
    EXPECT_EQ(Num::ParseFloat("0,25"), std::nullopt);
    EXPECT_EQ(Num::ParseInt("1.000"), std::nullopt);
    EXPECT_EQ(Num::ParseInt("-1000"), -1000);

    // Reached even when an EXPECT above fails, so later tests in this process run in the C locale
    // again.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}
