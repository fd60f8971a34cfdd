/*
 * Follows a replay script from its text to the engine's input. ParseReplay turns the lines into
 * events, each with its frame and line number, or reports the first bad line; ReplayPlayer then
 * plays them as Feed is called with frame 1, 2, 3 and so on. Pointer and key events go to
 * eng::Input, while taps and clicks go through an InterfaceAction hook. That input state is
 * global, so the tests that read it reset it before and after. ReadReplayFile is tested apart, on
 * real paths.
 */
#include "app/Replay.h"
#include "engine/core/Input.h"
#include "tests/UniqueTemp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace glam;
using eng::Input::GetKey;
using eng::Input::GetKeyDown;
using eng::Input::GetKeyUp;

TEST(ReplayScript, ReadsEventsIntoTheirFrames) {
    ReplayError err;
    auto s = ParseReplay("# a stroke\n"
                         "down 10 20\n"
                         "\n"
                         "frame 3\n"
                         "  move 15.5 20  \n"
                         "key Ctrl+Z\n"
                         "frame 3\n"
                         "up 20 -4\n"
                         "frame 9\n"
                         "tap Canvas/Menu/Save Button\n"
                         "click Canvas/Ok",
                         &err);
    ASSERT_TRUE(s) << err.text();
    // The frame lines are not events themselves; they only set the frame of those that follow.
    ASSERT_EQ(s->events.size(), 6u);
    EXPECT_EQ(s->lastFrame, 9);
    using K = ReplayEvent::Kind;
    const auto& e = s->events;
    EXPECT_EQ(e[0].kind, K::Down);
    EXPECT_EQ(e[0].frame, 1);
    EXPECT_EQ(e[0].position, glm::vec2(10, 20));
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].kind, K::Move);
    EXPECT_EQ(e[1].frame, 3);
    EXPECT_EQ(e[1].position, glm::vec2(15.5f, 20));
    EXPECT_EQ(e[2].kind, K::Key);
    // A letter's code is the small letter even when the script writes Z, so Shift is not implied.
    EXPECT_EQ(e[2].key, 'z');
    EXPECT_TRUE(e[2].ctrl);
    EXPECT_FALSE(e[2].shift);
    EXPECT_EQ(e[3].position, glm::vec2(20, -4));
    EXPECT_EQ(e[4].kind, K::Tap);
    EXPECT_EQ(e[4].path, "Canvas/Menu/Save Button");
    EXPECT_EQ(e[4].frame, 9);
    EXPECT_EQ(e[5].kind, K::Click);
    EXPECT_EQ(e[5].line, 11);
}

TEST(ReplayScript, ACommentMayFollowAnEventOnItsLine) {
    ReplayError err;
    // A # starts a comment at the beginning of a line or after a space or tab. With another
    // character right before it, as in Slot#2, it is part of the path.
    auto s = ParseReplay("down 10 20 # the lips\n"
                         "frame 3\t# later\n"
                         "key M #mirror\n"
                         "tap Canvas/Slot#2 # a '#' inside a path stays\n"
                         "    # only a comment\n",
                         &err);
    ASSERT_TRUE(s) << err.text();
    ASSERT_EQ(s->events.size(), 3u);
    EXPECT_EQ(s->events[0].position, glm::vec2(10, 20));
    EXPECT_EQ(s->lastFrame, 3);
    EXPECT_EQ(s->events[1].key, 'm');
    EXPECT_EQ(s->events[2].path, "Canvas/Slot#2");
    // A comment cannot hide a missing value.
    EXPECT_FALSE(ParseReplay("down 10 # 20", &err));
    EXPECT_EQ(err.text(), "replay:1: down needs X and Y");
}

