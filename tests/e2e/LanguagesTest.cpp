// Languages through the real binary: the options screen's flag buttons switch the
// interface live; the main menu then shows the language's texts (the table's by id, the
// documents' by position, Arabic in its display form) and never an id. Runs for English
// and for each of Arabic, Japanese and Russian whose documents are shipped, and again with
// small documents of the test's own; each run leaves a screenshot of the main menu in
// build/<preset>/tests/e2e/language-shots for a person to look at.
#include "BinaryFixture.h"

#include "src/language/RightToLeft.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <map>
#include <set>

using namespace e2e;
using nlohmann::json;

namespace {

const fs::path kLanguages = fs::path(GLAM_SOURCE_DIR) / "assets/XML/Language";

std::map<std::string, std::string> Table(const fs::path& folder, const std::string& code) {
    std::map<std::string, std::string> out;
    pugi::xml_document doc;
    if (!doc.load_file((folder / ("Texts" + code + ".xml")).c_str())) return out;
    for (pugi::xml_node t : doc.document_element().children("text"))
        out[t.attribute("id").value()] = t.text().get();
    return out;
}

std::vector<std::string> Positions(const fs::path& folder, const std::string& code) {
    std::vector<std::string> out;
    pugi::xml_document doc;
    if (!doc.load_file((folder / ("Language" + code + ".xml")).c_str())) return out;
    for (pugi::xml_node c : doc.document_element().children())
        if (c.type() == pugi::node_element) out.emplace_back(c.text().get());
    return out;
}

std::string TextAt(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path && o.contains("text")) return o["text"];
    return "(no such label)";
}

class Languages : public Binary {
  protected:
    // Options, the flag of `code`, back to the main menu with its Back: the main menu's
    // interface tree, and its screenshot as `shot`.
    json SwitchTo(const std::string& code, const fs::path& shot, const fs::path& assets = {}) {
        const fs::path replay = Write(
            "lang.replay", "frame 30\ntap Options\nframe 60\ntap " + code +
                               "\nframe 70\ntap Canvas/GameSettings/TopBar/Back\nframe 100\n");
        const fs::path ui = dir / "ui.json";
        std::vector<std::string> args = {"--replay",    replay.string(), "--screenshot",
                                         shot.string(), "--dump-ui",     ui.string()};
        if (!assets.empty()) args.insert(args.end(), {"--assets", assets.string()});
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(Png(shot), nullptr);
        return json::parse(Slurp(ui));
    }
    // The main menu shows the table's texts (English where the table has none), the
    // documents' texts by position (Arabic in its display form) and no id.
    void ExpectMainMenuIn(const json& dump, const std::string& code, const fs::path& folder) {
        const auto english = Table(kLanguages, "_eng"), table = Table(folder, code);
        ASSERT_FALSE(english.empty());
        auto want = [&](const std::string& id) {
            auto it = table.find(id);
            return it != table.end() ? it->second : english.at(id);
        };
        const std::string menu = "Canvas/MainMenu/BottomPanel/";
        EXPECT_EQ(TextAt(dump, menu + "Buttons/Play/PlayLabel"), want("MainMenu.Play"));
        EXPECT_EQ(TextAt(dump, menu + "Buttons/NewLook/NewLookLabel"), want("MainMenu.NewLook"));
        EXPECT_EQ(TextAt(dump, menu + "Links/Privacy/PrivacyLabel"), want("MainMenu.Privacy"));
        EXPECT_EQ(TextAt(dump, "Canvas/MainMenu/Tagline/TaglineLabel"), want("MainMenu.Tagline"));
        const std::vector<std::string> positions = Positions(folder, code);
        ASSERT_EQ(positions.size(), 53u);
        auto shown = [&](int p) {
            return code == "_ar" ? ShapeRightToLeft(positions[size_t(p)], false, false)
                                 : positions[size_t(p)];
        };
        EXPECT_EQ(TextAt(dump, menu + "Buttons/Load/LoadLabel"), shown(1));
        EXPECT_EQ(TextAt(dump, menu + "Links/LogIn/LogInLabel"), shown(7));
        for (const auto& o : dump["objects"]) {
            if (!o.contains("text") || o["activeInHierarchy"] != true) continue;
            EXPECT_FALSE(english.count(o["text"])) << o["path"] << " shows an id";
        }
    }
    const fs::path shots = fs::path(GLAM_BINARY_DIR) / "tests/e2e/language-shots";
};

// The shipped languages: English, and Arabic, Japanese and Russian once their files are in.
TEST_F(Languages, TheFlagsSwitchTheMainMenusTexts) {
    fs::create_directories(shots);
    std::vector<std::string> codes = {"_eng"};
    for (const char* c : {"_ar", "_jp", "_ru"})
        if (fs::exists(kLanguages / ("Language" + std::string(c) + ".xml"))) codes.push_back(c);
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        ExpectMainMenuIn(SwitchTo(code, shots / ("MainMenu" + code + ".png")), code, kLanguages);
    }
}

// Small documents of our own for the three scripts, beside the shipped English ones in a
// copy of the assets: the same switch, whatever translations are shipped.
TEST_F(Languages, HandMadeDocumentsShowInArabicJapaneseAndRussian) {
    fs::create_directories(shots);
    const fs::path assets = dir / "assets";
    fs::copy(fs::path(GLAM_BINARY_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path folder = assets / "XML/Language";
    const struct {
        const char *code, *load, *logIn, *play, *tagline;
    } kDocs[] = {
        {"_ar", "تحميل", "تسجيل الدخول", "العب", "شكّلي وجهها وزيّني إطلالتها"},
        {"_jp", "ロード", "ログイン", "プレイ", "顔を作って、メイクをしよう"},
        {"_ru", "Загрузить", "ВОЙТИ", "Играть", "Создай её лицо и макияж"},
    };
    const std::vector<std::string> english = Positions(kLanguages, "_eng");
    ASSERT_EQ(english.size(), 53u);
    for (const auto& d : kDocs) {
        std::string doc = "<language>";
        for (size_t p = 0; p < english.size(); ++p)
            doc += "<t>" + (p == 1 ? d.load : p == 7 ? d.logIn : english[p]) + "</t>";
        std::ofstream(folder / ("Language" + std::string(d.code) + ".xml")) << doc << "</language>";
        std::ofstream(folder / ("Texts" + std::string(d.code) + ".xml"))
            << "<texts><text id=\"MainMenu.Play\">" << d.play
            << "</text><text id=\"MainMenu.Tagline\">" << d.tagline << "</text></texts>";
    }
    for (const auto& d : kDocs) {
        SCOPED_TRACE(d.code);
        const json dump =
            SwitchTo(d.code, shots / ("HandMade" + std::string(d.code) + ".png"), assets);
        ExpectMainMenuIn(dump, d.code, folder);
    }
}

} // namespace
