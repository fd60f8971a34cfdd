// The sound manager (first run, off, a second one), the options screen (sound toggle,
// stored language, the store page), SoundClick, InAppReview, and the SDL device on the
// dummy driver.
#include "src/core/SharedState.h"
#include "src/core/SoundManager.h"
#include "src/ui/AplicationOption.h"
#include "tests/UniqueTemp.h"
#include "tests/menus/MenuFixture.h"

#include "engine/core/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SdlAudio.h"

#include <filesystem>

using namespace menus_test;

namespace {

// These tests record which clips the sound manager plays and check what it leaves in the
// preferences on disk. The Sound fixture gives each test its own data directory and an emptied
// null device, so a test begins as a first run. Options adds a manager and an options screen on
// top of that, but leaves the first frame to the test. The store review is tried with a fake
// service, and the last test leaves the fixtures aside to load real clips through the SDL device.
class Sound : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        dir = UniqueTempDir("glam-sound");
        // The path is set before the preferences are reset, so that the next read comes from this
        // directory and not from values still in memory.
        eng::Files::SetDataPath(dir.string());
        eng::Prefs::Reset();
        eng::Audio::SetDevice(nullptr);
        played().clear();
    }
    void TearDown() override {
        // The preferences are dropped and the path is cleared before the directory is deleted, so
        // neither still refers to it.
        eng::Prefs::Reset();
        eng::Files::SetDataPath("");
        std::filesystem::remove_all(dir);
        SceneTest::TearDown();
    }
    static std::vector<std::string>& played() { return eng::Audio::Null().played; }
    // The preference as the next start reads it from the disk.
    static int StoredSound() {
        // Resetting drops the values in memory, so a setting that was changed but not saved would
        // not be seen. The result -1 means the key is absent, which differs from a stored 0.
        eng::Prefs::Reset();
        return eng::Prefs::HasKey("SoundOn") ? eng::Prefs::GetInt("SoundOn") : -1;
    }
    void PlayAll() {
        SoundManager::PlayClick();
        SoundManager::PlayShutter();
        SoundManager::PlayBuy();
        SoundManager::PlayPopout();
        SoundManager::PlayThumbnail();
    }
    std::filesystem::path dir;
};

TEST_F(Sound, FirstRunIsOnAndStoresIt) {
    auto* m = SoundManager::Create(scene);
    Frames(1);
    EXPECT_EQ(SoundManager::Instance(), m);
    EXPECT_TRUE(SoundManager::soundOn());
    EXPECT_EQ(StoredSound(), 1);
    PlayAll();
    // Five calls use four different clips: the thumbnail sound is the click clip again, hence the
    // second "Sounds/Click".
    EXPECT_EQ(played(), (std::vector<std::string>{"Sounds/Click", "Sounds/Shutter", "Sounds/Buy",
                                                  "Sounds/Popout", "Sounds/Click"}));
}

TEST_F(Sound, StoredOffPlaysNothing) {
    // The value has to be stored before the manager is created, because the manager takes its
    // starting state from it.
    eng::Prefs::SetInt("SoundOn", 0);
    eng::Prefs::Save();
    SoundManager::Create(scene);
    Frames(1);
    EXPECT_FALSE(SoundManager::soundOn());
    PlayAll();
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(StoredSound(), 0);
}

