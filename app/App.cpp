#include "app/App.h"

#include "app/Memory.h"
#include "app/Timings.h"
#include "app/UiDump.h"

#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/Screen.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Audio.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/GLRenderer.h"
#include "engine/platform/SoftwareInterface.h"
#include "engine/platform/System.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "src/character/HeadShaders.h"
#include "src/core/SoundManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace glam {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The scene's multisampling: 4 on the desktop; the browser build sets what a phone's
// memory holds (cmake/Web.cmake).
#if defined(GLAM_WEB_SAMPLES)
constexpr int kSamples = GLAM_WEB_SAMPLES;
#else
constexpr int kSamples = 4;
#endif

// A screenshot is of a frame that drew the scene loaded last; the loader hands over to
// the game at the end of frame 1, so a short run waits a frame or two for it.
constexpr int64_t kScreenshotWait = 10;
// Frames between two trims of the allocator: ten seconds at 60 Hz; a trim costs a few ms.
constexpr int64_t kTrimEvery = 600;

std::string DefaultAssets(const std::string& argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = fs::absolute(argv0, ec);
    // build/<preset>/app/glamface -> build/<preset>/assets
    return (exe.parent_path().parent_path() / "assets").string();
}

// The terminal gets the program's own "glamface: ..." line; the log file keeps it too,
// after the lines that led to it.
void Fail(const std::string& text) {
    std::fprintf(stderr, "glamface: %s\n", text.c_str());
    eng::Log::WriteBesideTerminal(eng::LogLevel::Error, text);
}

// Where the last run's window was, in the preferences: all four values or nothing.
constexpr const char* kWindowKeys[4] = {"window.x", "window.y", "window.width", "window.height"};

std::optional<eng::ScreenRect> RememberedWindow() {
    for (const char* k : kWindowKeys)
        if (!eng::Prefs::HasKey(k)) return std::nullopt;
    return eng::ScreenRect{eng::Prefs::GetInt(kWindowKeys[0]), eng::Prefs::GetInt(kWindowKeys[1]),
                           eng::Prefs::GetInt(kWindowKeys[2]), eng::Prefs::GetInt(kWindowKeys[3])};
}

void RememberWindow(const eng::ScreenRect& r) {
    eng::Prefs::SetInt(kWindowKeys[0], r.x);
    eng::Prefs::SetInt(kWindowKeys[1], r.y);
    eng::Prefs::SetInt(kWindowKeys[2], r.w);
    eng::Prefs::SetInt(kWindowKeys[3], r.h);
}

bool WritePng(const eng::Texture& tex, const std::string& path) {
    const auto png = tex.EncodeToPNG();
    return !png.empty() && eng::Files::WriteAllBytes(path, png);
}

} // namespace

struct App::Impl {
    Options o;
    std::string argv0;
    bool replaying = false, bounded = false;
    int64_t frameLimit = 0; // 0: until the window closes
    InterfaceAction action;
    std::function<void()> preload;

    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::GLRenderer> renderer;
    bool screenReader = false;
    // A replay draws only the frames whose pixels are read (see DrawsThisFrame); the
    // scene's frame, the interface build included, runs every frame all the same.
    bool drawAll = true;
    bool undrawn = false; // the frame rendered last skipped its drawing
    std::optional<ReplayPlayer> player;
    std::unique_ptr<eng::Scene> scene; // goes before the renderer and the window
    eng::UiDrawList ui;                // this frame's interface, storage kept between frames

    int status = 0;
    bool started = false, running = false, idle = false;
    int shownScene = -1; // the scene the last rendered frame drew
    int64_t frames = 0;
    double busy = 0, worst = 0;
    Clock::time_point previous;
    Timings timings;
    double renderCpu = 0;     // this frame's GL calls in the render hook, thread CPU seconds
    bool wakingScene = false; // this frame wakes the scene the last one built
    int64_t memoryEvery = MemoryEveryFromEnvironment(); // frames between "memory:" lines

    bool Open();
    bool MakeRenderer();
    bool DrawsThisFrame() const;
    void DrawSkippedFrame();
    bool PresentInSoftware();
    void RunFrame();
    bool Over() const;
    void End();
    void WriteOutputs();
    void Close();
};

App::App(Options options, std::string argv0) : impl_(std::make_unique<Impl>()) {
    impl_->o = std::move(options);
    impl_->argv0 = std::move(argv0);
    impl_->timings.Mark(Timings::kOptionsParsed);
}

App::~App() {
    impl_->Close();
}

InterfaceAction& App::interfaceAction() {
    return impl_->action;
}

std::function<void()>& App::preload() {
    return impl_->preload;
}

bool App::Start() {
    Impl& m = *impl_;
    if (m.started) return m.running;
    m.started = true;
    m.running = m.Open();
    return m.running;
}

