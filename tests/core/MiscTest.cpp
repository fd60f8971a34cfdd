/*
 * Checks small engine services one by one: opening addresses, random numbers, frame time, input
 * edges and text escaping. Application, Time and Input keep their state behind static calls, so
 * their tests undo what they set before they end. The random test seeds the generator itself and
 * the escaping test needs no setup.
 */
#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(Application, OpensOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    // Records what gets through instead of opening it. It refers to a local vector, so it has to
    // be unset before the test returns.
    Application::SetURLOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme is matched without regard to case. The address with spaces has an accepted scheme
    // and is still refused, so the scheme alone doesn't decide.
    for (auto [url, ok] : std::vector<Case>{{"https://example.org/p", true},
                                            {"HTTP://x.y", true},
                                            {"mailto:a@b.c", true},
                                            {"file:///etc/passwd", false},
                                            {"javascript:alert(1)", false},
                                            {"https://x.y/ && rm -rf ~", false},
                                            {"", false}}) {
        EXPECT_EQ(Application::OpenURL(url), ok) << url;
    }
    EXPECT_EQ(opened.size(), 3u);
    Application::SetURLOpener(nullptr);
}

TEST(Random, SeedRepeatsAndRangesHold) {
    Random::Seed(42);
    float a = Random::value();
    int b = Random::Range(0, 10);
    // Seeding again restarts the sequence, so the same calls in the same order must give exactly
    // equal values, floats included.
    Random::Seed(42);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 10), b);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(-2.f, 3.f);
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 3.f);
        // The integer range leaves out its upper end, unlike the float one: Range(3, 5) gives 3 or
        // 4.
        int n = Random::Range(3, 5);
        EXPECT_TRUE(n == 3 || n == 4);
    }
}

TEST(Time, FixedStepAdvances) {
    Time::SetFixedStep(0.5);
    Time::Reset();
    // The first Advance after Reset makes frame 1 but adds no time, so three calls at a step of
    // 0.5 give 1.0 and not 1.5. The 99s are ignored while a fixed step is set.
    Time::Advance(0);
    EXPECT_EQ(Time::frameCount(), 1);
    Time::Advance(99);
    Time::Advance(99);
    EXPECT_DOUBLE_EQ(Time::time(), 1.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    Time::SetFixedStep(0);
}

TEST(Input, EdgesLastOneFrame) {
    Input::Reset();
    Input::BeginFrame();
    Input::SetPointer({10, 20});
    Input::PressButton(0);
    Input::PressKey(Key::Escape);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(27));
    // A new frame drops the "down" edge but keeps the button held. The release further down shows
    // at once, within the same frame.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::ReleaseButton(0);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 20));
    Input::Reset();
}

TEST(Escaped, ControlBytesAndBrokenUtf8ComeOutAsHexTextStaysReadable) {
    struct Case {
        std::string in, out;
    };
    // Some literals are split because a hex escape swallows every hex digit after it, so "\x9b31m"
    // would not be the byte 9b followed by text. The NUL case passes its length, as a plain C
    // string would end at the NUL.
    for (const auto& [in, out] :
         std::vector<Case>{{"Hair01", "Hair01"},
                           {"a\x1b[2Jb", "a\\x1b[2Jb"},            // clear-screen sequence
                           {std::string("n\0l", 3), "n\\x00l"},    // NUL
                           {"tab\there\x7f", "tab\\x09here\\x7f"}, // tab, DEL
                           {"\xc2\x9b"
                            "31m",
                            "\\xc2\\x9b31m"}, // C1 CSI
                           {"\x9b"
                            "31m",
                            "\\x9b31m"},                             // bare 8-bit CSI
                           {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},      // overlong
                           {"\xd0\x9a\xd0\xb0", "\xd0\x9a\xd0\xb0"}, // Cyrillic stays
                           {"\xd8\xb9\xd8\xb1\xd8\xa8", "\xd8\xb9\xd8\xb1\xd8\xa8"}, // Arabic stays
                           {"\xf0\x9f\x92\x84", "\xf0\x9f\x92\x84"}, // lipstick emoji stays
                           {"cut\xd0", "cut\\xd0"}}) {               // sequence cut short
        EXPECT_EQ(Escaped(in), out) << out;
    }
}
