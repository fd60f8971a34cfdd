// The replay's words for the services: "type" (a keyboard's text) and "native" (a message
// of the phone's native side).
#include "app/Replay.h"

#include <gtest/gtest.h>

namespace {

using glam::ReplayEvent;

TEST(ReplayWords, TypeAndNativeKeepTheRestOfTheLine) {
    glam::ReplayError error;
    auto s = glam::ParseReplay("frame 2\ntype Hello, my look é!\n"
                               "native InterstitialStatus Ready#7\n"
                               "native TurnOffUserInteraction\n"
                               "native ValueFromServer  a b # comment\n",
                               &error);
    ASSERT_TRUE(s) << error.text();
    ASSERT_EQ(s->events.size(), 4u);
    EXPECT_EQ(s->events[0].kind, ReplayEvent::Kind::Type);
    EXPECT_EQ(s->events[0].path, "Hello, my look é!");
    EXPECT_EQ(s->events[0].frame, 2);
    EXPECT_EQ(s->events[1].kind, ReplayEvent::Kind::Native);
    EXPECT_EQ(s->events[1].path, "InterstitialStatus");
    EXPECT_EQ(s->events[1].arg, "Ready#7"); // a "#" inside a word is no comment
    EXPECT_EQ(s->events[2].path, "TurnOffUserInteraction");
    EXPECT_EQ(s->events[2].arg, "");
    EXPECT_EQ(s->events[3].arg, "a b");

    for (const char* bad : {"type\n", "native\n"}) {
        EXPECT_FALSE(glam::ParseReplay(bad, &error)) << bad;
        EXPECT_EQ(error.line, 1);
    }
}

} // namespace
