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

    void Awake() override; // reads the saved list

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
    bool saving_ = false;
    int lastSave_ = -1;
};