bool App::Impl::Open() {
    eng::Log::SetStderrLevel(o.verbose ? eng::LogLevel::Debug : eng::LogLevel::Warning);

    // Storage first: nothing the player makes could be kept without it, and the log
    // file lives there.
    if (!o.dataDir.empty()) eng::Files::SetDataPath(o.dataDir);
    const std::string data = eng::Files::DataPath();
    if (!eng::Files::DirectoryExists(data)) {
        Fail("cannot create the data folder " + eng::Escaped(data) +
             ": nothing made in the game could be kept");
        status = 1;
        return false;
    }
    std::string error;
    if (!eng::Log::OpenFile(data + "glamface.log", eng::Log::kDefaultFileLimit, &error))
        eng::Log::Warning(error);
    eng::Log::Info("glamface " + eng::Application::version());

    // Content next: scenes read it as they build.
    std::string assets = o.assetsDir;
    if (assets.empty())
        if (const char* env = std::getenv("GLAMFACE_ASSETS"); env && *env) assets = env;
    if (assets.empty()) assets = DefaultAssets(argv0);
    if (!fs::is_directory(assets))
        eng::Log::Warning("Assets folder " + eng::Escaped(assets) +
                          " not found; the game will miss its content");
    eng::Resources::SetRoot(assets);

    // A broken replay fails before any window opens.
    std::optional<ReplayScript> script;
    if (!o.replay.empty()) {
        int readStatus = 1;
        auto text = ReadReplayFile(o.replay, &error, &readStatus);
        if (!text) {
            Fail(error);
            status = readStatus;
            return false;
        }
        ReplayError err;
        script = ParseReplay(*text, &err, o.replay);
        if (!script) {
            Fail(err.text());
            status = 1;
            return false;
        }
    }
    replaying = script.has_value();
    bounded = replaying || o.frames > 0;
    // Nobody watches a replay's hidden window: its frames are drawn when something reads
    // them. --timings measures frames as they are on the screen, so it draws them all.
    drawAll = !replaying || o.drawAllFrames || o.timings;
    // Pictures must not depend on how fast the machine is.
    const bool fixedClock = replaying || !o.screenshot.empty();

    if (preload) preload();

    eng::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    // A player's window fits the screen and opens where it was left; --size and replays
    // (whose pictures must not depend on the display) keep the size asked for.
    wo.fitDisplay = !o.sizeGiven && !replaying;
    if (wo.fitDisplay) wo.remembered = RememberedWindow();
    wo.hidden = replaying;
    wo.vsync = !replaying;
    wo.allowHeadless = bounded;
    wo.onWindowCreated = [this] { timings.Mark(Timings::kWindow); };
    window = eng::Window::Open(wo, &error);
    if (!window) {
        Fail(error);
        status = 1;
        return false;
    }
    timings.Mark(Timings::kGlContext);
    // The renderer (and every shader it compiles) is made after the first frame: the
    // loading screen needs none of it (see the render hook).
    if (bounded) {
        // Runs without a person watching never start a browser.
        eng::Application::SetURLOpener([](const std::string& url) {
            eng::Log::Info("Not opening " + eng::Escaped(url) + " in an unattended run");
            return true;
        });
    } else {
        eng::InstallSystemURLOpener();
    }
    // Runs without a person listening stay silent too: the null device records the sounds.
    if (!bounded) eng::Audio::SetDevice(eng::OpenSystemAudio());
    eng::Time::Reset();
    eng::Time::SetFixedStep(fixedClock ? 1.0 / 60.0 : 0.0);
    eng::Input::Reset();
    eng::Application::ClearQuit();

    // Frames to run: --frames, else as many as the replay names, else until closed.
    frameLimit = o.frames > 0 ? o.frames : script ? script->lastFrame : 0;
    if (replaying) player.emplace(std::move(*script), &action);

    if (!eng::Scene::HasScene(0)) {
        Fail("no scene 0 to start with");
        status = 1;
        return false;
    }
    scene = std::make_unique<eng::Scene>();
    eng::Scene& s = *scene;
    window->SetPauseHandler([&s](bool paused) {
        s.SendApplicationPause(paused);
        if (paused) eng::Prefs::Save(); // a phone may end a paused game without warning
    });
    s.SetHooks({
        [this] {
            window->PumpEvents(!replaying);
            if (player) player->Feed(eng::Time::frameCount());
        },
        [this] {
            if (window->TakeResized() && renderer)
                renderer->SetViewSize(window->view().w, window->view().h);
            // The canvases laid themselves out in the late phase for Application's screen
            // size, which the window keeps equal to the view drawn here.
            eng::Canvas::BuildAll(*scene, ui);
            const double cpu = Timings::ThreadCpuSeconds();
            const bool draw = DrawsThisFrame();
            if (!renderer) {
                // The first frame, when it is only an interface (the loading screen), is
                // drawn on the CPU and copied to the window: on a software GL driver the
                // shaders it would otherwise wait for cost several times the picture.
                // The renderer and its shaders are made right after it is shown.
                const bool shown = draw && PresentInSoftware();
                if (shown) {
                    shownScene = scene->sceneIndex();
                    timings.Mark(Timings::kFirstFramePresented);
                }
                if (!MakeRenderer()) return;
                renderCpu += Timings::ThreadCpuSeconds() - cpu;
                if (shown) return;
            }
            undrawn = !draw;
            if (!draw) return; // a screen read later in the frame still draws it
            renderer->Render(*scene, &ui);
            // Presented here, not after the frame: a scene load at the end of this frame
            // (the loader's, with the game's heavy content) comes after the loading
            // screen is on the screen.
            renderer->Present(window->drawableWidth(), window->drawableHeight(), window->view());
            window->Swap();
            renderCpu += Timings::ThreadCpuSeconds() - cpu;
            shownScene = scene->sceneIndex();
            timings.Mark(Timings::kFirstFramePresented);
            if (shownScene > 0) timings.Mark(Timings::kFirstInteractiveFrame);
        },
    });
    s.LoadScene(0);
    // The game's one sound manager, kept for the whole run across scene loads.
    SoundManager::Create(s);
    previous = Clock::now();
    return true;
}