// StoredSound resets the preferences between the switches, so the second switch returns to 1 from
// the manager's own state and not from a preference kept in memory.
TEST_F(Sound, SwitchGoesBothWaysAndSavesEachTime) {
    SoundManager::Create(scene);
    Frames(1);
    SoundManager::SoundSwitch();
    EXPECT_EQ(StoredSound(), 0);
    SoundManager::PlayClick();
    EXPECT_TRUE(played().empty());
    SoundManager::SoundSwitch();
    EXPECT_EQ(StoredSound(), 1);
    SoundManager::PlayClick();
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(Sound, ASecondManagerDestroysItselfAndTheFirstPlaysOn) {
    auto* first = SoundManager::Create(scene);
    Frames(1);
    // With sound off, a second manager that started from defaults would turn it on again, which
    // the check right after its creation would catch.
    SoundManager::SoundOff();
    auto* second = SoundManager::Create(scene);
    EXPECT_TRUE(second->destroyedAsSecond());
    EXPECT_FALSE(SoundManager::soundOn()); // the second read nothing, wrote nothing
    Frames(1);
    EXPECT_EQ(SoundManager::Instance(), first);
    // The second manager marks itself at once, but the count is taken after a frame, when its
    // removal is complete.
    EXPECT_EQ(scene.FindComponents<SoundManager>().size(), 1u);
    EXPECT_TRUE(first->sceneObject().persistent);
    SoundManager::SoundOn();
    SoundManager::PlayBuy();
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/Buy"});
}

TEST_F(Sound, WithoutAManagerOrASourceNothingPlays) {
    // With no manager in the scene the calls must do nothing, not fail. The expected list below
    // holds only clips from the second PlayAll.
    PlayAll();
    auto* m = SoundManager::Create(scene);
    m->sceneObject().Find("SoundShutter")->SetActive(false); // found, but no live source
    // Here the object stays and only its audio source goes. Of the five calls the shutter and buy
    // sounds drop out, which leaves click, popout and click.
    scene.Destroy(m->sceneObject().Find("SoundBuy")->GetComponent<eng::AudioSource>());
    Frames(1);
    PlayAll();
    EXPECT_EQ(played(),
              (std::vector<std::string>{"Sounds/Click", "Sounds/Popout", "Sounds/Click"}));
}

TEST_F(Sound, SoundClickAddsTheClickToItsButton) {
    SoundManager::Create(scene);
    auto* b = MakeButton("Share");
    b->sceneObject().AddComponent<SoundClick>();
    scene.CreateObject("Plain")->AddComponent<SoundClick>(); // no button: nothing
    Frames(1);
    b->Click();
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/Click"});
}

class Options : public Sound {
  protected:
    void SetUp() override {
        Sound::SetUp();
        // No frame is run in this SetUp: the screen reads its settings when it starts, so a test
        // must be able to store a language first and then call Frames(1) itself.
        SoundManager::Create(scene);
        auto* o = scene.CreateObject("Options");
        options = o->AddComponent<AplicationOption>();
        options->soundButton = scene.CreateObject("Sound", o)->AddComponent<eng::Image>();
        options->curentlanguageImage = scene.CreateObject("Flag", o)->AddComponent<eng::Image>();
        // Each sprite is a separate empty object, so comparing pointers is enough to tell which
        // one is shown.
        options->sprtSoundOn = std::make_shared<eng::Sprite>();
        options->sprtSoundOff = std::make_shared<eng::Sprite>();
        auto* holder = scene.CreateObject("Languages", o);
        options->btnLanguageHolder = holder;
        for (const char* code : {"_eng", "_srb", "_ru"}) {
            // The language code is the name of the button's object, and the flag is the sprite of
            // the image on that same object; the screen finds one through the other.
            auto* b = MakeButton(code, holder);
            auto flag = std::make_shared<eng::Sprite>();
            b->sceneObject().AddComponent<eng::Image>()->sprite = flag;
            flags[code] = flag;
        }
    }
    std::shared_ptr<eng::Sprite> Toggle() const { return options->soundButton->sprite; }
    std::shared_ptr<eng::Sprite> Flag() const { return options->curentlanguageImage->sprite; }
    AplicationOption* options = nullptr;
    std::map<std::string, std::shared_ptr<eng::Sprite>> flags;
};

TEST_F(Options, StartShowsTheStoredSoundAndTheEnglishFlagOnFirstRun) {
    Frames(1);
    EXPECT_EQ(Toggle(), options->sprtSoundOn);
    EXPECT_EQ(Flag(), flags["_eng"]);
    EXPECT_TRUE(log.Contains("Jezik za namestanje: _eng"));
    // After the reset the value can come only from disk, so this shows that the default language
    // was also saved.
    eng::Prefs::Reset();
    EXPECT_EQ(eng::Prefs::GetString("choosenLanguage"), "_eng");
}

TEST_F(Options, SetSoundTwiceReturnsToTheStart) {
    Frames(1);
    options->SetSound();
    EXPECT_EQ(Toggle(), options->sprtSoundOff);
    EXPECT_FALSE(SoundManager::soundOn());
    options->SetSound();
    EXPECT_EQ(Toggle(), options->sprtSoundOn);
    EXPECT_EQ(StoredSound(), 1);
}

struct LanguageCase {
    const char* name;
    const char* stored; // nullptr: none
    const char* flag;   // the flag shown, nullptr: none
};
class StartLanguage : public Options, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(StartLanguage, TheStoredLanguagesButton) {
    const LanguageCase& c = GetParam();
    // A null entry leaves the key unset, which is the first-run case and ends with the English
    // flag.
    if (c.stored) eng::Prefs::SetString("choosenLanguage", c.stored);
    Frames(1);
    EXPECT_EQ(Flag(), c.flag ? flags[c.flag] : nullptr);
    // A stored code with no matching button shows no flag and must stay as it is; it is not
    // replaced by "_eng".
    if (c.stored && !c.flag) {
        EXPECT_EQ(eng::Prefs::GetString("choosenLanguage"), c.stored);
    }
}

// Codes are compared with case, so "_RU" does not find the "_ru" button.
INSTANTIATE_TEST_SUITE_P(Options, StartLanguage,
                         ::testing::Values(LanguageCase{"None", nullptr, "_eng"},
                                           LanguageCase{"Serbian", "_srb", "_srb"},
                                           LanguageCase{"NoSuchButton", "_ko", nullptr},
                                           LanguageCase{"CaseDiffers", "_RU", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Options, RateOpensOnlyAWebAddress) {
    std::vector<std::string> opened;
    eng::Application::SetURLOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    for (const char* url : {"", "mailto:a@b.c", "file:///etc/passwd", "javascript:x", "http://",
                            "HTTPS://store.example/glamface", "https://store.example/app"}) {
        options->rateUrl = url;
        options->RateApp();
    }
    // The opener refers to the local list above, so it is removed before that list goes out of
    // scope.
    eng::Application::SetURLOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"HTTPS://store.example/glamface",
                                                "https://store.example/app"}));
    EXPECT_TRUE(log.Contains("No store address to rate the game at"));
}