TEST(ReplayScript, MessagesNameTheFileAndEscapeWhatTheyQuote) {
    ReplayError err;
    // The third argument replaces the default name "replay" in messages. Its newline is printed as
    // \x0a, so the message stays on one line.
    EXPECT_FALSE(ParseReplay("frame 2\nkey \x1b[2J", &err, "my\nreplay.txt"));
    EXPECT_EQ(err.text(), "my\\x0areplay.txt:2: unknown key '\\x1b[2J'");
    auto s = ParseReplay("tap A\x07", &err, "r.txt");
    ASSERT_TRUE(s);
    // A hook that returns false means nothing was found; the player turns that into an error
    // carrying the event's line.
    InterfaceAction none = [](const std::string&, bool, std::string*) { return false; };
    ReplayPlayer p(*s, &none);
    p.Feed(1);
    EXPECT_EQ(p.error().text(), "r.txt:1: no interface element to tap at 'A\\x07'");
}

// A bad word is quoted whole up to 80 characters (a 16 MiB line was echoed whole), then
// "…"; the cut never splits a character.
TEST(ReplayScript, ABadWordIsQuotedUpTo80Characters) {
    struct Case {
        std::string word, quoted;
    };
    const std::string x80(80, 'x'), e80 = [] {
        std::string s;
        for (int i = 0; i < 80; ++i)
            s += "\xc3\xa9"; // é
        return s;
    }();
    // The limit counts characters, not bytes: 80 of the two-byte é, 160 bytes, pass whole. An
    // escaped character counts once, so 79 x and the escape byte make 80 although the latter
    // prints as four, and the [2J after it is cut.
    const Case cases[] = {
        {x80, x80},
        {x80 + "y", x80 + "\u2026"},
        {std::string(size_t(1) << 20, 'z'), std::string(80, 'z') + "\u2026"},
        {e80 + "\xc3\xa9", e80 + "\u2026"},
        {std::string(79, 'x') + "\x1b[2J", std::string(79, 'x') + "\\x1b\u2026"},
    };
    for (const Case& c : cases) {
        ReplayError err;
        EXPECT_FALSE(ParseReplay("frame 2\n" + c.word + " 1\n", &err, "r.txt"));
        // On failure the word's length is printed, as one of the words is a mebibyte long.
        EXPECT_EQ(err.text(), "r.txt:2: unknown event '" + c.quoted + "'") << c.word.size();
    }
}

// Editors that write a UTF-8 byte-order mark put it before the first event; anywhere else
// it is a stray character as before.
TEST(ReplayScript, AByteOrderMarkAtTheStartIsSkipped) {
    ReplayError err;
    // The literal is split after the mark because a hex escape swallows all hex digits that
    // follow, and the f of "frame" is one.
    auto s = ParseReplay("\xEF\xBB\xBF"
                         "frame 3\nkey M\n",
                         &err, "r.txt");
    ASSERT_TRUE(s) << err.text();
    EXPECT_EQ(s->lastFrame, 3);
    EXPECT_EQ(s->events.size(), 1u);
    EXPECT_FALSE(ParseReplay("frame 3\n\xEF\xBB\xBF"
                             "key M\n",
                             &err, "r.txt"));
    // Here the mark becomes part of the word, and it is quoted as it stands, not escaped like a
    // control character.
    EXPECT_EQ(err.text(), "r.txt:2: unknown event '\xEF\xBB\xBFkey'");
}

TEST(ReplayFile, ReadsARegularFileUpToItsLimit) {
    const std::filesystem::path path = UniqueTempDir("glamface_replay") / "replay.txt";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // it is read.
    std::ofstream(path, std::ios::binary) << "frame 12\n"; // 9 bytes
    struct Case {
        size_t limit;
        bool ok;
        int status;
    };
    // The limit is inclusive: 9 bytes pass a limit of 9 and fail one of 8.
    for (auto c : std::vector<Case>{{9, true, 0}, {100, true, 0}, {8, false, 2}}) {
        std::string error;
        int status = 0;
        auto text = ReadReplayFile(path.string(), &error, &status, c.limit);
        EXPECT_EQ(text.has_value(), c.ok) << c.limit;
        if (text) {
            EXPECT_EQ(*text, "frame 12\n");
        }
        if (!c.ok) {
            EXPECT_EQ(status, c.status);
            // The 8 is written out, so another refused limit would need its own text.
            EXPECT_EQ(error, "cannot read replay file " + path.string() + ": larger than 8 bytes");
        }
    }
    std::filesystem::remove_all(path.parent_path());
}

