// SaveManager: puts a design on the device and brings it back.
// Start-up reads the saved list (the first start makes the folders and the list from the
// asset "XML/StartSave"; a later start that finds the list missing or broken keeps the
// damaged file as "SavedItems.xml.bad" and rebuilds the list from the design documents
// present). A save (SaveDesignFunc) is a routine over a few frames: the design document,
// the four canvases ("RedTex" n ".png" ... in the data folder) and the thumbnail
// "thumbScreenShoot" n ".png" (the centred W x W square of the screen drawn without the
// interface, scaled to W/4), then the list entry last, so a failure at any step leaves the
// old list valid and never lists a design whose files are missing; the failed save's files
// are removed, the interface comes back and the error is logged. PNG encoding runs on a
// helper thread; the files are written on the frame thread, one a frame.
// LoadDesign applies the document to the girl and puts the canvases back on the face (a
// canvas file that is missing, broken or not 512 x 512 becomes a blank canvas, logged), then
// the painting engine continues on them.
// The working design is the look in progress, in the same format under its own names
// ("Save/XML/WorkingDesign.xml", "WorkingRedTex.png" ...), never listed: written when the
// scene ends and after each minute of play with changes (canvases first, document last),
// put back at the next start; a damaged one is set aside as ".bad".
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/gfx/Texture.h"
#include "src/catalogue/CatalogueRecords.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class Canvas;
}
class FaceShader;
class Farbanje;
class Girl;
class GirlData;

class SaveManager : public eng::Component {
  public:
    eng::Ref<eng::Canvas> interfejsCamera; // the interface root's canvas, off for the thumbnail
    eng::Ref<FaceShader> faceShader;
    eng::Ref<Farbanje> farbanje;
    eng::Ref<Girl> girl;
    // The textures this manager last loaded into each face slot, by parts::kCanvases order
    // (RedTex, RedSljokiceTex, GreenTex, GreenSljokiceTex); released by the next load.
    std::array<std::shared_ptr<eng::Texture>, 4> loaded;

    // Called when a save ends: its number, or 0 when it failed (tests, the notice).
    std::function<void(int saveIndex)> onSaveEnded;

    void Awake() override;     // reads the saved list
    void Update() override;    // the minute clock of the working design
    void OnDestroy() override; // the game ends: the look in progress is kept

    // The working design. After a command: marks the look changed when it (its document or
    // the paint's undo steps) differs from the look last kept, so showing a screen does not
    // count. Changes that come by no command are found at the minute as well.
    static constexpr float kWorkingSeconds = 60;
    void NoteCommand() { changed_ = changed_ || HasChanges(); }
    bool HasChanges() const;
    void WriteWorkingDesignLater(); // encoded off the frame thread, written over frames
    bool WriteWorkingDesignNow();   // encoded and written before it returns
    bool writingWorking() const { return writingWorking_; }
    // Puts the working design back; false when there is none or it was damaged (then its
    // files are set aside as ".bad" and logged; nothing is applied).
    bool LoadWorkingDesign();
    static void RemoveWorkingDesign();
    static std::string WorkingDocumentPath();
    static std::string WorkingCanvasPath(std::string_view stem);
    // Starts the look over: the default girl, blank canvases, no undo, no working design.
    void NewLook();

    void SaveDesignFunc(); // starts the save routine (refused, logged, while one runs)
    bool saving() const { return saving_; }
    int lastSave() const { return lastSave_; } // the last save's number, 0 when it failed
    // Loads the design with that save number; false (nothing applied) when its document is
    // missing or broken.
    bool LoadDesign(const SaveItem& save);
    void LoadTextureFace(int n);
    // One PNG file as a readable, writable RGBA texture; none when missing or broken.
    static std::shared_ptr<eng::Texture> GetTextureFormPath(const std::string& path);

    // The screen rectangle the thumbnail is taken from: as wide as the screen, square,
    // centred vertically (bottom edge (H - W) / 2).
    struct Square {
        int x, y, side;
    };
    static Square CaptureSquare(int screenW, int screenH);
    // The files of design n, full paths, in the order a delete removes them.
    static std::array<std::string, 6> DesignFiles(int n);
    static std::string CanvasPath(std::string_view stem, int n);
    static std::string ThumbnailPath(int n);

    // Start-up's reading of the saved list, callable again by tests.
    static void ReadSavedList();

  private:
    eng::Routine SaveRoutine();
    eng::Routine WorkingRoutine();
    void Unchanged(); // what is on show is what the working design (or the default) holds
    void PutCanvases(std::array<std::shared_ptr<eng::Texture>, 4> canvases,
                     const std::string& suffix);
    void Apply(GirlData& record, const std::string& what);
    bool saving_ = false;
    bool writingWorking_ = false;
    bool changed_ = false;
    bool baseline_ = false;
    uint64_t farbanjeChanges_ = 0;
    std::string lastText_; // the design document of the look last kept (or started)
    float sinceWorking_ = 0;
    eng::RoutineId working_ = 0;
    int lastSave_ = -1;
};
