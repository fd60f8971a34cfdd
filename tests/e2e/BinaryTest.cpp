// The real binary, started as a user or CI would (no shell), on SDL's offscreen driver.
#include "BinaryFixture.h"

#include <cstring>

using namespace e2e;

// Both texts are expected on stdout, not stderr. Searching backwards from position 0 matches only
// at the start, so the version output has to begin with the program's name.
TEST_F(Binary, HelpAndVersionExitZero) {
    Result h = Run({"--help"});
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("usage: glamface"), std::string::npos);
    EXPECT_NE(h.out.find("--replay FILE"), std::string::npos);
    Result v = Run({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.rfind("glamface ", 0), 0u);
}

// Status 2 stands for a command line that is refused, while failures in the run itself give 1 in
// the tests below. The cases cover an unknown option, a missing value, a value that is no number,
// a size without a height, a stray word and a picture name that does not end in .png. Stdout has
// to stay empty, so a caller reading it never takes the usage for a result.
TEST_F(Binary, BadOptionsPrintTheUsageAndExitTwo) {
    for (auto args : std::vector<std::vector<std::string>>{{"--bogus"},
                                                           {"--frames"},
                                                           {"--frames", "zero"},
                                                           {"--size", "12"},
                                                           {"extra"},
                                                           {"--screenshot", "a.jpg"}}) {
        Result r = Run(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_NE(r.err.find("usage: glamface"), std::string::npos) << args[0];
        EXPECT_TRUE(r.out.empty());
    }
}

// Start puts the variables given here ahead of the inherited ones and drops an inherited one of
// the same name, so the driver is offscreen whatever the caller's environment says. The frame
// count is looked for in the log file, as info lines do not reach the terminal by default.
TEST_F(Binary, RunsSomeFramesOffscreenAndExits) {
    Result r = Run({"--frames", "3"}, {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(LogFile().find("[info] 3 frames"), std::string::npos) << LogFile();
}

TEST_F(Binary, MissingVideoOrGlIsAClearErrorNotACrash) {
    struct Case {
        std::vector<std::string> env;
        const char* text;
    };
    for (const auto& c :
         std::vector<Case>{{{"SDL_VIDEODRIVER=no_such_driver"}, "glamface: cannot start video"},
                           // Mesa then offers no 3.3 core context.
                           {{"SDL_VIDEODRIVER=offscreen", "MESA_GL_VERSION_OVERRIDE=3.1"},
                            "glamface: OpenGL 3.3 core is not available"}}) {
        Result r = Run({"--frames", "2"}, c.env);
        // Wait reports -1 for a run ended by a signal, so asking for exactly 1 also rules out a
        // crash.
        EXPECT_EQ(r.status, 1) << c.env[0] << "\n" << r.err;
        EXPECT_NE(r.err.find(c.text), std::string::npos) << r.err;
    }
}

TEST_F(Binary, AReplayWithABadLineStopsNamingTheLine) {
    const fs::path script = Write("bad.txt", "# fine so far\nframe 2\ndown 10 10\nwiggle 3 4\n");
    const fs::path shot = dir / "shot.png";
    Result r = Run({"--replay", script.string(), "--screenshot", shot.string()},
                   {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_NE(r.status, 0);
    EXPECT_GT(r.status, 0); // an orderly exit, not a crash
    EXPECT_NE(r.err.find(script.string() + ":4: unknown event 'wiggle'"), std::string::npos)
        << r.err;
    // The run stops at the bad line, so no picture may be left that could pass for a finished
    // replay.
    EXPECT_FALSE(fs::exists(shot));
    Result missing = Run({"--replay", (dir / "nope.txt").string()}, {"SDL_VIDEODRIVER=offscreen"});
    // A file that does not exist gives status 1, unlike the unsuitable files further down, which
    // give 2.
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read replay file"), std::string::npos);
}

TEST_F(Binary, AReplayWritesTheFinalFrameAtTheViewSize) {
    const fs::path script =
        Write("r.txt", "frame 5\ndown 270 480 # a stroke\nmove 300 500\nup 300 500\nframe 8\n");
    // The w and h are the expected picture, not the window. The view keeps the shape of 540 x 960,
    // so a window of 300 x 400 is filled in height and the width follows as 400 * 540 / 960 = 225;
    // the bars at the sides are not part of the picture.
    struct Case {
        std::vector<std::string> size;
        int w, h;
    };
    for (const auto& c : std::vector<Case>{{{}, 540, 960},
                                           {{"--size", "300x400"}, 225, 400}, // letterboxed
                                           {{"--size", "360x640"}, 360, 640}}) {
        const fs::path shot = dir / "shot.png";
        std::vector<std::string> args = {"--replay", script.string(), "--screenshot",
                                         shot.string()};
        args.insert(args.end(), c.size.begin(), c.size.end());
        Result r = Run(args, {"SDL_VIDEODRIVER=offscreen"});
        ASSERT_EQ(r.status, 0) << r.err;
        // The script's last frame line sets the length of the run, so no --frames is needed.
        EXPECT_NE(LogFile().find("[info] 8 frames"), std::string::npos) << LogFile();
        auto png = Png(shot);
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(png->width(), c.w);
        EXPECT_EQ(png->height(), c.h);
        // Without this the next size could pass by reading the picture of the one before.
        fs::remove(shot);
    }
}

TEST_F(Binary, TheDemoSceneDrawsTheSameFrameEveryRun) {
    const fs::path script = Write("r.txt", "frame 30\n");
    std::string first;
    for (int run = 0; run < 2; ++run) {
        // Each run has its own file name, so the second comparison cannot read the first run's
        // picture by mistake.
        const fs::path shot = dir / ("demo" + std::to_string(run) + ".png");
        Result r = Run({"--demo", "--replay", script.string(), "--screenshot", shot.string()},
                       {"SDL_VIDEODRIVER=offscreen"});
        ASSERT_EQ(r.status, 0) << r.err;
        auto png = Png(shot);
        ASSERT_NE(png, nullptr);
        // The ball in the middle is lit skin, not the background gradient.
        const eng::Color32 c = png->GetPixel32(270, 420);
        // The channels are promoted to int before the sum, so the margin of 40 cannot wrap around
        // at 255.
        EXPECT_GT(c.r, c.b + 40);
        if (run == 0)
            first = Slurp(shot);
        else
            EXPECT_TRUE(Slurp(shot) == first) << "a fixed clock must give the same picture";
    }
}

// The game scene has no element of that name: the run stops at the line that asks for it.
TEST_F(Binary, InterfaceEventsOnAMissingElementStopTheRun) {
    const fs::path script = Write("r.txt", "frame 2\ntap Canvas/Start\n");
    Result r = Run({"--replay", script.string()}, {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(script.string() + ":2: no interface element to tap at 'Canvas/Start'"),
              std::string::npos)
        << r.err;
}

TEST_F(Binary, DumpsTheCanvasesOfTheFace) {
    const fs::path script = Write("r.txt", "frame 3\n");
    const fs::path out = dir / "canvases";
    Result r = Run({"--replay", script.string(), "--dump-canvases", out.string()},
                   {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Every canvas is written under its own name with .png added; Png fails the test if one is
    // missing or does not decode.
    for (const char* name : {"RedTex", "RedSljokiceTex", "GreenTex", "GreenSljokiceTex"}) {
        auto png = Png(out / (std::string(name) + ".png"));
        ASSERT_NE(png, nullptr) << name;
        EXPECT_EQ(png->width(), 512);
        EXPECT_EQ(png->height(), 512);
    }
    // The demo scene has no face: say so rather than write nothing quietly.
    Result demo = Run({"--demo", "--replay", script.string(), "--dump-canvases", out.string()},
                      {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(demo.status, 1);
    EXPECT_NE(demo.err.find("no make-up canvases to write"), std::string::npos) << demo.err;
}

TEST_F(Binary, AReplayThatIsNotARegularFileOrTooLargeIsRefused) {
    const fs::path folder = dir / "folder";
    fs::create_directories(folder);
    const fs::path fifo = dir / "fifo";
    // Opening a pipe for reading normally blocks until a writer comes, and Run waits without a
    // time limit. A binary that simply opened the file would hang here instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = dir / "huge.txt"; // sparse: costs no disk
    std::ofstream(huge) << "frame 2\n";
    // One byte over the limit: 16 * 1048576 + 1 = 16777217. The valid first line stays in place,
    // so the size alone must be the reason for refusing it.
    fs::resize_file(huge, (16u << 20) + 1);
    struct Case {
        fs::path file;
        const char* why;
    };
    for (const auto& c : std::vector<Case>{{folder, "not a regular file"},
                                           {fifo, "not a regular file"},
                                           {"/dev/null", "not a regular file"},
                                           {huge, "larger than 16 MiB"}}) {
        const fs::path shot = dir / "shot.png";
        Result r = Run({"--replay", c.file.string(), "--screenshot", shot.string()},
                       {"SDL_VIDEODRIVER=offscreen"});
        EXPECT_EQ(r.status, 2) << c.file << "\n" << r.err;
        EXPECT_NE(r.err.find("cannot read replay file " + c.file.string() + ": " + c.why),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(shot)) << c.file;
    }
}

TEST_F(Binary, ReplayMessagesNameTheirFileAndLineEscaped) {
    const fs::path script = Write("bad\x1b[2J.txt", "frame 2 # fine\nmove 1 2\nzap\x07 1\n");
    Result r = Run({"--replay", script.string()}, {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(r.status, 1);
    // The path goes through the same Escaped the program's headers offer, while the event is
    // spelled out by hand, which pins the form \x07 itself.
    EXPECT_NE(r.err.find(eng::Escaped(script.string()) + ":3: unknown event 'zap\\x07'"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "no raw control bytes on the terminal";
    EXPECT_EQ(r.err.find('\x07'), std::string::npos);

    // A run that ends before the script does says where it stopped reading.
    const fs::path longer = Write("long.txt", "frame 2\nframe 9\nmove 1 1\n");
    Result early =
        Run({"--replay", longer.string(), "--frames", "3"}, {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(early.status, 0) << early.err;
    EXPECT_NE(early.err.find("[warning] " + longer.string() +
                             ":3: 1 event from here on not played: the run ended at frame 3"),
              std::string::npos)
        << early.err;
}

TEST_F(Binary, ADataFolderThatCannotBeMadeStopsTheRunAtOnce) {
    std::ofstream(dir / "plain") << "a file, not a folder";
    // A folder cannot be made below a plain file, whoever runs the test; one without write
    // permission would not stop root.
    const fs::path data = dir / "plain" / "data";
    const fs::path shot = dir / "shot.png";
    // Start adds its own GLAMFACE_DATA_DIR after the entries given here, so the run gets the
    // variable twice and the test relies on the first being the one found.
    Result r = Run({"--frames", "2", "--screenshot", shot.string()},
                   {"SDL_VIDEODRIVER=offscreen", "GLAMFACE_DATA_DIR=" + data.string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot create the data folder " + data.string()), std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(shot)) << "the run stopped before its first frame";
}

// With a limit of one frame the loader's scene would be the last one drawn. The run has to go on
// until the scene it hands over to has been drawn.
TEST_F(Binary, AScreenshotOfOneFrameShowsTheGameScene) {
    const fs::path shot = dir / "shot.png";
    Result r = Run({"--frames", "1", "--screenshot", shot.string()}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto png = Png(shot);
    ASSERT_NE(png, nullptr);
    int black = 0;
    for (auto px : png->Pixels())
        black += px.r == 0 && px.g == 0 && px.b == 0;
    // For a picture of 540 x 960 this allows fewer than 51840 black pixels, so dark details of the
    // scene are accepted but an empty frame is not.
    EXPECT_LT(black, png->width() * png->height() / 10) << "the loader's empty frame was kept";
    // The game scene's pink background, not the loader's empty black.
    const eng::Color32 corner = png->GetPixel32(2, png->height() - 3);
    EXPECT_GT(corner.r, 150);
    EXPECT_GT(corner.b, 120);
}

TEST_F(Binary, TheTerminalShowsProblemsOnlyAndTheLogFileKeepsEverything) {
    // Key 1 switches to the lips, which closes the other tools ("CloseAll").
    const fs::path script = Write("r.txt", "frame 3\nkey 1\nframe 6\n");
    Result quiet = Run({"--replay", script.string()}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("[debug]"), std::string::npos) << quiet.err;
    EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
    // Read before the second run, which moves this file to .1 and starts a new one; the copy is
    // compared with that .1 in full.
    const std::string first = LogFile();
    for (const char* line :
         {"[debug] Zavrsimo parsovanje golemoga\n", "[debug] CloseAll\n", "[info] 6 frames"})
        EXPECT_NE(first.find(line), std::string::npos) << line << " in\n" << first;

    Result verbose = Run({"--replay", script.string(), "--verbose"}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("[debug] CloseAll\n"), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.err.find("[info] 6 frames"), std::string::npos) << verbose.err;
    // Comparing the whole text shows that the older log was moved unchanged, with nothing added by
    // the verbose run.
    EXPECT_EQ(LogFile("glamface.log.1"), first) << "the run before is kept";
    EXPECT_NE(LogFile().find("[debug] CloseAll\n"), std::string::npos);
}

TEST_F(Binary, TheLogFileIsNeverWrittenThroughALink) {
    // Start only names the data folder and leaves making it to the binary, so it has to be created
    // here to hold the link.
    fs::create_directories(dir / "data");
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "precious\n";
    fs::create_symlink(victim, dir / "data" / "glamface.log");
    Result r = Run({"--frames", "2"}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Slurp(victim), "precious\n");
    // The name must now belong to a real file. Together with the untouched victim this shows that
    // the link was replaced, not followed.
    EXPECT_FALSE(fs::is_symlink(dir / "data" / "glamface.log"));
    EXPECT_NE(LogFile().find("[info] 2 frames"), std::string::npos) << LogFile();
}

namespace {
// A copy of the built assets in the test's folder, for a run with one file changed.
fs::path CopyAssets(const fs::path& dir) {
    // The assets folder is taken to lie beside the folder that holds the binary: for X/bin/program
    // it is X/assets.
    const fs::path assets = fs::path(GLAMFACE_EXE).parent_path().parent_path() / "assets";
    // The given folder must exist, and it can take one copy only: without an overwrite option
    // fs::copy fails on files that are already there.
    fs::copy(assets, dir / "assets", fs::copy_options::recursive);
    return dir / "assets";
}
} // namespace

TEST_F(Binary, ACatalogueWithoutACategoryStopsTheStart) {
    const fs::path assets = CopyAssets(dir);
    const fs::path shop = assets / "XML" / "Shop.xml";
    std::string text = Slurp(shop);
    const size_t from = text.find("<category name=\"Powder\">");
    // If the catalogue ever spells this tag differently, the test stops here and does not go on
    // with an unchanged file.
    ASSERT_NE(from, std::string::npos);
    const size_t to = text.find("</category>", from);
    ASSERT_NE(to, std::string::npos);
    // The second argument is a length and has to include the closing tag's 11 characters. With
    // from = 100 and to = 250 it is 250 + 11 - 100 = 161, which removes positions 100 to 260.
    text.erase(from, to + std::strlen("</category>") - from);
    std::ofstream(shop, std::ios::binary | std::ios::trunc) << text;
    Result r = Run({"--assets", assets.string(), "--frames", "5"}, {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("glamface: Cannot read the catalogue "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Shop.xml: Shop: category \"Powder\" is missing"), std::string::npos)
        << r.err;
}

TEST_F(Binary, ACanvasTemplateOfTheWrongSizeStopsTheStart) {
    const fs::path assets = CopyAssets(dir);
    // A valid picture of the wrong size, so that the size check has to catch it and not the
    // decoder.
    const std::vector<uint8_t> png = eng::Texture(256, 256).EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the binary starts.
    std::ofstream(assets / "Textures" / "MakeupBlank.png", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    Result r = Run({"--assets", assets.string(), "--frames", "5"}, {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("glamface: The make-up canvas template \"MakeupBlank\" is 256 x 256; "
                         "it must be 512 x 512"),
              std::string::npos)
        << r.err;
}

// The last line of a start that stops says which file and why (the log's line before it
// did, the terminal's last line did not), and the assets folder in it is escaped: a raw
// ESC or newline from the folder's name reached the terminal.
TEST_F(Binary, AMissingOrBrokenAssetStopsTheStartNamingFileAndReason) {
    // The name in what also serves as the case's folder, so it has to be unique. ASSETS in text
    // stands for the escaped assets path, which is known only once the test's folder exists.
    struct Case {
        const char* what;
        const char* file;  // under the assets folder
        const char* bytes; // nullptr: removed
        const char* text;
    };
    const Case cases[] = {
        {"broken head model", "Models/Head.glb", "not a model",
         "glamface: Cannot load the model ASSETS/Models/Head.glb: "},
        {"missing canvas template", "Textures/MakeupBlank.png", nullptr,
         "glamface: There is no make-up canvas template (512 x 512): "
         "ASSETS/Textures/MakeupBlank.png: file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder per case keeps the copies apart; the head model broken in the first one is
        // whole again in the second.
        const fs::path root = dir / c.what;
        fs::create_directories(root);
        const fs::path assets = CopyAssets(root);
        // ESC and a newline are both legal in a file name here. The newline matters most: printed
        // raw it would split the message, and the last line would begin in the middle of the path.
        const fs::path odd = root / "as\x1b[2Jsets\nx";
        fs::rename(assets, odd);
        if (c.bytes)
            std::ofstream(odd / c.file, std::ios::binary | std::ios::trunc) << c.bytes;
        else
            fs::remove(odd / c.file);
        Result r = Run({"--assets", odd.string(), "--frames", "5"}, {"SDL_VIDEODRIVER=offscreen"});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
        std::string want = c.text;
        // The backslashes are doubled, so this is the printed form: ESC as \x1b and the newline as
        // \x0a, followed by the plain x that ends the name.
        const std::string escaped = (root / "as\\x1b[2Jsets\\x0ax").string();
        want.replace(want.find("ASSETS"), 6, escaped);
        // The last line of the terminal says it all.
        std::string last = r.err;
        // Trailing newlines go first, or the search for the last one would find the end of the
        // text and leave an empty line. From "a\nb\n" this makes "a\nb", and the part after the
        // newline is "b".
        while (!last.empty() && last.back() == '\n')
            last.pop_back();
        last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
        // Matched from the start of the line only, since the model's message goes on after the
        // expected text.
        EXPECT_EQ(last.rfind(want, 0), 0u) << last;
        if (c.bytes) {
            // The exact reason for the broken model is left open; the line just has to go on after
            // the colon. For the missing template the reason is already part of the expected text.
            EXPECT_GT(last.size(), want.size()) << "and the reason";
        }
    }
}