TEST(ReplayFile, RefusesDevicesAndMissingFiles) {
    struct Case {
        const char* path;
        int status;
        const char* error;
    };
    // Status 2 marks a path that exists but is refused, as with the oversized file above; 1 marks
    // one that cannot be found.
    for (auto c : std::vector<Case>{
             {"/dev/zero", 2, "cannot read replay file /dev/zero: not a regular file"},
             {"/no/such/replay", 1, "cannot read replay file /no/such/replay: No such file"}}) {
        std::string error;
        int status = 0;
        EXPECT_FALSE(ReadReplayFile(c.path, &error, &status)) << c.path;
        EXPECT_EQ(status, c.status) << c.path;
        // Searching backwards from position 0 matches a prefix only, which leaves the end of the
        // system's message free.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(ReplayScript, KeyNamesAreSdlNames) {
    struct Case {
        const char* name;
        int key;
        bool ctrl, shift;
    };
    // Modifier names ignore case and have more than one spelling. Left has no character, so SDL
    // gives it its scancode 0x50 with bit 30 set. A lone + is the key itself, not a separator
    // between empty names.
    for (auto c : std::vector<Case>{{"1", '1', false, false},
                                    {"M", 'm', false, false},
                                    {"Escape", 27, false, false},
                                    {"Ctrl+Z", 'z', true, false},
                                    {"control+shift+Z", 'z', true, true},
                                    {"Left", 0x40000050, false, false},
                                    {"+", '+', false, false}}) {
        ReplayError err;
        auto s = ParseReplay(std::string("key ") + c.name, &err);
        ASSERT_TRUE(s) << c.name << ": " << err.text();
        EXPECT_EQ(s->events[0].key, c.key) << c.name;
        EXPECT_EQ(s->events[0].ctrl, c.ctrl) << c.name;
        EXPECT_EQ(s->events[0].shift, c.shift) << c.name;
    }
}

TEST(ReplayScript, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The word nan is refused although common number parsers accept it. Going back from frame 5 to
    // 3 fails, while repeating a frame does not.
    for (auto c : std::vector<Case>{
             {"frame 2\njump 1 2", "replay:2: unknown event 'jump'"},
             {"down 1", "replay:1: down needs X and Y"},
             {"# ok\nmove 1 2 3", "replay:2: move needs X and Y"},
             {"up x 2", "replay:1: bad coordinates 'x 2'"},
             {"down nan 2", "replay:1: bad coordinates 'nan 2'"},
             {"frame 5\n\nframe 3", "replay:3: frame 3 is before frame 5, frames never go back"},
             {"frame 0", "replay:1: bad frame number '0'"},
             {"frame 2.5", "replay:1: bad frame number '2.5'"},
             {"frame", "replay:1: frame needs one number"},
             {"key", "replay:1: key needs one key name"},
             {"key NoSuchKey", "replay:1: unknown key 'NoSuchKey'"},
             {"key Hyper+Q", "replay:1: unknown modifier 'Hyper'"},
             {"tap   ", "replay:1: tap needs an object path"},
         }) {
        ReplayError err;
        EXPECT_FALSE(ParseReplay(c.text, &err)) << c.text;
        EXPECT_EQ(err.text(), c.error);
    }
}

TEST(ReplayPlayer, FeedsThePointerAndKeysFrameByFrame) {
    eng::Input::Reset();
    auto s = ParseReplay("down 5 6\nframe 2\nmove 7 8\nkey Ctrl+Z\nframe 4\nup 9 9", nullptr);
    ASSERT_TRUE(s);
    ReplayPlayer p(*s, nullptr);
    p.Feed(1);
    EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
    EXPECT_EQ(eng::Input::mousePosition(), glm::vec2(5, 6));
    // Nothing but Feed runs between the checks, so Feed itself must end the previous frame's
    // presses before it plays its own events.
    p.Feed(2);
    EXPECT_FALSE(eng::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(eng::Input::GetMouseButton(0));
    EXPECT_EQ(eng::Input::mousePosition(), glm::vec2(7, 8));
    EXPECT_TRUE(GetKeyDown('z'));
    EXPECT_TRUE(eng::Input::ctrl());
    EXPECT_TRUE(eng::Input::KeyDownModifiers('z').ctrl) << "the key's press carries its Ctrl";
    p.Feed(3); // the key goes up a frame later, the pointer stays held
    EXPECT_TRUE(GetKeyUp('z'));
    EXPECT_FALSE(GetKey('z'));
    EXPECT_FALSE(eng::Input::ctrl());
    EXPECT_TRUE(eng::Input::GetMouseButton(0));
    EXPECT_EQ(p.eventsLeft(), 1);
    EXPECT_EQ(p.Unplayed(3).text(),
              "replay:6: 1 event from here on not played: the run ended at frame 3");
    p.Feed(4);
    EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
    EXPECT_EQ(eng::Input::mousePosition(), glm::vec2(9, 9));
    EXPECT_EQ(p.eventsLeft(), 0);
    EXPECT_FALSE(p.failed());
    eng::Input::Reset();
}

TEST(ReplayPlayer, InterfaceEventsGoThroughTheHookAndFailWithoutIt) {
    auto s = ParseReplay("tap A/B\nframe 2\nclick A/C\nframe 3\ntap Missing", nullptr);
    ASSERT_TRUE(s);
    InterfaceAction hook; // installed only after the player exists, as the game does
    {
        ReplayPlayer none(*s, &hook);
        none.Feed(1);
        EXPECT_TRUE(none.failed());
        EXPECT_EQ(none.error().text(), "replay:1: tap needs the interface, which this build lacks");
    }
    std::vector<std::pair<std::string, bool>> seen;
    // The player gets the hook's address while the hook is still empty and must look at it when an
    // event plays, or the function assigned below would not be called.
    ReplayPlayer p(*s, &hook);
    hook = [&](const std::string& path, bool tap, std::string*) {
        seen.emplace_back(path, tap);
        return path != "Missing";
    };
    for (int f = 1; f <= 3; ++f)
        p.Feed(f);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                        {"A/B", true}, {"A/C", false}, {"Missing", true}}));
    EXPECT_TRUE(p.failed());
    EXPECT_EQ(p.error().text(), "replay:5: no interface element to tap at 'Missing'");
}

