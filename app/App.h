// App: one run of the binary, a frame at a time, so that whoever owns the frame clock
// can drive it: the desktop loop (Run.h) paces it with sleeps, a browser would call Tick
// from its own animation callback.
//
//   App app(options, argv0);   // scenes are registered before Start
//   if (app.Start())
//       while (app.Tick()) { wait until app.framePeriod() has passed since the Tick began }
//   return app.Finish();
#pragma once
#include "app/Options.h"
#include "app/Replay.h"

#include <functional>
#include <memory>
#include <string>

namespace glam {

class App {
  public:
    App(Options options, std::string argv0);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Content, data folder, log file, replay script, window, then scene 0. The renderer is
    // made by the first Tick, once the loading screen is on the screen.
    // False when the run cannot start; the message is printed and Finish gives the status.
    bool Start();
    // One frame: input (or the replay's events), the scene's frame, rendering, present.
    // While minimised (and unattended runs are never) it only listens to the window.
    // False once the run is over: the window closed, a quit, the frame limit, a failed
    // replay line, a fatal error. That last Tick leaves behind what the run was asked
    // for (screenshot, canvases, preferences). Then call Finish.
    bool Tick();
    // Ends the run if Tick has not (what it leaves behind is written then), closes the
    // scene, renderer and window. The exit status: 0 done, 1 failed, 2 a refused file.
    int Finish();

    // Seconds from the start of one Tick to the start of the next that the caller should
    // keep; 0: none (replays run as fast as they can, pictures do not depend on it).
    double framePeriod() const;

    // How replay "tap"/"click" lines reach the interface; the game may set it while its
    // scene builds.
    InterfaceAction& interfaceAction();
    // Called by Start once the assets folder is known, before the window opens: content
    // the first scenes need can start loading on worker threads while the window, the GL
    // context and the renderer are made.
    std::function<void()>& preload();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace glam
