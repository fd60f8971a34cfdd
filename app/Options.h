// Options: the command line of glamface.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace glam {

struct Options {
    std::string dataDir;           // --data-dir; empty: the default data folder
    std::string assetsDir;         // --assets; empty: $GLAMFACE_ASSETS, else <exe>/../assets
    long long frames = 0;          // --frames; 0: until the window closes (or the replay ends)
    int width = 540, height = 960; // --size, window units
    bool sizeGiven = false;        // --size was given: no fitting to the display
    std::string replay;            // --replay FILE
    std::string screenshot;        // --screenshot OUT.png
    std::string dumpCanvases;      // --dump-canvases DIR
    std::string dumpUi;            // --dump-ui FILE: the interface tree as JSON
    bool demo = false;             // --demo: the renderer's demo scene instead of the game
    bool verbose = false;          // --verbose: every log level on the terminal
    bool timings = false;          // --timings: start-up stages and frame CPU at exit
    bool drawAllFrames = false;    // --draw-all-frames: a replay draws every frame
    bool help = false, version = false;
};

// args excludes the program name. nullopt and *error (one line) on an unknown option, a
// missing or bad value, or a stray argument.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string Usage();

} // namespace glam