TEST(ReplayPlayer, ATapsPressIsReleasedInTheNextFrame) {
    eng::Input::Reset();
    auto s = ParseReplay("tap A\nclick B\nframe 3\ntap A\nup 5 5\n", nullptr);
    ASSERT_TRUE(s);
    // Stands in for the interface: a tap moves the pointer and presses but does not release, which
    // leaves the release to the player's next Feed. A click touches no input.
    InterfaceAction hook = [](const std::string&, bool tap, std::string*) {
        if (tap) {
            eng::Input::SetPointer({40, 60});
            eng::Input::PressButton(0);
        }
        return true;
    };
    ReplayPlayer p(*s, &hook);
    p.Feed(1);
    EXPECT_TRUE(eng::Input::GetMouseButtonDown(0)) << "the hook pressed";
    p.Feed(2);
    EXPECT_TRUE(eng::Input::GetMouseButtonUp(0)) << "a click in the same frame does not keep it";
    EXPECT_EQ(eng::Input::mousePosition(), glm::vec2(40, 60)) << "released where it was pressed";
    p.Feed(3); // pressed and released by the script in one frame
    EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
    // The script's own up in frame 3 has settled the tap, so a release still owed by the player
    // would show up here.
    p.Feed(4);
    EXPECT_FALSE(eng::Input::GetMouseButtonUp(0)) << "released once only";
    EXPECT_FALSE(eng::Input::GetMouseButton(0));
    EXPECT_FALSE(p.failed());
    eng::Input::Reset();
}
