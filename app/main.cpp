// glamface: the game's binary. Reads the command line, registers the scenes and hands
// over to the desktop frame loop.
#include "app/DemoScene.h"
#include "app/Memory.h"
#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Application.h"
#include "scene/GameScene.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    glam::KeepLargeBlocksApart();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = glam::ParseOptions(args, &error);
    // Bad options end with status 2 and the usage on stderr, which keeps them apart from a fatal
    // exception's status 1.
    if (!options) {
        std::fprintf(stderr, "glamface: %s\n%s", error.c_str(), glam::Usage().c_str());
        return 2;
    }
    // Help is tested before version, so with both set only the usage is printed.
    if (options->help) {
        std::fputs(glam::Usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("glamface %s\n", eng::Application::version().c_str());
        return 0;
    }
    if (options->demo)
        glam::RegisterDemoScene(0);
    else
        glam::RegisterGameScenes();
    try {
        // Run's result becomes the exit status. The demo passes an empty std::function as its
        // preload step; spelling out the type gives both branches of the conditional a common one.
        return glam::Run(*options, argc > 0 ? argv[0] : "glamface", glam::ActOnInterface,
                         options->demo ? std::function<void()>() : glam::PreloadGameContent);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glamface: fatal: %s\n", e.what());
        return 1;
    }
}
