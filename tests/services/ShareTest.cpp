// Share in the game scene: the capture (what is read, with what showing, and the file), the
// targets and their text-field rules, and where Share sends the picture and the text on a
// desktop and on a phone.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/io/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scene/Commands.h"
#include "src/controller/Aplikacija.h"
#include "src/core/SharedState.h"
#include "src/language/LanguageManager.h"
#include "src/services/FacebookManager.h"
#include "src/services/ServiceTexts.h"
#include "src/services/ServicesState.h"
#include "src/services/ShareManager.h"
#include "tests/UniqueTemp.h"
#include "tests/game/GameFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Drives the share panel in the game scene while recorders take the place of the screen, the web
// browser, the share sheet and the phone's native side. A test first opens the panel and lets the
// capture write its picture file, which every later sending step relies on. Naming a target to
// ShareTo stores it and applies that target's rule to the text field; calling ShareTo without a
// name sends the picture and text to the stored target. Depending on the platform and target, they
// end up with the native host, a share sheet, a web address, the Facebook manager or an export
// folder.
constexpr const char* kStore = "https://store.example/glamface?ref=share&x=1";

class Share : public GameFixture {
  protected:
    Share() : GameFixture(Start{true, 2, "ShareMenu"}) {}
    void SetUp() override {
        GameFixture::SetUp();
        share = scene.FindComponent<ShareManager>(true);
        ui = scene.Find("Canvas")->GetComponent<eng::Canvas>();
        ASSERT_TRUE(share && ui && share->inputShareText.get() && share->appLogo.get());
        pictures = UniqueTempDir("glam_pictures");
        // The "Pictures" folder inside the temporary one is not created here, so the first export
        // has to make it.
        share->exportFolder = (pictures / "Pictures").string();
        // Choosing Twitter fills the text field with this address, which the target table below
        // compares against.
        if (Aplikacija* a = Shared().aplikacija.get()) a->rateUrlGooglePlay = kStore;
        eng::Application::SetURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // The screen as the renderer gives it: a picture that differs at every texel.
        eng::SetScreenReader([this](int x, int y, int w, int h) {
            reads.push_back({x, y, w, h});
            // Noted at the moment of reading, because the interface and the logo are both switched
            // back before the capture ends and could not be checked later.
            readWithInterface = ui->enabled();
            readWithLogo = share->appLogo->activeSelf();
            auto t = std::make_shared<eng::Texture>(w, h);
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                    t->Pixels()[size_t(j * w + i)] = {uint8_t(i), uint8_t(j), uint8_t(i + j), 255};
            return t;
        });
    }
    void TearDown() override {
        // The reader and the opener capture this fixture, so they are removed before the scene is
        // torn down and the members go.
        eng::SetScreenReader({});
        eng::Application::SetURLOpener(nullptr);
        eng::Application::SetPictureSharer(nullptr);
        eng::Application::SetPlatform(eng::PlatformKind::LinuxPlayer);
        glam::SetNativeHost(nullptr);
        GameFixture::TearDown();
        std::error_code ec;
        fs::remove_all(pictures, ec);
    }
    bool Run(const std::string& command) { return glam::CommandTable::Of(scene)->Run(command); }
    // The share panel opened and its picture taken.
    void OpenAndCapture() {
        // A failed assertion in here ends just this helper, not the test that called it.
        ASSERT_TRUE(Run("share"));
        // The capture is spread over several frames. The limit of 20 makes one that never finishes
        // fail the check below instead of looping forever.
        for (int i = 0; i < 20 && share->capturing(); ++i)
            Step();
        ASSERT_FALSE(share->capturing());
    }
    std::string Field() const { return share->inputShareText->text(); }
    std::vector<fs::path> Exported() const {
        std::vector<fs::path> out;
        // A missing folder counts as no exports, since nothing may have been written yet.
        if (fs::exists(pictures / "Pictures"))
            for (const auto& e : fs::directory_iterator(pictures / "Pictures"))
                out.push_back(e.path());
        return out;
    }
    int Lines(const std::string& prefix) const {
        int n = 0;
        // The comparison yields 0 or 1, so adding it counts the matching entries. The log grows
        // through a test, so callers compare counts taken before and after a step.
        for (const auto& e : log.entries())
            n += e.text.starts_with(prefix);
        return n;
    }

