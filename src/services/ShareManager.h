// ShareManager: shares a picture of the finished face. Opening the share pop-up hands it
// the pop-up's preview image (SetShareDesign), which starts the capture: for a few frames
// the interface root's canvas is off and the logo overlay on, the W x W square of the
// screen from the bottom edge (H - W) / 2 is read after rendering (W, H: the view's width
// and height), written as a 24-bit RGB PNG "ShareScreenShoot.png" in the data folder and
// shown in the preview. The player picks a target (ShareTo(target)) and presses Share
// (ShareTo()):
//
//   target              on choosing                          on Share
//   "ShareToFacebook"   the text field := " "                the social page bridge's SharePost
//   "ShareToInstagram"  shares at once with the field's text the host's "ShareToInstagram"
//   "ShareToTwitter"    the text field := the store address  the host's "ShareToTwitter"
//
// The host's methods take the picture's full path and the text. A desktop has no host
// activity: there Share puts the picture in the player's pictures folder under a dated
// name (ShareExport.h) and says where in a notice, and Twitter also opens its web share
// address with the text; the social page target exports the picture the same way.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Canvas;
class Image;
class InputField;
} // namespace eng
class FacebookManager;
class PopUpInfo;

class ShareManager : public eng::Component {
  public:
    static constexpr const char* kFacebook = "ShareToFacebook";
    static constexpr const char* kInstagram = "ShareToInstagram";
    static constexpr const char* kTwitter = "ShareToTwitter";
    static std::string SharePath(); // the data folder + "ShareScreenShoot.png"

    std::shared_ptr<eng::Texture> textureShare;
    eng::Ref<eng::Image> uiImgShare;
    eng::Ref<eng::Canvas> interfejsCamera; // the interface root's canvas, off for the capture
    eng::Ref<eng::SceneObject> appLogo;    // the logo overlay: only in the picture
    eng::Ref<FacebookManager> facebookManager;
    std::shared_ptr<eng::Sprite> sprite;
    std::string functionShare;
    eng::Ref<eng::InputField> inputShareText;
    bool grab = false; // set: the next rendered frame's square goes to textureShare

    // The desktop's notice (where the picture went), in the current language.
    eng::Ref<PopUpInfo> popUpInfo;
    // The store page address the Twitter target fills in (the controller's).
    std::function<std::string()> storeAddress;
    // Where the desktop's exports go (tests); empty: the player's pictures folder.
    std::string exportFolder;

    void SetShareDesign(eng::Image* image);
    void ShareTo(const std::string& target);
    void ShareTo();
    bool capturing() const { return capturing_; }
    const std::string& lastExport() const { return lastExport_; } // the desktop's last picture

    void Awake() override;
    void Update() override;

    // The square a capture reads: left 0, bottom (H - W) / 2, side W.
    struct Square {
        int x, y, side;
    };
    static Square CaptureSquare(int screenW, int screenH) {
        return {0, (screenH - screenW) / 2, screenW};
    }

  private:
    eng::Routine Capture();
    eng::Routine Grab();
    void ShareOnDesktop(const std::string& target, const std::string& shareText);
    std::string FieldText() const;
    void SetFieldText(const std::string& t);
    bool capturing_ = false, grabbing_ = false;
    eng::RoutineId capture_ = 0;
    std::string lastExport_;
};
