// The browser build's key codes are SDL's: a key name means the same key in the page as on
// the desktop (replays, the key table), and a browser key event gives the code SDL gives.
#include "engine/platform/System.h"
#include "engine/platform/web/Keys.h"

#include <gtest/gtest.h>

#include <string>

TEST(WebKeys, NamesGiveSdlsCodes) {
    for (const char* name :
         {"0",      "1",    "4",      "M",      "m",         "Z",    "T",     "]",
          "[",      "?",    "Escape", "Return", "Backspace", "Tab",  "Space", "Delete",
          "Insert", "Home", "End",    "PageUp", "PageDown",  "Left", "Right", "Up",
          "Down",   "F1",   "F10",    "F12",    "escape",    "left"})
        EXPECT_EQ(eng::web::KeyFromSdlName(name), eng::KeyFromName(name)) << name;
    EXPECT_EQ(eng::web::KeyFromSdlName(""), 0);
    EXPECT_EQ(eng::web::KeyFromSdlName("NoSuchKey"), 0);
}

TEST(WebKeys, BrowserEventsGiveTheCodesOfTheirKeys) {
    struct Case {
        const char *key, *code, *sdlName;
    };
    const Case cases[] = {
        {"t", "KeyT", "T"},
        {"T", "KeyT", "T"}, // Shift+T is still the T key
        {"1", "Digit1", "1"},
        {"!", "Digit1", "1"},
        {"Escape", "Escape", "Escape"},
        {"ArrowLeft", "ArrowLeft", "Left"},
        {"F1", "F1", "F1"},
        {"]", "BracketRight", "]"},
        {"?", "Slash", "?"},
        {" ", "Space", "Space"},
        {"Enter", "Enter", "Return"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::web::KeyFromDom(c.key, c.code), eng::KeyFromName(c.sdlName))
            << c.key << " " << c.code;
    EXPECT_EQ(eng::web::KeyFromDom("Dead", "Quote"), 0); // a key the game has no code for
}