    ShareManager* share = nullptr;
    eng::Canvas* ui = nullptr;
    fs::path pictures;
    std::vector<std::string> opened;
    std::vector<std::array<int, 4>> reads;
    // Both start at the opposite of what a good capture leaves, so a capture that never reads the
    // screen cannot pass.
    bool readWithInterface = true, readWithLogo = false;
    eng::LogCapture log;
};

TEST_F(Share, TheCaptureIsTheCentredSquareWithoutTheInterfaceWithTheLogo) {
    eng::Application::SetScreenSize(1080, 1920);
    Step();
    OpenAndCapture();
    ASSERT_EQ(reads.size(), 1u);
    // The square is as wide as the screen and centred in its height: (1920 - 1080) / 2 = 420
    // texels are left below it and as many above.
    EXPECT_EQ(reads[0], (std::array<int, 4>{0, 420, 1080, 1080}));
    EXPECT_FALSE(readWithInterface);
    EXPECT_TRUE(readWithLogo);
    EXPECT_TRUE(ui->enabled());
    EXPECT_FALSE(share->appLogo->activeSelf());

    // The file: 24-bit RGB (PNG colour type 2), W x W, the texels as read.
    const auto bytes = eng::Files::ReadAllBytes(ShareManager::SharePath());
    // A PNG starts with an 8-byte signature, then the header chunk's length, name, width and
    // height at 4 bytes each. That puts the bit depth at byte 24 and the colour type at byte 25.
    ASSERT_TRUE(bytes && bytes->size() > 26);
    EXPECT_EQ((*bytes)[24], 8);
    EXPECT_EQ((*bytes)[25], 2);
    std::string error;
    auto png = eng::Texture::DecodePNG(*bytes, &error);
    ASSERT_TRUE(png) << error;
    ASSERT_EQ(png->width(), 1080);
    ASSERT_EQ(png->height(), 1080);
    // The points lie off the diagonal, so a flipped or transposed picture is caught: (17, 1079)
    // has green 55, but turned upside down it would have 0. Alpha reads 255 because an RGB file
    // carries none.
    for (auto [x, y] : {std::pair{0, 0}, {1079, 0}, {17, 1079}, {600, 333}})
        EXPECT_EQ(png->GetPixel32(x, y),
                  (eng::Color32{uint8_t(x), uint8_t(y), uint8_t(x + y), 255}))
            << x << "," << y;

    // The preview shows the whole square, from its lower-left corner.
    auto* preview = share->uiImgShare.get();
    ASSERT_TRUE(preview && preview->sprite && share->textureShare);
    EXPECT_EQ(preview->sprite->texture, share->textureShare);
    EXPECT_EQ(share->textureShare->format(), eng::TextureFormat::RGB24);
    EXPECT_EQ(preview->sprite->w, 1080);
    EXPECT_EQ(preview->sprite->h, 1080);
    EXPECT_EQ(preview->sprite->y, 0);
    EXPECT_EQ(preview->sprite->pivotX, 0);
    EXPECT_EQ(preview->sprite->pivotY, 0);
}

TEST_F(Share, ACaptureWithoutAPictureOrAnImageSaysSo) {
    share->SetShareDesign(nullptr);
    EXPECT_TRUE(log.Contains("SetShareDesign get null for Image UI"));
    EXPECT_FALSE(share->capturing());
    eng::SetScreenReader([](int, int, int, int) { return std::shared_ptr<eng::Texture>(); });
    OpenAndCapture();
    EXPECT_TRUE(log.Contains("Textura screen shoot shared je prazna - null"));
    // A capture that gets no picture still has to finish its clean-up, or the game would stay
    // without its interface.
    EXPECT_TRUE(ui->enabled());
}

