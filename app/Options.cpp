/*
 * Turns the argument list into an Options value or one line of error text, and holds the help
 * text. ParseOptions walks the arguments once, left to right, and two lambdas inside it share its
 * index and current value, while the small helpers check numbers, sizes and the picture's name.
 * The first bad argument ends the parse and drops the half-filled Options, so the caller gets a
 * complete result or nothing. Paths are checked for form only; no file is opened here.
 */
#include "app/Options.h"

#include "engine/core/Escape.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace glam {
namespace {

// Succeeds only if all of s is a decimal number in lo..hi, both ends included; out is left alone
// otherwise. from_chars skips no white space and takes no plus sign, so " 5" and "+5" fail, as do
// an empty string and a number too big for long long.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end test catches trailing characters: "12ab" reads as 12 but stops at the 'a'.
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// "800x600" splits at index 3 into "800" and "600". A second x stays in the right half, so
// "800x600x2" fails in ParseInt on "600x2". w and h are written only once both halves have passed.
bool ParseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!ParseInt(s.substr(0, x), 16, 16384, a) || !ParseInt(s.substr(x + 1), 16, 16384, b))
        return false;
    w = int(a);
    h = int(b);
    return true;
}

// Screenshots are written as PNG; another extension would name the bytes wrongly.
bool EndsInPng(const std::string& s) {
    // Without this test the subtraction below would wrap round for a short name and substr would
    // throw.
    if (s.size() < 4) return false;
    std::string ext = s.substr(s.size() - 4);
    // Only the copy is lowered, so "OUT.PNG" passes and keeps its spelling. The unsigned char
    // matters because tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png";
}

} // namespace

std::string Usage() {
    // The --size range is repeated from ParseSize and from the error text in ParseOptions; change
    // the three together.
    return "usage: glamface [options]\n"
           "  --data-dir DIR        saves and preferences here (also GLAMFACE_DATA_DIR)\n"
           "  --assets DIR          the assets folder (also GLAMFACE_ASSETS; default: the\n"
           "                        build tree's assets folder beside app/)\n"
           "  --size WxH            window size, 16..16384 each (default: fitted to the screen)\n"
           "  --frames N            run N frames, then exit\n"
           "  --replay FILE         play input from FILE at a fixed 60 Hz clock, hidden\n"
           "  --screenshot OUT.png  write the last frame as a PNG at exit\n"
           "  --draw-all-frames     a replay draws every frame (by default only those\n"
           "                        whose pixels are read, such as the screenshot's)\n"
           "  --dump-canvases DIR   write the four make-up canvases as PNGs at exit\n"
           "  --dump-ui FILE        write the interface tree as JSON at exit\n"
           "  --demo                show the renderer's demo scene instead of the game\n"
           "  --verbose             every diagnostic line on the terminal, not only\n"
           "                        warnings and errors (all of them go to glamface.log\n"
           "                        in the data folder)\n"
           "  --timings             at exit, print the start-up stages and the CPU time\n"
           "                        of a frame (median, 99th percentile)\n"
           "  --help                this text\n"
           "  --version             the version\n";
}

// A repeated option overwrites the earlier value. --help and --version only set their fields and
// do not end the parse, so a bad argument after them still gives nullopt.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    std::string dummy;
    if (!error) error = &dummy;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        if (name.starts_with("--")) {
            // The first '=' splits, so "--data-dir=a=b" has the value "a=b".
            if (auto eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
                inlineValue = true;
            }
        }
        auto flag = [&](bool& f) {
            if (inlineValue) {
                *error = eng::Escaped(name) + " takes no value";
                return false;
            }
            f = true;
            return true;
        };
        // Takes the text after '=' or else the next argument, whatever it looks like: "--replay
        // --demo" names a file "--demo". Moving i on keeps the loop from reading that value as an
        // option.
        auto take = [&](std::string& out) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    *error = eng::Escaped(name) + " needs a value";
                    return false;
                }
                value = args[++i];
            }
            // An empty string in Options means "not given", so "--replay=" must fail here rather
            // than pass as absent.
            if (value.empty()) {
                *error = eng::Escaped(name) + " needs a value";
                return false;
            }
            out = value;
            return true;
        };
        std::string v;
        if (name == "--help" || name == "-h") {
            if (!flag(o.help)) return std::nullopt;
        } else if (name == "--version") {
            if (!flag(o.version)) return std::nullopt;
        } else if (name == "--demo") {
            if (!flag(o.demo)) return std::nullopt;
        } else if (name == "--verbose") {
            if (!flag(o.verbose)) return std::nullopt;
        } else if (name == "--timings") {
            if (!flag(o.timings)) return std::nullopt;
        } else if (name == "--draw-all-frames") {
            if (!flag(o.drawAllFrames)) return std::nullopt;
        } else if (name == "--data-dir") {
            if (!take(o.dataDir)) return std::nullopt;
        } else if (name == "--assets") {
            if (!take(o.assetsDir)) return std::nullopt;
        } else if (name == "--replay") {
            if (!take(o.replay)) return std::nullopt;
        } else if (name == "--screenshot") {
            if (!take(o.screenshot)) return std::nullopt;
            if (!EndsInPng(o.screenshot)) {
                *error = "--screenshot writes PNG pictures: the name must end in .png, not '" +
                         eng::Escaped(o.screenshot) + "'";
                return std::nullopt;
            }
        } else if (name == "--dump-canvases") {
            if (!take(o.dumpCanvases)) return std::nullopt;
        } else if (name == "--dump-ui") {
            if (!take(o.dumpUi)) return std::nullopt;
        } else if (name == "--frames") {
            if (!take(v)) return std::nullopt;
            // The lower bound is 1 because 0 in Options::frames stands for no limit.
            if (!ParseInt(v, 1, 100'000'000, o.frames)) {
                *error = "--frames needs a whole number from 1 to 100000000, not '" +
                         eng::Escaped(v) + "'";
                return std::nullopt;
            }
        } else if (name == "--size") {
            if (!take(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                *error =
                    "--size needs WxH with each from 16 to 16384, not '" + eng::Escaped(v) + "'";
                return std::nullopt;
            }
            // A size equal to the defaults can't be told from none by its numbers, hence the
            // separate field.
            o.sizeGiven = true;
        } else if (name.starts_with("-")) {
            *error = "unknown option '" + eng::Escaped(name) + "'";
            return std::nullopt;
        } else {
            *error = "unexpected argument '" + eng::Escaped(name) + "'";
            return std::nullopt;
        }
    }
    return o;
}

} // namespace glam
