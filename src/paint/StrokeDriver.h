// StrokeDriver: turns the pointer into paint, once per frame (Farbanje's late update):
//   press    dab of five copies of the touched texel (parametric brush at full radius)
//   hold     moved more than T = screenWidth / 200 px: stroke points from the last texel
//            to the new one (texture brushes: one stamp per 1.15 brush widths)
//   rest     spray only: one pulse every second frame over paintable skin
//   release  parametric brush: tapering tail up to 16 px along the last movement
// It keeps the state of the stroke in progress, lays the stroke points (spacing a fixed
// fraction of the brush radius), steps the parametric brush's radius along a stroke, and
// asks its host (Farbanje) to hit-test, rebuild the brush, paint, upload and end the
// stroke. The hit test itself is HitTest below.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/Physics.h"
#include "src/core/GlobalVariables.h"
#include "src/paint/Brush.h"
#include "src/paint/Point.h"
#include "src/ui/MenuManager.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <vector>

namespace paint {

// The stroke in progress. Farbanje carries it under these names.
struct StrokeState {
    bool isDrawSomething = false;     // the stroke has painted since the finger went down
    eng::RaycastHit pogodak;          // last hit of the hit test
    Point texPozicija;                // texel of the current stroke point
    Point texPozicijaOld;             // texel of the previous one; (0, 0): none
    glm::vec3 prethodnaPozicija{0.f}; // pointer position of the last drag step (pixels)
    glm::vec3 lastDirection{0.f};     // last pointer movement of the stroke
    float lastDistance = 0;           // screen length of the last drag step
    int32_t countFrame = 0;           // resting spray frames
    int32_t prored = 0;               // spacing counter of growth and taper
};

// Where touches are cast and what a hit moves.
struct HitScene {
    GlobalVariables::Mode mode = GlobalVariables::Mode::Idle;
    bool red = true;                  // the pair painted: red (else green)
    Point canvas;                     // its canvas size
    eng::Camera* camera = nullptr;    // touches are cast through it
    eng::SceneObject* tool = nullptr; // the tool marker following the finger
    MenuManager* menu = nullptr;      // closes the make-up desk panel
    eng::Animator* desk = nullptr;
};

// The texel under screen point `screen` (pixels; z unused) that the mode may paint, or
// nothing. A ray from the camera, first against layer 9 (the tool marker moves in x and
// y and the desk panel closes on any hit), then against the face on layer 0 (the marker
// moves there); the hit's uv must lie in the mode's region (UvAllowed) on a triangle
// marked for the pair in the face mesh's vertex colours. `hit` keeps the last ray hit.
std::optional<Point> HitTest(const HitScene& scene, glm::vec3 screen, eng::RaycastHit& hit);

// The primary button this frame, as the input gate reports it, and the pointer.
struct Pointer {
    bool down = false, up = false, held = false;
    glm::vec3 position{0.f}; // screen pixels
};

class StrokeDriver {
  public:
    class Host {
      public:
        virtual bool HitTest(glm::vec3 screen) = 0; // true: texPozicija is the texel
        virtual void RebuildBrush() = 0;
        // Composites the points; a stroke's first paint opens its undo step.
        virtual void Paint(std::span<const Point> points, bool isEndOfLine) = 0;
        virtual void Upload() = 0;
        virtual void EndStroke() = 0; // the finger went up: the undo step is complete

      protected:
        ~Host() = default;
    };

    StrokeDriver(StrokeState& state, BrushSettings& brush, const Brush& built, Host& host)
        : s_(state), b_(brush), built_(built), host_(host) {}

    // One frame of a paint mode; threshold is T in pixels.
    void Frame(const Pointer& p, float threshold);
    // Points from texPozicijaOld (exclusive) to texPozicija; valid until the next call.
    std::span<const Point> StrokePoints();
    // The parametric brush's radius for the next point, advancing the spacing counter:
    // growing toward its full radius along a stroke, tapering toward 5 at its end.
    int32_t NextRadius(bool isEndOfLine);

  private:
    void Press(glm::vec3 P, float T);
    void Release();
    void Hold(glm::vec3 P, float T);
    void Rest(glm::vec3 P);
    void PaintDab(); // five copies of texPozicija

    StrokeState& s_;
    BrushSettings& b_;
    const Brush& built_;
    Host& host_;
    std::vector<Point> points_; // reused
};

} // namespace paint