bool App::Impl::PresentInSoftware() {
    const eng::ViewRect view = window->view();
    if (!eng::CollectPasses(*scene, view.w, view.h).empty()) return false; // a 3D frame
    eng::Texture picture(view.w, view.h);
    if (!eng::DrawInterfaceInSoftware(ui, picture)) {
        eng::Log::Info("The first frame waits for the renderer: its interface cannot be drawn "
                       "on the CPU");
        return false;
    }
    if (!eng::GLRenderer::PresentPixels(picture, window->drawableWidth(), window->drawableHeight(),
                                        view)) {
        eng::Log::Info("The first frame waits for the renderer: GL refused the copy of its "
                       "picture");
        return false;
    }
    window->Swap();
    return true;
}

bool App::Impl::MakeRenderer() {
    std::string error;
    window->TakeResized();
    const eng::ViewRect view = window->view();
    renderer = eng::GLRenderer::Create(view.w, view.h, kSamples, &error);
    if (!renderer) {
        Fail(error);
        status = 1;
        return false;
    }
    eng::Log::Info("OpenGL " + renderer->info().version + " on " + renderer->info().renderer +
                   " (" + window->videoDriver() + ", " + std::to_string(renderer->info().samples) +
                   "x MSAA, view " + std::to_string(view.w) + " x " + std::to_string(view.h) + ")");
    // Whatever the renderer must know before the game scene builds (the game's shaders)
    // is given to it here.
    renderer->RegisterShaders(glam::HeadShaderSources());
    // Game code reads the screen at the end of a frame; one whose drawing was skipped is
    // drawn first, so a read always sees the frame as it is.
    eng::SetScreenReader([this](int x, int y, int w, int h) {
        DrawSkippedFrame();
        return renderer->ReadPixels(x, y, w, h);
    });
    screenReader = true;
    timings.Mark(Timings::kRendererReady);
    return true;
}

// The frames whose pixels are read: the last one, when a screenshot is written of it (and
// those that follow while the run waits for the scene it loaded last to be drawn).
// Canvases and the interface dump are read from the scene, not from the screen.
bool App::Impl::DrawsThisFrame() const {
    if (drawAll) return true;
    return !o.screenshot.empty() && (frameLimit <= 0 || frames + 1 >= frameLimit);
}

void App::Impl::DrawSkippedFrame() {
    if (!undrawn || !renderer) return;
    renderer->Render(*scene, &ui);
    undrawn = false;
    shownScene = scene->sceneIndex();
}

bool App::Tick() {
    Impl& m = *impl_;
    if (!m.running) return false;
    if (m.window->closeRequested() || eng::Application::quitRequested()) {
        m.End();
        return false;
    }
    m.idle = m.window->minimized() && !m.bounded;
    if (m.idle) {
        m.window->PumpEvents(); // nothing to draw; keep listening
        m.previous = Clock::now();
        return true;
    }
    m.RunFrame();
    if (m.status != 0 || !eng::Application::fatalError().empty() ||
        eng::Application::quitRequested() || m.Over())
        m.End();
    return m.running;
}

