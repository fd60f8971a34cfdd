// Timings: what --timings prints at exit. Start-up stages are wall-clock milliseconds
// since the program started (its static initialisation, just after the dynamic loader);
// per-frame figures are the main thread's CPU time, so waiting is not counted.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace glam {

class Timings {
  public:
    enum Stage {
        kOptionsParsed,
        kWindow,
        kGlContext,
        kFirstFramePresented, // the loading screen is on the screen
        kRendererReady,       // made after it, with every shader the game registers
        kGameSceneBuilt,
        kFirstInteractiveFrame, // the first frame of the game scene is on the screen
        kStageCount
    };

    static double MillisecondsSinceStart();
    static double ThreadCpuSeconds(); // of the calling thread

    // The first mark of a stage counts; later ones are ignored.
    void Mark(Stage stage);
    bool Marked(Stage stage) const { return at_[stage] >= 0; }
    // One frame: our own code's CPU (the scene's frame and the interface build, without
    // the renderer's GL calls) and the render hook's GL calls.
    void AddFrame(double ownSeconds, double renderSeconds);

    // The stages in order, one a line ("  name  12.34"; "-" when never reached), then the
    // frame figures as median and 99th percentile.
    std::string Report() const;

    static const char* StageName(Stage stage);

  private:
    std::array<double, kStageCount> at_ = [] {
        std::array<double, kStageCount> a{};
        a.fill(-1.0);
        return a;
    }();
    std::vector<double> own_, render_;
};

} // namespace glam
