// assetgen: writes every generated asset of Glamface into an assets folder, or renders a
// preview of the head with the CPU renderer.
//
//   assetgen OUTDIR                         write all content, then OUTDIR/.assetgen-stamp
//   assetgen --preview OUT.png [options]    render the head (nothing else is written)
//     --view idle|lips|eyesL|eyesR|cheekL|cheekR|zoom|side   camera (default idle)
//     --face N  --hair N  --brow N  --lashes N               look (hair -1: none)
//     --shape NAME=WEIGHT                                    blend shape weight 0..100
//     --size WxH                                              picture size (540x960)
//   assetgen --ui-sheet OUT.png             every interface sprite at 128 and 64 px on pink
#include "Gltf.h"
#include "Parallel.h"
#include "Scene.h"
#include "Sound.h"
#include "Textures.h"
#include "content/ContentNames.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
using namespace gen;

namespace {

// Works in one of three modes that main picks from the arguments: a full asset build, one preview
// picture or a sheet of interface sprites. The full build and the preview both start from
// buildModels, headScene and baseTextures, and reach the renderer through the pointers of
// Textures::view. The full build then queues independent jobs for RunParallel. Jobs return
// nothing, so a failed write is recorded in gFailed, atomic because several jobs may set it at
// once, and generate reads it once they are done.
std::atomic<bool> gFailed{false};

// Names are relative to root and leave out the extension. A failed write only sets gFailed, so the
// other assets are still produced and the run reports the failure at its end.
void png(const fs::path& root, std::string_view name, const Image& img) {
    fs::path p = root / (std::string(name) + ".png");
    // Several jobs may ask for the same folder at once; one that already exists is not an error
    // here.
    fs::create_directories(p.parent_path());
    if (!writePng(p.string(), img)) gFailed = true;
}

std::string str(std::string_view s) {
    return std::string(s);
}

Camera viewCamera(const std::string& view) {
    Camera c;
    c.fovDeg = content::kCameraFovDeg;
    c.nearZ = content::kCameraNear;
    c.farZ = content::kCameraFar;
    struct V {
        const char* name;
        vec3 p;
    };
    // The game's camera stops (paint modes by side) and the closest zoom.
    static const V views[] = {
        {"idle", {0.0f, 1.8597f, -9.9914f}},    {"lips", {0.019f, 1.79f, -9.66f}},
        {"eyesR", {-0.01f, 1.87f, -9.69f}},     {"eyesL", {0.03f, 1.867f, -9.69f}},
        {"cheekR", {-0.0065f, 1.82f, -9.714f}}, {"cheekL", {0.02f, 1.8f, -9.714f}},
        {"zoom", {0.019f, 1.79f, -9.54f}}};
    // The first entry is the fallback: an unknown or empty name gives the idle camera, not an
    // error.
    c.pos = views[0].p;
    for (auto& v : views)
        if (view == v.name) c.pos = v.p;
    // Every stop looks straight along +z, so the target follows from the position and has to be
    // set after the loop.
    c.target = c.pos + vec3(0, 0, 1);
    // Not a stop of the table: it looks at the head from an angle, so it replaces position, target
    // and field of view together.
    if (view == "side") {
        c.pos = vec3(-0.38f, 1.9f, -9.82f);
        c.target = vec3(0.0f, 1.83f, -9.22f);
        c.fovDeg = 26.0f;
    }
    return c;
}

struct Textures {
    std::array<Image, 3> face;
    Image brows, eye, hair, background;
    std::array<Image, 4> lashes;
    // Hands out pointers into this object, not copies, so the Textures must stay alive and in
    // place while the result is used.
    PreviewTextures view() const {
        PreviewTextures t;
        for (int i = 0; i < 3; ++i)
            t.face[i] = &face[i];
        t.brows = &brows;
        t.eye = &eye;
        t.hair = &hair;
        t.background = &background;
        for (int i = 0; i < 4; ++i)
            t.lashes[i] = &lashes[i];
        return t;
    }
};

// Each job fills its own slot of t, so no lock is needed. Both callers read the slots straight
// after this returns and so rely on RunParallel waiting for its jobs.
void baseTextures(Textures& t) {
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < 3; ++i)
        jobs.push_back([&t, i] { t.face[i] = faceTexture(i); });
    jobs.push_back([&] { t.brows = browAtlas(); });
    jobs.push_back([&] { t.eye = eyeTexture(); });
    jobs.push_back([&] { t.hair = hairTexture(); });
    jobs.push_back([&] { t.background = background(0); });
    for (int i = 0; i < 4; ++i)
        jobs.push_back([&t, i] { t.lashes[i] = lashPicture(i); });
    RunParallel(jobs);
}

