// The interface through the real binary: drawn over the 3D view, reached by replay taps
// (real pointer presses) and clicks, written out by --dump-ui.
#include "BinaryFixture.h"

#include <nlohmann/json.hpp>

using namespace e2e;
using nlohmann::json;

namespace {

// The path must match in full, from the root down. The pointer leads into dump, so it is valid
// only while dump lives unchanged; null means no such entry.
const json* Entry(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// Every entry carries the fields tools rely on, with their types.
void ExpectWellFormed(const json& dump) {
    // A failed ASSERT here leaves this helper only. The calling test goes on, with the failure
    // already recorded.
    ASSERT_TRUE(dump.is_object());
    EXPECT_TRUE(dump["view"]["width"].is_number_integer());
    EXPECT_TRUE(dump["view"]["height"].is_number_integer());
    ASSERT_TRUE(dump["objects"].is_array());
    for (const auto& o : dump["objects"]) {
        ASSERT_TRUE(o.is_object()) << o;
        // contains comes first and cuts the test short: on a const json, operator[] with a missing
        // key is undefined behaviour.
        ASSERT_TRUE(o.contains("path") && o["path"].is_string()) << o;
        ASSERT_TRUE(o.contains("name") && o["name"].is_string()) << o;
        const std::string path = o["path"], name = o["name"];
        // A root has path and name alike, as in "Canvas"; an element below it ends in its name, as
        // "Canvas/Spin" ends in "/Spin".
        EXPECT_TRUE(path == name || path.ends_with("/" + name)) << o;
        EXPECT_TRUE(o.contains("activeInHierarchy") && o["activeInHierarchy"].is_boolean()) << o;
        EXPECT_TRUE(o.contains("raycastTarget") && o["raycastTarget"].is_boolean()) << o;
        ASSERT_TRUE(o.contains("rect")) << o;
        // The key must be present, but null is allowed as its value; a rectangle that is given
        // must have all four numbers.
        if (!o["rect"].is_null()) {
            for (const char* k : {"x", "y", "w", "h"}) {
                EXPECT_TRUE(o["rect"].contains(k) && o["rect"][k].is_number()) << o;
            }
        }
        if (o.contains("text")) {
            EXPECT_TRUE(o["text"].is_string()) << o;
        }
        // Holds one way only: what takes pointer hits must be active, while an active element such
        // as a label need not take hits.
        if (o["raycastTarget"] == true) {
            EXPECT_EQ(o["activeInHierarchy"], true) << o;
        }
    }
}

} // namespace

// Adds a replay-and-dump step to Binary; the folder, the process and the clean-up still come from
// there.
class Interface : public Binary {
  protected:
    // Runs the scene (the demo when demo is set) through a replay, dumping the interface.
    json RunAndDump(const std::string& replay, bool demo, Result* result = nullptr) {
        const fs::path script = Write("r.txt", replay);
        const fs::path out = dir / "ui.json";
        std::vector<std::string> args = {"--replay", script.string(), "--dump-ui", out.string()};
        if (demo) args.insert(args.begin(), "--demo");
        Result r = Run(args, {"SDL_VIDEODRIVER=offscreen"});
        // Handed over before the status check, so a caller can look at a failed run too.
        if (result) *result = r;
        EXPECT_EQ(r.status, 0) << r.err;
        // After a failed run there may be no file to parse. The failure is recorded and the caller
        // gets a null json.
        if (r.status != 0) return json();
        const std::string text = Slurp(out);
        try {
            return json::parse(text);
        } catch (const std::exception& e) {
            // Turns the parser's exception into a test failure that shows the text that would not
            // parse.
            ADD_FAILURE() << "not JSON: " << e.what() << "\n" << text;
            return json();
        }
    }
};

TEST_F(Interface, TheGameScenesTreeIsWellFormedJson) {
    const json dump = RunAndDump("frame 4\n", false);
    ExpectWellFormed(dump);
    // No --size is passed, so these are the default window's dimensions.
    EXPECT_EQ(dump["view"]["width"], 540);
    EXPECT_EQ(dump["view"]["height"], 960);
}

TEST_F(Interface, TheDemoTreeNamesItsElementsWithRectanglesAndTexts) {
    const json dump = RunAndDump("frame 4\n", true);
    ExpectWellFormed(dump);
    ASSERT_NE(Entry(dump, "Canvas/Spin"), nullptr) << dump;
    // The expected x comes from centring: (540 - 260) / 2 = 140.
    const json& spin = *Entry(dump, "Canvas/Spin");
    EXPECT_EQ(spin["raycastTarget"], true);
    // 520 x 150 units, 60 above the bottom, centred, at half scale.
    EXPECT_EQ(spin["rect"], (json{{"x", 140}, {"y", 30}, {"w", 260}, {"h", 75}}));
    EXPECT_EQ(Entry(dump, "Canvas/Spin/Label")->at("text"), "Stani");
    // The label lets the pointer through, so that a press on the text reaches the button beneath
    // it.
    EXPECT_EQ(Entry(dump, "Canvas/Spin/Label")->at("raycastTarget"), false);
    EXPECT_EQ(Entry(dump, "Canvas/Title")->at("text"), "Glam Лице");
    // Inactive elements are listed too, marked as inactive, so their absence from the screen can
    // be told from absence from the tree.
    EXPECT_EQ(Entry(dump, "Canvas/Paused")->at("activeInHierarchy"), false);
}

// Each press of the button toggles between "Stani" with Paused hidden and "Kreni" with Paused
// shown, so the final label tells whether the number of presses was odd or even. The frame lines
// between events give a tap time for its release, which follows one frame after the press.
TEST_F(Interface, ATapPressesTheElementAndAClickRaisesIt) {
    // The tap in frame 1 comes before the canvas's first layout.
    const json tapped = RunAndDump("tap Spin\nframe 4\n", true);
    EXPECT_EQ(Entry(tapped, "Canvas/Spin/Label")->at("text"), "Kreni");
    EXPECT_EQ(Entry(tapped, "Canvas/Paused")->at("activeInHierarchy"), true);
    // A click on the label reaches the button above it; a tap by path undoes it again.
    const json both = RunAndDump("frame 2\ntap Canvas/Spin\nframe 5\nclick Canvas/Spin/Label\n"
                                 "frame 8\ntap Spin\nframe 10\nclick Spin\nframe 12\n",
                                 true);
    // Tap, click, tap, click: an even count ends where it began. No press at all would look the
    // same, so the odd run below is needed to tell the two apart.
    EXPECT_EQ(Entry(both, "Canvas/Spin/Label")->at("text"), "Stani") << "four presses";
    EXPECT_EQ(Entry(both, "Canvas/Paused")->at("activeInHierarchy"), false);
    // Here the last click has no later frame line, so it must take effect in the script's final
    // frame.
    const json three =
        RunAndDump("frame 2\ntap Canvas/Spin\nframe 5\ntap Spin\nframe 8\nclick Spin\n", true);
    EXPECT_EQ(Entry(three, "Canvas/Spin/Label")->at("text"), "Kreni") << "three presses";
}

TEST_F(Interface, AnInactiveMissingOrDeafElementStopsTheRunAtItsLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The paths are a mix of full ones and bare names. An element can be unusable because it or
    // its parent is inactive, because it does not exist, or because nothing on it or above it
    // answers a click.
    for (const Case& c : std::vector<Case>{
             {"tap Paused", ":3: no interface element to tap at 'Paused'"}, // inactive
             {"click Canvas/Paused/Text", ":3: no interface element to click at"},
             {"tap Canvas/Nothing", ":3: no interface element to tap at 'Canvas/Nothing'"},
             {"click Title", ":3: no interface element to click at 'Title'"}, // takes no click
         }) {
        const fs::path script = Write("r.txt", std::string("frame 2\n# \n") + c.line + "\n");
        Result r = Run({"--demo", "--replay", script.string()}, {"SDL_VIDEODRIVER=offscreen"});
        EXPECT_EQ(r.status, 1) << c.line;
        EXPECT_NE(r.err.find(script.string() + c.error), std::string::npos) << r.err;
    }
}

TEST_F(Interface, TheInterfaceIsDrawnOverTheScene) {
    const fs::path script = Write("r.txt", "frame 4\n");
    const fs::path shot = dir / "shot.png";
    // The same picture must hold both the interface and the scene behind it.
    Result r = Run({"--demo", "--replay", script.string(), "--screenshot", shot.string()},
                   {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto png = Png(shot);
    ASSERT_NE(png, nullptr);
    // The button's deep pink, left of its label (view pixels 140..400 x 30..105).
    const eng::Color32 b = png->GetPixel32(160, 40);
    // The casts matter for the message: an 8-bit channel sent to a stream would print as a
    // character.
    EXPECT_GT(int(b.r), int(b.g) + 100) << int(b.r) << " " << int(b.g);
    // The title's dark letters over the light top of the background.
    int ink = 0;
    for (int y = 860; y < 940; ++y)
        for (int x = 20; x < 520; ++x) {
            const eng::Color32 c = png->GetPixel32(x, y);
            // Adds 1 for each dark pixel. The searched area is 500 x 80 = 40000 pixels, so the
            // limit of 500 asks for a little over one percent of it.
            ink += c.r < 130 && c.g < 70 && c.b < 130;
        }
    EXPECT_GT(ink, 500) << "the title's letters";
}

TEST_F(Interface, AnUnwritableDumpIsAnError) {
    const fs::path script = Write("r.txt", "frame 2\n");
    // Neither parent folder exists, so opening the file fails for every user, whatever the
    // permissions.
    const std::string out = (dir / "missing" / "folder" / "ui.json").string();
    Result r = Run({"--demo", "--replay", script.string(), "--dump-ui", out},
                   {"SDL_VIDEODRIVER=offscreen"});
    // The run itself went well, but a result that was asked for and not written must still fail
    // it.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write the interface tree"), std::string::npos) << r.err;
}