TEST_F(Share, EachTargetSetsTheFieldAsItsRuleSays) {
    OpenAndCapture();
    struct Row {
        const char* target;
        const char* before;
        std::string after;
        bool sharedAtOnce;
    };
    // An unknown target leaves the field alone but is still stored as the chosen one. Instagram
    // alone sends as soon as it is chosen, which shows as one more "ShareTo: " line and one more
    // exported file.
    const Row rows[] = {
        {ShareManager::kFacebook, "hello", " ", false},
        {ShareManager::kTwitter, "hello", kStore, false},
        {ShareManager::kInstagram, "as typed", "as typed", true},
        {"ShareToElsewhere", "kept", "kept", false},
    };
    for (const Row& r : rows) {
        share->inputShareText->SetText(r.before);
        const int before = Lines("ShareTo: ");
        const size_t files = Exported().size();
        share->ShareTo(r.target);
        EXPECT_EQ(share->functionShare, r.target);
        EXPECT_EQ(Field(), r.after) << r.target;
        EXPECT_EQ(Lines("ShareTo: ") - before, r.sharedAtOnce ? 1 : 0) << r.target;
        EXPECT_EQ(Exported().size() - files, r.sharedAtOnce ? 1u : 0u) << r.target;
    }
    EXPECT_TRUE(log.Contains("ShareTo: ShareToInstagram"));
    EXPECT_TRUE(log.Contains("ShareText: as typed"));
}

TEST_F(Share, TheFieldsHintFollowsTheLanguage) {
    eng::Text* hint = share->inputShareText->placeholder.get();
    LanguageManager* manager = LanguageManager::Instance();
    ASSERT_TRUE(hint && manager);
    std::vector<std::string> shown;
    for (const char* code : {"_jp", "_eng"}) {
        manager->setChangeLanguageSceneMenu(code);
        Step();
        EXPECT_EQ(hint->text, LanguageManager::Text(texts::kSharePlaceholder)) << code;
        shown.push_back(hint->text);
    }
    // Without this, a hint with the same words in both languages would pass the checks above even
    // if it never changed.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[1], texts::kSharePlaceholder.english);
}

TEST_F(Share, OnADesktopTwitterGetsTheTextInItsWebAddressAndThePictureIsExported) {
    OpenAndCapture();
    ASSERT_TRUE(Run("share.twitter"));
    Step(3);
    ASSERT_TRUE(share->inputShareText->isActiveAndEnabled());
    // Set after the target is chosen, because choosing Twitter overwrites the field with the store
    // address.
    share->inputShareText->SetText("Mon look é #1 & \"more\" ;rm -rf ~");
    ASSERT_TRUE(Run("share.send"));
    ASSERT_EQ(opened.size(), 1u);
    // Everything outside the unreserved characters is percent-encoded by its UTF-8 bytes: é
    // becomes %C3%A9 and a space %20, while "-" and "~" stay. A bare "&" or "#" would end the text
    // parameter early and cut the post short.
    EXPECT_EQ(opened[0], "https://twitter.com/intent/tweet?text=Mon%20look%20%C3%A9%20%231%20%26%20"
                         "%22more%22%20%3Brm%20-rf%20~");
    const auto files = Exported();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].string(), share->lastExport());
    // The export is an exact copy of the captured file, not a new encoding of it.
    EXPECT_EQ(eng::Files::ReadAllBytes(files[0]),
              eng::Files::ReadAllBytes(ShareManager::SharePath()));
    EXPECT_TRUE(log.Contains("ShareTo: ShareToTwitter"));
    EXPECT_TRUE(log.Contains("ShareText: Mon look é #1 & \"more\" ;rm -rf ~"));
    // The notice says where it went.
    Step(2);
    auto* notice = scene.Find("Canvas/popUpInfo/Notice/NoticeText/NoticeTextLabel");
    ASSERT_TRUE(notice);
    const std::string said = notice->GetComponent<eng::Text>()->text;
    // The notice is checked for the file's name alone, so the wording and any folder shown around
    // it may change freely.
    EXPECT_NE(said.find(files[0].filename().string()), std::string::npos) << said;
}