struct FakeReview : InAppReview::ReviewService {
    bool ok;
    // The list belongs to the test and not to the service, so it can still be read after the
    // review component has released the service.
    std::vector<std::string>* calls;
    FakeReview(bool o, std::vector<std::string>* c) : ok(o), calls(c) {}
    bool RequestReviewFlow() override {
        calls->push_back("request");
        return ok;
    }
    void LaunchReviewFlow() override { calls->push_back("launch"); }
};

// Without a service the request ends in one log line. With one, the launch depends on the answer:
// a refused request gives only "request", an accepted one gives "request" and then "launch".
TEST_F(Sound, ReviewWithoutAStoreFailsQuietlyAndWithOneLaunchesAfterTheRequest) {
    auto* review = scene.CreateObject("Review")->AddComponent<InAppReview>();
    review->StartReview();
    Frames(3);
    EXPECT_EQ(log.Count("No store review service on this platform: the review request failed"), 1);
    for (bool ok : {false, true}) {
        std::vector<std::string> calls;
        review->makeService = [&] { return std::make_unique<FakeReview>(ok, &calls); };
        review->StartReview();
        // The review runs over several frames, and these stay inside the loop body because the
        // service writes to this pass's calls list.
        Frames(3);
        EXPECT_EQ(calls, ok ? (std::vector<std::string>{"request", "launch"})
                            : std::vector<std::string>{"request"});
    }
}

// The SDL device on the dummy driver (no sound card needed): the game's clips load and
// play; a missing or broken clip is refused.
TEST(SdlAudio, LoadsAndPlaysTheGamesClipsOnTheDummyDriver) {
    eng::Resources::SetRoot(GLAM_BINARY_DIR "/assets");
    eng::LogCapture log;
    auto device = eng::OpenSdlAudio();
    ASSERT_TRUE(device);
    // A null device would accept the calls below without using SDL, so the test stops here instead
    // of passing for nothing.
    ASSERT_EQ(dynamic_cast<eng::NullAudio*>(device.get()), nullptr) << "no SDL device";
    for (const char* name : {"Sounds/Click", "Sounds/Shutter", "Sounds/Buy", "Sounds/Popout"}) {
        auto clip = device->Load(name);
        ASSERT_TRUE(clip) << name;
        device->Play(*clip);
        device->Play(*clip); // again while playing: starts over
    }
    EXPECT_FALSE(device->Load("Sounds/None"));
    // A name that climbs out of the asset root is refused just like a missing clip.
    EXPECT_FALSE(device->Load("../secret"));
    const auto bad = UniqueTempDir("glam-wav");
    std::filesystem::create_directories(bad / "Sounds");
    // The text begins with the letters of a WAV header, so a check of the first four bytes alone
    // would accept it.
    eng::Files::WriteAllText((bad / "Sounds/Bad.wav").string(), "RIFF, but not a sound");
    eng::Resources::SetRoot(bad.string());
    EXPECT_FALSE(device->Load("Sounds/Bad"));
    // Only the start of the message is compared, since the reason after the colon is left open.
    // The loop accepts it at whatever place in the log it stands.
    bool named = false; // the message names the file and says what is wrong with it
    for (const auto& t : log.Texts())
        named |= t.find("Sounds/Bad.wav is not a WAV file we can play: ") != std::string::npos;
    EXPECT_TRUE(named);
    device.reset();
    // The asset root is global, so it is set back before the temporary directory it points to is
    // deleted.
    eng::Resources::SetRoot("assets/");
    std::filesystem::remove_all(bad);
}

} // namespace