int usage() {
    std::fprintf(
        stderr,
        "usage: assetgen OUTDIR\n       assetgen --preview OUT.png [--view NAME] [--face N] "
        "[--hair N] [--brow N] [--lashes N] [--shape NAME=W] [--size WxH]\n"
        "       assetgen --ui-sheet OUT.png\n");
    return 2;
}

// Takes the whole command line, so options may come in any order. All of them are checked before
// models and textures are built, so a mistake shows at once.
int preview(int argc, char** argv) {
    std::string out, view = "idle";
    Look look;
    int w = 540, h = 960;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the option's value by moving i forward, so a branch must call it exactly once.
        // With no argument left it yields an empty string, which atoi turns into 0 and which
        // --shape and --size reject.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--preview")
            out = next();
        else if (a == "--view")
            view = next();
        else if (a == "--face")
            look.face = std::clamp(std::atoi(next().c_str()), 0, 2);
        else if (a == "--hair")
            look.hair = std::clamp(std::atoi(next().c_str()), -1, int(content::kHair.size()) - 1);
        else if (a == "--brow")
            look.brow = std::clamp(std::atoi(next().c_str()), 0, content::kBrowBands - 1);
        else if (a == "--lashes")
            look.lashes = std::clamp(std::atoi(next().c_str()), 0, 3);
        else if (a == "--shape") {
            std::string s = next();
            auto eq = s.find('=');
            if (eq == std::string::npos) return usage();
            // NoseWide=45 has its = at index 8, so the name is characters 0 to 7 and the number is
            // read from index 9. Text that is no number gives 0, and a repeated name keeps its
            // last weight.
            look.weights[s.substr(0, eq)] = std::strtof(s.c_str() + eq + 1, nullptr);
        } else if (a == "--size") {
            if (std::sscanf(next().c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 4096 ||
                h > 4096)
                return usage();
        } else
            return usage();
    }
    if (out.empty()) return usage();
    Models m = buildModels();
    SceneGraph sg = headScene(m);
    Textures t;
    baseTextures(t);
    Image img = renderLook(sg, m, t.view(), look, viewCamera(view), w, h);
    if (!writePng(out, img)) return 1;
    std::printf("assetgen: preview %s (%s, %dx%d)\n", out.c_str(), view.c_str(), w, h);
    return 0;
}

// A contact sheet to judge the interface sprites by eye: one cell per sprite in list
// order, the sprite at 128 px and at 64 px on the mid-pink the desk's buttons use.
int uiSheet(const std::string& out) {
    const int cols = 8, cellW = 208, cellH = 144;
    const int n = int(content::kUiSprites.size());
    // Rounds up so that a part-filled last row gets its space: 17 sprites give (17 + 7) / 8 = 3
    // rows.
    const int rows = (n + cols - 1) / cols;
    const vec3 pink(0.91f, 0.45f, 0.64f);
    Image sheet(cols * cellW, rows * cellH, vec4(pink, 1.0f));
    for (int i = 0; i < n; ++i) {
        Image s = uiSprite(i);
        for (vec4& p : s.px) // premultiplied, so scaling does not darken the edges
            p = vec4(vec3(p) * p.a, p.a);
        // The first row of the list gets the highest y: with 3 rows, sprites 0 to 7 start at y 288
        // and sprites 16 to 23 at y 0.
        const int x0 = (i % cols) * cellW, y0 = (rows - 1 - i / cols) * cellH;
        for (int size : {128, 64}) {
            Image r = s.resized(size, size);
            // The large copy covers 8 to 135 both ways, the small one x 144 to 207 and y 40 to
            // 103. Both are centred in the cell's height and the small one ends at its right edge,
            // so new cell sizes need new offsets.
            const int ox = x0 + (size == 128 ? 8 : 144), oy = y0 + (size == 128 ? 8 : 40);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    vec4 c = r.at(x, y);
                    vec4& d = sheet.at(ox + x, oy + y);
                    // The colour is already multiplied by alpha, so it is added as it is. White at
                    // alpha 0.5 arrives as 0.5 and gives 0.5 + 0.91 * 0.5 = 0.955 over the pink's
                    // red.
                    d = vec4(vec3(c) + vec3(d) * (1.0f - c.a), 1.0f);
                }
        }
    }
    if (!writePng(out, sheet)) return 1;
    std::printf("assetgen: interface sheet %s (%d sprites)\n", out.c_str(), n);
    return 0;
}

