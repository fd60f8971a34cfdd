/*
 * Hands argument lists straight to ParseOptions and checks the parsed fields, the defaults and the
 * exact refusals. A good list gives a result whose fields can be read; a bad one gives none and
 * leaves its message in the string passed by pointer. The lists carry no program name, so their
 * first element is already an option.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

using namespace glam;

TEST(Options, ReadsEveryOption) {
    std::string error;
    // Values come both as a separate word and after an equals sign, so either form breaking shows
    // here. One word can fill two fields: 300x400 gives width 300 and height 400.
    auto o =
        ParseOptions({"--data-dir", "/tmp/d", "--assets=/a", "--frames", "12", "--size", "300x400",
                      "--replay", "r.txt", "--screenshot", "s.png", "--dump-canvases", "out",
                      "--dump-ui=ui.json", "--demo", "--verbose", "--timings", "--draw-all-frames"},
                     &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->assetsDir, "/a");
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->width, 300);
    EXPECT_EQ(o->height, 400);
    EXPECT_EQ(o->replay, "r.txt");
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->dumpCanvases, "out");
    EXPECT_EQ(o->dumpUi, "ui.json");
    EXPECT_TRUE(o->demo);
    EXPECT_TRUE(o->verbose);
    EXPECT_TRUE(o->timings);
    EXPECT_TRUE(o->drawAllFrames);
    EXPECT_FALSE(o->help);
    // The picture's name may carry the extension in capitals.
    EXPECT_TRUE(ParseOptions({"--screenshot", "Shot.PNG"}, &error)) << error;
}

TEST(Options, DefaultsToAPortraitWindowThatRunsUntilClosed) {
    auto o = ParseOptions({}, nullptr);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 540);
    EXPECT_EQ(o->height, 960);
    // Zero can come only from the default: --frames itself starts at 1 and refuses 0.
    EXPECT_EQ(o->frames, 0);
    EXPECT_FALSE(o->drawAllFrames);
}

TEST(Options, RefusesUnknownOptionsAndBadValues) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Messages are compared whole, so new wording or limits in the parser must be copied here. In
    // 0x960 the height is fine and the width alone, below 16, spoils the value.
    for (const auto& c : std::vector<Case>{
             {{"--bogus"}, "unknown option '--bogus'"},
             {{"-x"}, "unknown option '-x'"},
             {{"stray"}, "unexpected argument 'stray'"},
             {{"--frames"}, "--frames needs a value"},
             {{"--frames", "0"}, "--frames needs a whole number from 1 to 100000000, not '0'"},
             {{"--frames", "3x"}, "--frames needs a whole number from 1 to 100000000, not '3x'"},
             {{"--frames", "-2"}, "--frames needs a whole number from 1 to 100000000, not '-2'"},
             {{"--size", "540"}, "--size needs WxH with each from 16 to 16384, not '540'"},
             {{"--size", "0x960"}, "--size needs WxH with each from 16 to 16384, not '0x960'"},
             {{"--size", "540x960x2"},
              "--size needs WxH with each from 16 to 16384, not '540x960x2'"},
             {{"--data-dir="}, "--data-dir needs a value"},
             {{"--dump-ui"}, "--dump-ui needs a value"},
             {{"--help=yes"}, "--help takes no value"},
             {{"--verbose=1"}, "--verbose takes no value"},
             {{"--draw-all-frames=1"}, "--draw-all-frames takes no value"},
             {{"--screenshot", "a.jpg"},
              "--screenshot writes PNG pictures: the name must end in .png, not 'a.jpg'"},
             {{"--screenshot", "png"},
              "--screenshot writes PNG pictures: the name must end in .png, not 'png'"},
             {{"--screenshot", "x\x1b.bmp"},
              "--screenshot writes PNG pictures: the name must end in .png, not 'x\\x1b.bmp'"},
         }) {
        // A fresh string per case keeps an earlier message from passing for this one.
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, &error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
}