TEST_F(Share, APlatformWithAShareSheetTakesThePictureAndNothingIsExported) {
    std::vector<std::pair<std::vector<uint8_t>, std::string>> sheet;
    eng::Application::SetPictureSharer(
        [&](std::span<const uint8_t> png, const std::string& name, const std::string&) {
            // The bytes are copied, since a span does not own them and they are compared after the
            // call has returned. Returning true says the sheet took the picture, which is what
            // keeps the export from happening.
            sheet.push_back({{png.begin(), png.end()}, name});
            return true;
        });
    OpenAndCapture();
    share->ShareTo(ShareManager::kInstagram);
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0].first, eng::Files::ReadAllBytes(ShareManager::SharePath()));
    EXPECT_TRUE(sheet[0].second.starts_with("Glamface ") && sheet[0].second.ends_with(".png"))
        << sheet[0].second;
    EXPECT_TRUE(Exported().empty());
    // A sheet that cannot take it (the browser refused both ways): the folder as before.
    eng::Application::SetPictureSharer(
        [](std::span<const uint8_t>, const std::string&, const std::string&) { return false; });
    // The same call with a sheet that returns false falls through to the export, so exactly one
    // file appears now.
    share->ShareTo(ShareManager::kInstagram);
    EXPECT_EQ(Exported().size(), 1u);
}

TEST_F(Share, TheSocialPageGetsThePostsText) {
    OpenAndCapture();
    ASSERT_TRUE(Run("share.facebook"));
    EXPECT_EQ(Field(), " ");
    share->inputShareText->SetText("My look");
    ASSERT_TRUE(Run("share.send"));
    // The post's text is handed to the Facebook manager, which is asked to share once; no web
    // address is opened on this path.
    auto* facebook = scene.Find("FacebookManager")->GetComponent<FacebookManager>();
    EXPECT_EQ(facebook->textToShare, "My look");
    EXPECT_EQ(log.Count("__________SharePost()__________SharePost"), 1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(Share, OnAPhoneTheHostGetsThePicturesPathAndTheText) {
    auto host = std::make_shared<glam::RecordingHost>();
    glam::SetNativeHost(host);
    eng::Application::SetPlatform(eng::PlatformKind::Android);
    OpenAndCapture();
    // Drops whatever the host was told up to here, so the count below covers the sharing calls
    // alone.
    host->calls.clear();
    share->ShareTo(ShareManager::kTwitter);
    share->inputShareText->SetText("look");
    share->ShareTo();
    // Three calls to ShareTo make two host calls: naming Twitter just selects it, the call without
    // a name sends, and naming Instagram sends at once. Instagram leaves the field as it is, so
    // "look" goes out again.
    share->ShareTo(ShareManager::kInstagram);
    ASSERT_EQ(host->calls.size(), 2u);
    EXPECT_EQ(host->calls[0],
              (glam::NativeCall{"ShareToTwitter", {ShareManager::SharePath(), "look"}}));
    EXPECT_EQ(host->calls[1],
              (glam::NativeCall{"ShareToInstagram", {ShareManager::SharePath(), "look"}}));
    EXPECT_TRUE(Exported().empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(Share, ShareWithNoTargetOnlyWritesItsTwoLines) {
    OpenAndCapture();
    share->inputShareText->SetText("x");
    const size_t before = log.entries().size();
    // No target was chosen, so nothing follows "ShareTo: " in the log. The exact count of two
    // lines also rules out a message from any sending path.
    share->ShareTo();
    ASSERT_EQ(log.entries().size() - before, 2u);
    EXPECT_EQ(log.entries()[before].text, "ShareTo: ");
    EXPECT_EQ(log.entries()[before + 1].text, "ShareText: x");
    EXPECT_TRUE(Exported().empty());
}

} // namespace