void App::Impl::RunFrame() {
    const auto start = Clock::now();
    const int sceneBefore = scene->sceneIndex();
    renderCpu = 0;
    const double cpu = Timings::ThreadCpuSeconds();
    scene->Frame(std::chrono::duration<double>(start - previous).count());
    const double frameCpu = Timings::ThreadCpuSeconds() - cpu;
    previous = start;
    ++frames;
    // A frame that built a scene, and the next that woke it, are start-up, not play.
    const bool built = scene->sceneIndex() != sceneBefore;
    if (built)
        timings.Mark(Timings::kGameSceneBuilt);
    else if (!wakingScene)
        timings.AddFrame(frameCpu - renderCpu, renderCpu);
    wakingScene = built;
    if (player && player->failed()) {
        Fail(player->error().text());
        status = 1;
        return;
    }
    // The line shows the frames' own memory, before a trim takes away what they freed.
    if (memoryEvery > 0 && frames % memoryEvery == 0) {
        const eng::RenderStats gpu = renderer ? renderer->stats() : eng::RenderStats{};
        std::fprintf(stderr, "%s\n", MemoryLine(frames, SampleMemory(), gpu).c_str());
    }
    // What the frames freed (closed screens' pictures, the driver's compile buffers) goes
    // back to the system now and then: glibc keeps it otherwise (see docs/reliability.md).
    if (frames % kTrimEvery == 0) TrimAllocator();
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    busy += spent;
    worst = std::max(worst, spent);
}

bool App::Impl::Over() const {
    if (frameLimit <= 0 || frames < frameLimit) return false;
    const bool stale = shownScene != scene->sceneIndex();
    return o.screenshot.empty() || !stale || frames >= frameLimit + kScreenshotWait;
}

double App::framePeriod() const {
    const Impl& m = *impl_;
    if (m.idle) return 0.05; // minimised: look at the window now and then
    if (m.replaying) return 0;
    // Vsync alone would run at the display's rate, which may be above the target.
    const int fps = eng::Application::targetFrameRate();
    return fps > 0 ? 1.0 / fps : 0;
}

int App::Finish() {
    Impl& m = *impl_;
    m.End();
    m.Close();
    if (m.o.timings) {
        std::fputs(m.timings.Report().c_str(), stdout);
        std::fflush(stdout);
    }
    return m.status;
}

// Once, by the Tick that ends the run (or by Finish when the caller stops early): the
// last frame drawn is still in the renderer for the screenshot.
void App::Impl::End() {
    if (!running) return;
    running = false;
    WriteOutputs();
}

void App::Impl::WriteOutputs() {
    if (!eng::Application::fatalError().empty()) {
        const std::string& why = eng::Application::fatalError();
        Fail(why);
        window->ShowErrorBox("Glamface cannot start", why);
        status = 1;
    }
    if (frames > 0) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "%lld frames, %.2f ms a frame on average, %.2f ms at worst",
                      (long long)frames, busy * 1000 / double(frames), worst * 1000);
        eng::Log::Info(line);
    }
    if (player && player->eventsLeft() > 0 && status == 0)
        eng::Log::Warning(player->Unplayed(frames).text());

    if (status == 0 && !o.screenshot.empty()) {
        DrawSkippedFrame();
        auto shot = renderer->ReadPixels(0, 0, renderer->viewWidth(), renderer->viewHeight());
        if (!shot || !WritePng(*shot, o.screenshot)) {
            Fail("cannot write the screenshot " + eng::Escaped(o.screenshot));
            status = 1;
        }
    }
    if (status == 0 && !o.dumpCanvases.empty()) {
        const auto canvases = eng::Canvases();
        if (canvases.empty()) {
            Fail("no make-up canvases to write: this scene has no face");
            status = 1;
        } else if (!eng::Files::CreateDirectory(o.dumpCanvases)) {
            Fail("cannot make the folder " + eng::Escaped(o.dumpCanvases));
            status = 1;
        }
        for (const auto& [name, tex] : canvases) {
            if (status != 0) break;
            const std::string path = (fs::path(o.dumpCanvases) / (name + ".png")).string();
            if (!tex || !WritePng(*tex, path)) {
                Fail("cannot write the canvas " + eng::Escaped(path));
                status = 1;
            }
        }
    }
    if (status == 0 && !o.dumpUi.empty() &&
        !eng::Files::WriteAllText(o.dumpUi, InterfaceJson(*scene))) {
        Fail("cannot write the interface tree " + eng::Escaped(o.dumpUi));
        status = 1;
    }
    window->SetPauseHandler({});
    if (window->fitted())
        if (const auto place = window->placement()) RememberWindow(*place);
    eng::Prefs::Save();
}

void App::Impl::Close() {
    if (window) window->SetPauseHandler({});
    scene.reset();
    if (screenReader) { // nothing may reach the renderer once it is gone
        eng::RemoveScreenReader();
        eng::Application::SetURLOpener({});
        screenReader = false;
    }
    player.reset();
    eng::Audio::SetDevice(nullptr); // SDL's audio goes before its video
    renderer.reset();
    window.reset();
    eng::Log::CloseFile();
}

} // namespace glam
