#include "app/Run.h"

#include "app/DemoScene.h"
#include "app/GameHooks.h"
#include "app/Replay.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/Screen.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/GLRenderer.h"
#include "engine/platform/System.h"
#include "engine/platform/Window.h"
#include "src/character/HeadShaders.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace glam {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string DefaultAssets(const std::string& argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = fs::absolute(argv0, ec);
    // build/<preset>/app/glamface -> build/<preset>/assets
    return (exe.parent_path().parent_path() / "assets").string();
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

void Fail(const std::string& text) {
    std::fprintf(stderr, "glamface: %s\n", text.c_str());
}

bool WritePng(const eng::Texture& tex, const std::string& path) {
    const auto png = tex.EncodeToPNG();
    return !png.empty() && eng::Files::WriteAllBytes(path, png);
}

} // namespace

int Run(const Options& o, const std::string& argv0) {
    // Content and storage first: scenes read them as they build.
    std::string assets = o.assetsDir;
    if (assets.empty())
        if (const char* env = std::getenv("GLAMFACE_ASSETS"); env && *env) assets = env;
    if (assets.empty()) assets = DefaultAssets(argv0);
    if (!fs::is_directory(assets))
        eng::Log::Warning("Assets folder " + assets + " not found; the game will miss its content");
    eng::Resources::SetRoot(assets);
    if (!o.dataDir.empty()) eng::Files::SetDataPath(o.dataDir);

    // A broken replay fails before any window opens.
    std::optional<ReplayScript> script;
    if (!o.replay.empty()) {
        std::string text;
        if (!ReadFile(o.replay, text)) {
            Fail("cannot read replay file " + o.replay);
            return 1;
        }
        ReplayError err;
        script = ParseReplay(text, &err);
        if (!script) {
            std::fprintf(stderr, "%s\n", err.text().c_str());
            return 1;
        }
    }
    const bool replaying = script.has_value();
    const bool bounded = replaying || o.frames > 0;
    // Pictures must not depend on how fast the machine is.
    const bool fixedClock = replaying || !o.screenshot.empty();

    eng::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.hidden = replaying;
    wo.vsync = !replaying;
    wo.allowHeadless = bounded;
    std::string error;
    auto window = eng::Window::Open(wo, &error);
    if (!window) {
        Fail(error);
        return 1;
    }
    const eng::ViewRect view = window->view();
    auto renderer = eng::GLRenderer::Create(view.w, view.h, 4, &error);
    if (!renderer) {
        Fail(error);
        return 1;
    }
    renderer->RegisterShaders(glam::HeadShaderSources()); // the game's head shaders
    window->TakeResized();
    eng::Log::Info("OpenGL " + renderer->info().version + " on " + renderer->info().renderer +
                   " (" + window->videoDriver() + ", " + std::to_string(renderer->info().samples) +
                   "x MSAA, view " + std::to_string(view.w) + " x " + std::to_string(view.h) + ")");
    eng::InstallScreenReader(*renderer);
    struct Uninstall { // nothing may reach the renderer once it is gone
        ~Uninstall() {
            eng::RemoveScreenReader();
            eng::Application::SetURLOpener({});
        }
    } uninstall;
    if (bounded) {
        // Runs without a person watching never start a browser.
        eng::Application::SetURLOpener([](const std::string& url) {
            eng::Log::Info("Not opening " + url + " in an unattended run");
            return true;
        });
    } else {
        eng::InstallSystemURLOpener();
    }
    eng::Time::Reset();
    eng::Time::SetFixedStep(fixedClock ? 1.0 / 60.0 : 0.0);
    eng::Input::Reset();
    eng::Application::ClearQuit();

    // Frames to run: --frames, else as many as the replay names, else until closed.
    const int64_t frameLimit = o.frames > 0 ? o.frames : script ? script->lastFrame : 0;
    std::optional<ReplayPlayer> player;
    if (replaying) player.emplace(std::move(*script), &ReplayInterfaceAction());

    int status = 0;
    {
        eng::Scene scene;
        window->SetPauseHandler([&scene](bool paused) {
            scene.SendApplicationPause(paused);
            if (paused) eng::Prefs::Save(); // a phone may end a paused game without warning
        });
        scene.SetHooks({
            [&] {
                window->PumpEvents(!replaying);
                if (player) player->Feed(eng::Time::frameCount());
            },
            [&] {
                if (window->TakeResized())
                    renderer->SetViewSize(window->view().w, window->view().h);
                renderer->Render(scene);
            },
        });
        if (o.demo)
            RegisterDemoScene(0);
        else
            RegisterGameScenes();
        if (!eng::Scene::HasScene(0)) {
            Fail("no scene 0 to start with");
            window->SetPauseHandler({});
            return 1;
        }
        scene.LoadScene(0);

        double busy = 0, worst = 0;
        int64_t frames = 0;
        auto previous = Clock::now();
        while (frameLimit <= 0 || frames < frameLimit) {
            if (window->closeRequested() || eng::Application::quitRequested()) break;
            if (window->minimized() && !bounded) {
                window->PumpEvents(); // nothing to draw; keep listening, gently
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                previous = Clock::now();
                continue;
            }
            const auto start = Clock::now();
            scene.Frame(std::chrono::duration<double>(start - previous).count());
            previous = start;
            ++frames;
            if (player && player->failed()) {
                std::fprintf(stderr, "%s\n", player->error().text().c_str());
                status = 1;
                break;
            }
            renderer->Present(window->drawableWidth(), window->drawableHeight(), window->view());
            window->Swap();
            const double spent = std::chrono::duration<double>(Clock::now() - start).count();
            busy += spent;
            worst = std::max(worst, spent);
            const int fps = eng::Application::targetFrameRate();
            // Vsync alone would run at the display's rate, which may be above the target.
            if (!replaying && fps > 0)
                std::this_thread::sleep_until(start +
                                              std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(1.0 / fps)));
        }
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
            eng::Log::Warning("replay: " + std::to_string(player->eventsLeft()) +
                              " events after the last frame were not played");

        if (status == 0 && !o.screenshot.empty()) {
            auto shot = renderer->ReadPixels(0, 0, renderer->viewWidth(), renderer->viewHeight());
            if (!shot || !WritePng(*shot, o.screenshot)) {
                Fail("cannot write the screenshot " + o.screenshot);
                status = 1;
            }
        }
        if (status == 0 && !o.dumpCanvases.empty()) {
            const auto canvases = eng::Canvases();
            if (canvases.empty()) {
                Fail("no make-up canvases to write: this scene has no face");
                status = 1;
            } else if (!eng::Files::CreateDirectory(o.dumpCanvases)) {
                Fail("cannot make the folder " + o.dumpCanvases);
                status = 1;
            }
            for (const auto& [name, tex] : canvases) {
                if (status != 0) break;
                const std::string path = (fs::path(o.dumpCanvases) / (name + ".png")).string();
                if (!tex || !WritePng(*tex, path)) {
                    Fail("cannot write the canvas " + path);
                    status = 1;
                }
            }
        }
        window->SetPauseHandler({});
        eng::Prefs::Save();
    } // the scene goes before the renderer and the window it draws with
    return status;
}

} // namespace glam
