/*
 * Takes the share picture over several frames and then sends it to the chosen target.
 * SetShareDesign starts Capture, which leaves the picture in three places: textureShare, the
 * preview sprite and the file at SharePath. ShareTo(target) records the choice, and ShareTo() acts
 * on it, through the native host on Android and through ShareOnDesktop elsewhere. Both of those
 * work from the file, not the texture, so a capture has to finish before sharing. Grab is a
 * separate, smaller path that fills textureShare only.
 */
#include "src/services/ShareManager.h"

#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Screen.h"
#include "engine/io/Files.h"
#include "engine/io/Limits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "src/core/GlobalVariables.h"
#include "src/language/LanguageManager.h"
#include "src/services/FacebookManager.h"
#include "src/services/NativeHost.h"
#include "src/services/ServiceTexts.h"
#include "src/services/ShareExport.h"
#include "src/ui/PopUps.h"

#include <cstdlib>
#include <ctime>

std::string ShareManager::SharePath() {
    return GlobalVariables::GetDataPath() + "ShareScreenShoot.png";
}

void ShareManager::Awake() {
    // The logo overlay belongs in the picture only, so it starts hidden; Capture shows it and
    // hides it again.
    if (eng::SceneObject* logo = appLogo.get()) logo->SetActive(false);
    // A bridge that is already set is kept; the search by name only fills a gap.
    if (!facebookManager.get())
        if (eng::SceneObject* o = scene().Find("FacebookManager"))
            facebookManager = o->GetComponent<FacebookManager>();
}

std::string ShareManager::FieldText() const {
    const eng::InputField* f = inputShareText.get();
    return f ? f->text() : std::string();
}

void ShareManager::SetFieldText(const std::string& t) {
    if (eng::InputField* f = inputShareText.get()) f->SetText(t);
}

void ShareManager::SetShareDesign(eng::Image* image) {
    if (!image) {
        eng::Log::Error("SetShareDesign get null for Image UI");
        return;
    }
    uiImgShare = image;
    // A second call while a capture runs drops the first one midway. Its canvas may still be off
    // and its logo on; the new run sets both again and restores them at its end.
    if (capture_) StopRoutine(capture_);
    capture_ = StartRoutine(Capture());
}

eng::Routine ShareManager::Capture() {
    capturing_ = true;
    // 1. The head alone with the logo; the old preview goes at once.
    if (eng::Canvas* ui = interfejsCamera.get()) ui->SetEnabled(false);
    // These changes show only in a frame drawn after them, which is why the screen is read after
    // further waits and not here.
    if (eng::SceneObject* logo = appLogo.get()) logo->SetActive(true);
    if (eng::Image* img = uiImgShare.get()) img->sprite = nullptr;
    sprite.reset();
    co_await eng::NextFrame{};
    // 2.
    textureShare.reset();
    co_await eng::NextFrame{};
    // 3, 4. The square of the frame just drawn.
    co_await eng::EndOfFrame{};
    const Square sq =
        CaptureSquare(eng::Application::screenWidth(), eng::Application::screenHeight());
    if (auto shot = eng::ReadScreenPixels(sq.x, sq.y, sq.side, sq.side)) {
        textureShare = std::make_shared<eng::Texture>(sq.side, sq.side, eng::TextureFormat::RGB24);
        textureShare->name = "ShareScreenShoot";
        textureShare->SetPixels32(shot->Pixels());
        textureShare->Apply();
    }
    co_await eng::NextFrame{};
    // 5, 6. The file, the preview, the interface back.
    co_await eng::EndOfFrame{};
    if (textureShare) {
        // A failed write is only logged; the preview below still appears, since it uses the
        // texture in memory.
        if (!eng::Files::WriteAllBytes(SharePath(), textureShare->EncodeToPNG()))
            eng::Log::Error("The share picture could not be written to " +
                            eng::Escaped(SharePath()));
        const int w = textureShare->width(), h = textureShare->height();
        auto s = std::make_shared<eng::Sprite>();
        s->name = "ShareScreenShoot";
        s->texture = textureShare;
        s->x = 0;
        // The texture is already the cut square, so w equals h and this offset is 0: the sprite
        // covers the whole texture.
        s->y = float((h - w) / 2);
        s->w = s->h = float(w);
        s->pivotX = s->pivotY = 0;
        sprite = s;
        if (eng::Image* img = uiImgShare.get()) img->sprite = sprite;
    } else {
        eng::Log::Error("Textura screen shoot shared je prazna - null");
    }
    // Reached with or without a picture, so a failed read does not leave the interface switched
    // off.
    if (eng::Canvas* ui = interfejsCamera.get()) ui->SetEnabled(true);
    if (eng::SceneObject* logo = appLogo.get()) logo->SetActive(false);
    capturing_ = false;
    // Clearing the id keeps a later SetShareDesign from stopping a routine that has already ended.
    capture_ = 0;
}

