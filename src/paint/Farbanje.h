// Farbanje: the painting component. Owns the working copies of the active canvas pair
// (paint canvas + glitter mask), their blank copies, the built brush, the undo records
// and the state of the stroke in progress. The four canvases themselves belong to the
// face material (FaceShader); Farbanje only holds references to them.
//
// How a touch becomes paint (LateUpdate, once per frame, after routines resumed):
//   press    dab of five copies of the touched texel (parametric brush at full radius)
//   hold     moved more than T = screenWidth / 200 px: stroke points from the last texel
//            to the new one (texture brushes: one stamp per 1.15 brush widths)
//   rest     spray only: one pulse every second frame over paintable skin
//   release  parametric brush: tapering tail up to 16 px along the last movement
// Each painting frame composites into the working arrays, then uploads both to their
// textures (rows touched since the last upload; the whole array when the texture
// changed behind our back).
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
#include "engine/physics/Physics.h"
#include "src/character/FaceShader.h"
#include "src/paint/FalloffCurve.h"
#include "src/paint/Point.h"
#include "src/ui/MenuManager.h"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Farbanje : public eng::Component {
  public:
    static constexpr int kUndoLimit = 5; // undo records kept; the oldest goes first

    Farbanje();

    // Fields in their declared order. "scene": configured with the scene.
    eng::Ref<eng::Camera> kamera;                        // scene: touches are cast through it
    std::vector<std::shared_ptr<eng::Texture>> listUndo; // paint canvases
    std::vector<std::shared_ptr<eng::Texture>> listUndoMaskaSljokice; // glitter masks
    bool isDrawSomething = false; // the stroke has painted since the finger went down
    eng::Color32 colorClear;      // texel (0, 0) of the blank paint canvas
    std::shared_ptr<eng::Texture> teksturaFarbe;                   // scene, then the active canvas
    std::shared_ptr<eng::Texture> teksturaFarbeClear;              // blank copy, made at start
    std::shared_ptr<eng::Texture> teksturaFarbeMaskaSljokice;      // scene, then the active mask
    std::shared_ptr<eng::Texture> teksturaFarbeClearMaskaSljokice; // blank copy, made at start
    Point dimenzijeFarbe;                          // size of the active paint canvas
    int32_t indexPiksela = 0;                      // index of the texel being painted
    std::shared_ptr<eng::Texture> teksturaCetkice; // scene: texture brush / stamp atlas
    Point dimenzijeCetkice;                        // size of the built brush
    int32_t poluvisinaCetkice = 0;
    int32_t polusirinaCetkice = 0;
    // Per painted point: brush rows/columns inside both brush and canvas.
    int32_t cetMaxDole = 0, cetMaxGore = 0, cetMaxLevo = 0, cetMaxDesno = 0;
    int32_t cetIndexCentra = 0;                // index of the brush centre in arrayCetkice
    bool sprejCetkica = false;                 // scene
    bool parametarskaCetkica = true;           // scene
    bool promenjeniParametri = false;          // scene: rebuild the brush on the driver's next run
    FalloffCurve fallofKriva;                  // parametric brush alpha over relative distance
    FalloffCurve fallofKrivaSprej;             // spray brush alpha
    uint8_t intenzitetAlfe = 255;              // scene: peak brush alpha
    int32_t poludimenzija = 9;                 // scene: current radius (changes during strokes)
    int32_t poludimenzijaMax = 9;              // full radius; set from poludimenzija at start
    eng::Color32 bojaAlfe{255, 255, 255, 255}; // scene: paint colour; alpha 0 removes paint
    std::vector<eng::Color32> arrayFarbeMaskaSljokice; // working copy of the active mask
    std::vector<eng::Color32> arrayFarbe;              // working copy of the active canvas
    std::vector<eng::Color32> arrayCetkice;            // the built brush, bottom row first
    // Working values of the per-texel rule; the row kernel keeps its own in registers.
    eng::Color32 bojaFarbe, bojaCetkice, bojaNova;
    eng::RaycastHit pogodak; // last hit of the hit test
    Point texPozicija;       // texel of the current stroke point
    Point texPozicijaOld;    // texel of the previous one; (0, 0): none
    int32_t brX = 0, brY = 0, brInd = 0, recAlfa = 0;
    glm::vec3 prethodnaPozicija{0.f}; // pointer position of the last drag step (pixels)
    glm::vec3 lastDirection{0.f};     // last pointer movement of the stroke
    int32_t suzenjeNaKraju = 1;       // radius step of the end taper
    int32_t suzenjeNaPocetku = 1;     // radius step of the start growth
    float lastDistance = 0;           // screen length of the last drag step
    int32_t scaleTex = 2;             // down-scaling of texture brushes
    int32_t countFrame = 0;           // resting spray frames
    int32_t stikerX = 0, stikerY = 0; // scene: stamp cell (row from top, column from left)
    bool teksturaSaBojenjem = false;  // scene: tint texture brushes with the paint colour
    bool isTackastaPecat = false;     // scene: the texture brush is a 127 x 127 stamp
    std::string lakType = "glitter";  // "glitter" also writes the glitter mask
    std::vector<std::shared_ptr<eng::Texture>> listTexture;              // [red, green] canvases
    std::vector<std::shared_ptr<eng::Texture>> listTextureMaskaSljokice; // [red, green] masks
    eng::Ref<FaceShader> faceShader;                                     // scene
    int32_t prored = 0;                   // spacing counter of growth and taper
    eng::Ref<eng::SceneObject> toolDraw;  // scene: tool marker following the finger
    eng::Ref<MenuManager> menuManger;     // scene
    eng::Ref<eng::Animator> animatorDesk; // scene: the make-up desk panel

    // Canvas and brush.
    void UcitajFarbu();                     // working arrays := pixels of the active pair
    void UcitajCetkicu();                   // builds arrayCetkice from the brush settings
    void LoadTextureFromHead();             // refills listTexture / listTextureMaskaSljokice
    void SetTextureForEdit();               // activates the pair isRed picks, reloads the arrays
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
    // parametric brush.
    void NamestiListuBojaZaTexturu(std::span<const Point> arrayOfPozicije, int32_t n,
                                   bool isEndOfLine);

    // Whole canvases and face-part regions (x0, y0, x1, y1; ends exclusive).
    void Clear();        // active pair to blank, undo emptied
    void ResetTexture(); // all four canvases to blank; green pair left active
    void ClearDesign(bool isFromLeft, glm::vec4 pozicije);
    void ClearTextFromObraz(bool isFromLeft);
    void ClearTextFromLiner(bool isFromLeft);
    void ClearTextFromSenka(bool isFromLeft);
    void ClearTextFromUsta(bool isFromLeft);
    void CopyDesignSimetric(bool isFromLeft, glm::vec4 pozicije);
    void CopyTexFromObraz(bool isFromLeft);
    void CopyTexFromLiner(bool isFromLeft);
    void CopyTexFromSenka(bool isFromLeft);

    // Undo: records of the active pair before a stroke's first paint and before every
    // region clear or copy; restores into the pair the record came from.
    // Redo: each undo keeps what it replaced as a redo record for the same pair; a new
    // record (stroke, clear, copy) empties redo, and so does everything that empties undo.
    void PushToUndo();
    void UndoAction();
    void RedoAction();
    int undoCount() const { return int(listUndo.size()); }
    int redoCount() const { return int(redo_.size()); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override; // the stroke driver

  private:
    struct UndoTarget {
        std::weak_ptr<eng::Texture> farba, maska;
    };
    struct RedoRecord {
        std::shared_ptr<eng::Texture> farba, maska; // what the undo replaced
        UndoTarget cilj;
    };
    struct Sync { // what a texture held after our last upload
        const eng::Texture* tex = nullptr;
        uint64_t version = 0;
    };

    void Upload(); // both working arrays into their textures, then Apply
    void UploadOne(eng::Texture* tex, const std::vector<eng::Color32>& px, Sync& sync, bool full);
    void MarkAllDirty();
    void EmptyUndo();
    // Adds a record of the given pair's current pixels to undo, dropping the oldest past
    // the limit; leaves redo alone (PushToUndo empties it, RedoAction must not).
    void PushRecord(const std::shared_ptr<eng::Texture>& farba,
                    const std::shared_ptr<eng::Texture>& maska);
    // Puts a record's pixels into its pair; false when that pair is gone.
    bool Restore(const eng::Texture& farba, const eng::Texture& maska, const UndoTarget& cilj);
    void PaintDab();             // five copies of texPozicija
    void PushBeforeFirstPaint(); // undo record at a stroke's first paint
    void Press(glm::vec3 P, float T);
    void Release();
    void Hold(glm::vec3 P, float T);
    void Rest(glm::vec3 P);
    bool RegionIndexOk(int index, int j, int i) const;

    std::vector<UndoTarget> undoCilj_; // parallel to listUndo
    std::vector<RedoRecord> redo_;     // newest last; at most kUndoLimit
    std::vector<Point> tacke_;         // stroke points, reused
    int dirtyMin_ = 1, dirtyMax_ = 0;  // rows composited since the last upload
    Sync farbaSync_, maskaSync_;
};