// The jobs capture this function's locals by reference, so they only read them, and the locals
// must outlive RunParallel.
int generate(const fs::path& root) {
    fs::create_directories(root);
    // Removed before any work, so an interrupted or failed run does not keep the stamp of an
    // earlier one.
    fs::remove(root / str(content::kStampFile));
    Models m = buildModels();
    SceneGraph head = headScene(m), tools = toolScene(m);
    Textures t;
    baseTextures(t);
    PreviewTextures pv = t.view();
    std::vector<std::function<void()>> jobs;
    jobs.push_back([&] {
        fs::create_directories(root / "Models");
        if (!writeGlb((root / str(content::kHeadFile)).string(), head)) gFailed = true;
        if (!writeGlb((root / str(content::kToolsFile)).string(), tools)) gFailed = true;
    });
    for (int i = 0; i < 3; ++i)
        jobs.push_back(
            [&, i] { png(root, "Textures/" + str(content::kFaceTextures[i]), t.face[i]); });
    jobs.push_back([&] { png(root, content::kBrowAtlas, t.brows); });
    jobs.push_back([&] { png(root, content::kEyeTexture, t.eye); });
    jobs.push_back([&] { png(root, content::kHairTexture, t.hair); });
    jobs.push_back([&] { png(root, content::kCanvasBlank, Image(512, 512, vec4(0))); });
    jobs.push_back([&] { png(root, content::kBrush, brushPicture()); });
    jobs.push_back([&] { png(root, content::kMakeupMasks, makeupMasks()); });
    jobs.push_back([&] { png(root, content::kStampAtlas, stampAtlas()); });
    // Atlas and thumbnails share a job because each thumbnail is cut from the atlas made here; the
    // file name carries its cell.
    jobs.push_back([&] {
        Image atlas = patternAtlas();
        png(root, "Textures/" + str(content::kPatternAtlas), atlas);
        for (int y = 0; y < content::kPatternCells; ++y)
            for (int x = 0; x < content::kPatternCells; ++x)
                png(root,
                    str(content::kPatternThumbFolder) + "/" + str(content::kPatternAtlas) +
                        "Thumb_" + std::to_string(x) + "_" + std::to_string(y),
                    patternThumb(atlas, x, y));
    });
    for (int i = 0; i < content::kBackgrounds; ++i)
        jobs.push_back([&, i] {
            // File numbers start at 1 and indices at 0, so background(0) becomes Bg_1. It is taken
            // from the base textures, where it has already been made.
            png(root, "Textures/Bg_" + std::to_string(i + 1),
                i == 0 ? t.background : background(i));
        });
    for (size_t i = 0; i < content::kUiSprites.size(); ++i)
        jobs.push_back(
            [&, i] { png(root, "Textures/UI/" + str(content::kUiSprites[i]), uiSprite(int(i))); });
    for (size_t i = 0; i < content::kFlags.size(); ++i)
        jobs.push_back([&, i] {
            png(root, "Textures/Flags/" + str(content::kFlags[i].name),
                flag(content::kFlags[i].name));
        });
    const std::string thumbs = str(content::kThumbFolder) + "/";
    for (int i = 0; i < 4; ++i)
        jobs.push_back([&, i] {
            png(root, "Textures/Eyelashes/" + str(content::kLashes[i]), t.lashes[i]);
            // Thumbnail: the lashes in dark brown on a square.
            Image th(256, 256);
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 256; ++x) {
                    // Adding 0.5 samples at the middle of each target pixel. Only the alpha is
                    // used, and the 128 rows land on y 64 to 191, the middle of the square.
                    vec4 s = t.lashes[i].sample((x + 0.5f) / 256, (y + 0.5f) / 128);
                    th.at(x, y + 64) = vec4(0.22f, 0.13f, 0.1f, s.a);
                }
            png(root, thumbs + str(content::kLashes[i]), th);
        });
    for (size_t i = 0; i < content::kBrows.size(); ++i)
        jobs.push_back([&, i] { png(root, thumbs + str(content::kBrows[i]), browThumb(int(i))); });
    jobs.push_back([&] { png(root, thumbs + str(content::kNullThumb), nullThumb()); });
    for (size_t i = 0; i < m.piercings.size(); ++i)
        jobs.push_back([&, i] {
            // The file name comes from the mesh, so piercing names must be unique or two jobs
            // would write the same file.
            png(root, thumbs + m.piercings[i].name, renderPiercingThumb(m.piercings[i]));
        });
    for (size_t i = 0; i < content::kHair.size(); ++i)
        jobs.push_back([&, i] {
            Look look;
            look.hair = int(i);
            Camera cam;
            cam.pos = vec3(-0.12f, 1.88f, -9.86f);
            cam.target = vec3(0.0f, 1.83f, -9.2f);
            // These positions in content::kHair get a wider view. They depend on the list's order,
            // so inserting or moving entries means adjusting them.
            cam.fovDeg = i == 1 || i == 5 || i == 6 || i == 8 || i == 9 ? 34.0f : 26.0f;
            png(root, thumbs + str(content::kHair[i]),
                renderLook(head, m, pv, look, cam, 256, 256, false, false));
        });
    // The face types' portraits for their buttons: each face with the first haircut, framed
    // as the hair thumbnails are.
    for (size_t i = 0; i < content::kFaceTextures.size(); ++i)
        jobs.push_back([&, i] {
            // Type 0 gets no weights. The index serves as face type and as place in kFaceTextures,
            // so the two must keep the same order.
            Look look;
            look.face = int(i);
            // The shapes that tell the types apart in the catalogue's presets (XML/Shop.xml).
            if (i == 1)
                look.weights = {{"NoseWide", 45.f},
                                {"MouthFullnessUpperLip", 55.f},
                                {"MouthFullnessLowerLip", 60.f},
                                {"NostrillsSize", 35.f}};
            if (i == 2)
                look.weights = {
                    {"AsianEyes", 70.f}, {"CheeksRoundness", 30.f}, {"NoseNarrow", 15.f}};
            Camera cam;
            cam.pos = vec3(-0.12f, 1.88f, -9.86f);
            cam.target = vec3(0.0f, 1.83f, -9.2f);
            cam.fovDeg = 26.0f;
            png(root, thumbs + str(content::kPortraitPrefix) + str(content::kFaceTextures[i]),
                renderLook(head, m, pv, look, cam, 256, 256, false, false));
        });
    for (size_t i = 0; i < content::kSounds.size(); ++i)
        jobs.push_back([&, i] {
            fs::path p = root / "Sounds" / (str(content::kSounds[i]) + ".wav");
            fs::create_directories(p.parent_path());
            // The rate is given twice and must match: samples made for one rate but labelled with
            // another would play at the wrong speed and pitch.
            if (!writeWav(p.string(), soundEffect(int(i), 44100), 44100)) gFailed = true;
        });
    RunParallel(jobs);
    if (gFailed) {
        std::fprintf(stderr, "assetgen: some files could not be written into %s\n",
                     root.string().c_str());
        return 1;
    }
    // Written last and only when gFailed is unset, so no stamp appears beside a set of files known
    // to be incomplete.
    std::ofstream(root / str(content::kStampFile)) << "Glamface assetgen\n";
    std::printf("assetgen: wrote content into %s\n", root.string().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    // The preview option is looked for in every position, the sheet option below only in the
    // first.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--preview") == 0) return preview(argc, argv);
    if (std::strcmp(argv[1], "--ui-sheet") == 0) return argc == 3 ? uiSheet(argv[2]) : usage();
    // The dash test keeps a mistyped option from being taken as the output folder.
    if (argc != 2 || argv[1][0] == '-') return usage();
    return generate(argv[1]);
}