void ShareManager::Update() {
    // grab stays true until Grab finishes at the end of a frame; grabbing_ keeps further updates
    // from starting a second routine meanwhile.
    if (grab && !grabbing_) {
        grabbing_ = true;
        StartRoutine(Grab());
    }
}

eng::Routine ShareManager::Grab() {
    co_await eng::EndOfFrame{};
    const Square sq =
        CaptureSquare(eng::Application::screenWidth(), eng::Application::screenHeight());
    if (auto shot = eng::ReadScreenPixels(sq.x, sq.y, sq.side, sq.side)) {
        textureShare = std::make_shared<eng::Texture>(sq.side, sq.side, eng::TextureFormat::RGB24);
        textureShare->SetPixels32(shot->Pixels());
        textureShare->Apply();
    }
    // Both flags are cleared even when the read fails, so a request is tried once; textureShare
    // then keeps what it held.
    grab = false;
    grabbing_ = false;
}

void ShareManager::ShareTo(const std::string& target) {
    // Set before the branches because the Instagram one calls ShareTo(), which reads it. An
    // unknown target is stored too, but Share then only logs it.
    functionShare = target;
    if (target == kFacebook) {
        SetFieldText(" ");
    } else if (target == kInstagram) {
        ShareTo();
    } else if (target == kTwitter) {
        // An empty storeAddress must not be called, as std::function would throw; the field is
        // emptied instead.
        SetFieldText(storeAddress ? storeAddress() : std::string());
    }
}

void ShareManager::ShareTo() {
    const std::string target = functionShare, shareText = FieldText();
    // Every platform but Android takes the desktop path. The social page bridge gets its post on
    // both, and off Android the picture is exported as well.
    const bool host = eng::Application::platform() == eng::PlatformKind::Android;
    if (target == kFacebook) {
        if (FacebookManager* f = facebookManager.get()) f->SharePost(shareText);
        if (!host) ShareOnDesktop(target, shareText);
    } else if (target == kInstagram || target == kTwitter) {
        if (host)
            (void)glam::CurrentNativeHost().Call(target, {SharePath(), shareText});
        else
            ShareOnDesktop(target, shareText);
    }
    eng::Log::Debug("ShareTo: " + eng::Escaped(target));
    eng::Log::Debug("ShareText: " + eng::Escaped(shareText));
}

void ShareManager::ShareOnDesktop(const std::string& target, const std::string& shareText) {
    auto notice = [this](const std::string& t) {
        if (PopUpInfo* p = popUpInfo.get()) p->ShowAlert(t);
    };
    eng::Files::ReadError err;
    auto png = eng::Files::TryReadAllBytes(SharePath(), eng::Limits::kTexture, &err);
    glam::share::ExportResult r;
    if (!png) {
        r.error = "the share picture cannot be read (" + err.text + ")";
    } else {
        // One local time serves both the share sheet's file name and the exported file's name.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // A platform with a share sheet (a browser) takes the picture itself.
        if (eng::Application::SharePicture(*png, glam::share::DatedName(local, 1), "Glamface")) {
            eng::Log::Info("Share: the picture went to the platform's share sheet");
            if (target == kTwitter) eng::Application::OpenURL(glam::share::TweetAddress(shareText));
            // Once the platform has taken the picture nothing goes to the folder: no notice
            // appears and lastExport_ keeps its earlier value.
            return;
        }
        const std::string folder =
            exportFolder.empty() ? glam::share::PicturesFolder() : exportFolder;
        r = glam::share::ExportPicture(*png, folder, local);
    }
    if (!r.ok) {
        // On failure the detailed reason goes to the log and the player sees only the general
        // text; Twitter's address is not opened.
        eng::Log::Error("Share: " + r.error);
        notice(LanguageManager::Text(texts::kShareFailed));
        return;
    }
    lastExport_ = r.path;
    eng::Log::Info("Share: the picture is in " + eng::Escaped(r.path));
    // An exported path contains a slash, because ExportPicture joins folder and name with one, so
    // rfind finds it.
    const size_t slash = r.path.rfind('/');
    const std::string file = r.path.substr(slash + 1);
    std::string dir = r.path.substr(0, slash);
    // The home folder as a player writes it.
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::string h = home;
        // The slash in the test stops a partial match: with HOME "/home/ana", "/home/ana/Pictures"
        // becomes "~/Pictures", but "/home/ana2" stays as it is.
        if (dir == h || dir.starts_with(h + "/")) dir.replace(0, h.size(), 1, '~');
    }
    notice(LanguageManager::Text(texts::kSharePictureSaved) + "\n" + dir + "/\n" + file);
    if (target == kTwitter) eng::Application::OpenURL(glam::share::TweetAddress(shareText));
}
