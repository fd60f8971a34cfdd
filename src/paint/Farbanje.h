// Farbanje: the painting component. It holds the scene's configuration and the brush
// settings, and wires the pieces of the painting engine:
//   StrokeDriver  (StrokeDriver.h)  pointer to stroke points: press, hold, rest, release;
//                                   the hit test; the radius along a stroke
//   Brush         (Brush.h)         the built brush texels, size and centre
//   PaintSurface  (PaintSurface.h)  working pixels of the active pair, the dirty
//                                   rectangle, uploads into the pair's textures
//   History       (PaintHistory.h)  undo / redo: one record per step, only the tiles
//                                   the step changed
// The four canvases themselves belong to the face material (FaceShader); Farbanje only
// holds references to them.
//
// Each painting frame composites into the working arrays, then uploads the rectangle
// painted since the last upload into both textures (all of a texture that changed behind
// our back). An undo step is a stroke (opened by its first paint, closed by the
// release), a region clear or a mirror copy.
//
// Canvas pairs: red ("_Makeup", "_MaskaSljokice") for Obrazi and Liner, green
// ("_MakeupGreen", "_MaskaSljokiceGreen") for Usta and Senka; Shared().isRed picks the
// pair, Shared().isMirror repeats every brush texel at the mirrored texel.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Color.h"
#include "engine/gfx/Texture.h"
#include "src/character/FaceShader.h"
#include "src/paint/Brush.h"
#include "src/paint/PaintHistory.h"
#include "src/paint/PaintSurface.h"
#include "src/paint/Point.h"
#include "src/paint/StrokeDriver.h"
#include "src/ui/MenuManager.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

namespace parts {
struct Part;
}

class Farbanje : public eng::Component,
                 public paint::BrushSettings,
                 public paint::StrokeState,
                 private paint::StrokeDriver::Host {
    // The pieces come first: the names below refer into them.
    paint::Brush brush_;
    paint::PaintSurface surface_;
    paint::History history_;
    uint64_t changes_ = 0;
    paint::StrokeDriver driver_{*this, *this, brush_, *this};

  public:
    static constexpr int kUndoLimit = paint::History::kLimit; // the oldest goes first

    Farbanje() = default;
    Farbanje(const Farbanje&) = delete;
    Farbanje& operator=(const Farbanje&) = delete;

    // Scene fields (the brush settings and the stroke state are the two bases).
    eng::Ref<eng::Camera> kamera;                                  // touches are cast through it
    eng::Color32 colorClear;                                       // texel (0, 0) of the blank
    std::shared_ptr<eng::Texture> teksturaFarbe;                   // scene, then the active canvas
    std::shared_ptr<eng::Texture> teksturaFarbeClear;              // blank copy, made at start
    std::shared_ptr<eng::Texture> teksturaFarbeMaskaSljokice;      // scene, then the active mask
    std::shared_ptr<eng::Texture> teksturaFarbeClearMaskaSljokice; // blank copy, made at start
    std::vector<std::shared_ptr<eng::Texture>> listTexture;        // [red, green] canvases
    std::vector<std::shared_ptr<eng::Texture>> listTextureMaskaSljokice; // [red, green] masks
    eng::Ref<FaceShader> faceShader;
    eng::Ref<eng::SceneObject> toolDraw; // tool marker following the finger
    eng::Ref<MenuManager> menuManger;
    eng::Ref<eng::Animator> animatorDesk; // the make-up desk panel

    // The working arrays and the built brush, under the names the paint manager, the
    // tests and the benchmarks use.
    std::vector<eng::Color32>& arrayFarbe = surface_.paint();             // active canvas
    std::vector<eng::Color32>& arrayFarbeMaskaSljokice = surface_.mask(); // active mask
    const std::vector<eng::Color32>& arrayCetkice = brush_.texels();      // bottom row first
    const Point& dimenzijeCetkice = brush_.shape().size;
    const int32_t& polusirinaCetkice = brush_.shape().halfWidth;
    const int32_t& poluvisinaCetkice = brush_.shape().halfHeight;
    const int32_t& cetIndexCentra = brush_.shape().centre;

    // Canvas and brush.
    void UcitajFarbu();         // working arrays := pixels of the active pair
    void UcitajCetkicu();       // builds the brush from the brush settings
    void LoadTextureFromHead(); // refills listTexture / listTextureMaskaSljokice
    void SetTextureForEdit();   // activates the pair Shared().isRed picks, reloads the arrays
    void SetNokatZaFrabanje(int32_t index); // reload arrays and brush, empty undo
    void SetBrush(int32_t poluDim);
    void SetParametarskuCetkicu(int32_t size);
    void SetSprejCetkicu();
    void SetTeksturaCetkicu(int32_t scale); // also starts Refresh
    eng::Routine Refresh(); // start with StartRoutine: puts the canvas back one frame later

    // Hit test and stroke points.
    bool PronadjiTackuSudara(glm::vec3 rayVector); // screen pixels -> texPozicija
    // Points from texPozicijaOld (exclusive) to texPozicija; valid until the next call.
    std::span<const Point> NamestiListuTacakaZaFarbanje();

    // Compositing: the first n points, growing (or, at the end, tapering) the
    // parametric brush. Recorded for undo only inside a step.
    void NamestiListuBojaZaTexturu(std::span<const Point> arrayOfPozicije, int32_t n,
                                   bool isEndOfLine);

    // Whole canvases and face-part regions (x0, y0, x1, y1; ends exclusive).
    void Clear();        // active pair to blank, undo emptied
    void ResetTexture(); // all four canvases to blank; green pair left active
    void ClearDesign(bool isFromLeft, glm::vec4 pozicije);
    void ClearPart(const parts::Part& part, bool isFromLeft); // its region (parts::kParts)
    void CopyPart(const parts::Part& part, bool isFromLeft);  // its region, mirrored
    void ClearTextFromObraz(bool isFromLeft);
    void ClearTextFromLiner(bool isFromLeft);
    void ClearTextFromSenka(bool isFromLeft);
    void ClearTextFromUsta(bool isFromLeft);
    void CopyDesignSimetric(bool isFromLeft, glm::vec4 pozicije);
    void CopyTexFromObraz(bool isFromLeft);
    void CopyTexFromLiner(bool isFromLeft);
    void CopyTexFromSenka(bool isFromLeft);

    // Undo: PushToUndo starts a step on the active pair (strokes, region clears and copies
    // start their own); what the step then changes is recorded, and an undo puts it back
    // into the pair it came from. Redo: each undo keeps what it replaced as a redo record
    // for the same pair; a new step empties redo, and so does everything that empties undo.
    void PushToUndo();
    void UndoAction();
    void RedoAction();
    int undoCount() const { return history_.undoCount(); }
    int redoCount() const { return history_.redoCount(); }
    size_t historyBytes() const { return history_.bytes(); }
    // Counts every step begun, undone, redone or emptied: a change to keep (the working design).
    uint64_t changes() const { return changes_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override; // the stroke driver

  private:
    // StrokeDriver::Host
    bool HitTest(glm::vec3 screen) override { return PronadjiTackuSudara(screen); }
    void RebuildBrush() override { UcitajCetkicu(); }
    void Paint(std::span<const Point> points, bool isEndOfLine) override;
    void Upload() override { surface_.Upload(); }
    void EndStroke() override { EndStep(); }

    // What a dab may change: the current part's paint region (parts::PaintRegionOnCanvas)
    // when painting in a part's mode on its pair, else the whole canvas.
    paint::TexelRect PaintRegion() const;
    void EndStep(); // closes the undo step in progress, if any
    void EmptyUndo();
};
