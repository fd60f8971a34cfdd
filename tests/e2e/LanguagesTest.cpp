// Languages through the real binary: the options screen's flag buttons switch the
// interface live; the main menu then shows the language's texts (the table's by id, the
// documents' by position, Arabic in its display form) and never an id. Runs for English
// and for each of Arabic, Japanese and Russian whose documents are shipped; each run
// leaves a screenshot of the main menu in the build tree for a person to look at.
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

std::map<std::string, std::string> Table(const std::string& code) {
    std::map<std::string, std::string> out;
    pugi::xml_document doc;
    if (!doc.load_file((kLanguages / ("Texts" + code + ".xml")).c_str())) return out;
    for (pugi::xml_node t : doc.document_element().children("text"))
        out[t.attribute("id").value()] = t.text().get();
    return out;
}

std::vector<std::string> Positions(const std::string& code) {
    std::vector<std::string> out;
    pugi::xml_document doc;
    if (!doc.load_file((kLanguages / ("Language" + code + ".xml")).c_str())) return out;
    for (pugi::xml_node c : doc.document_element().children())
        if (c.type() == pugi::node_element) out.emplace_back(c.text().get());
    return out;
}

std::string TextAt(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path && o.contains("text")) return o["text"];
    return "(no such label)";
}

class Languages : public Binary {};

TEST_F(Languages, TheFlagsSwitchTheMainMenusTexts) {
    std::vector<std::string> codes = {"_eng"};
    for (const char* c : {"_ar", "_jp", "_ru"})
        if (fs::exists(kLanguages / ("Language" + std::string(c) + ".xml"))) codes.push_back(c);
    const auto english = Table("_eng");
    ASSERT_FALSE(english.empty());
    const fs::path shots = fs::path(GLAM_BINARY_DIR) / "tests/e2e/language-shots";
    fs::create_directories(shots);
    const std::string menu = "Canvas/MainMenu/BottomPanel/";
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        // Options, the flag, back to the main menu with its Back.
        const fs::path replay =
            Write("lang.replay", "frame 30\ntap Options\nframe 60\ntap " + code +
                                     "\nframe 70\ntap "
                                     "Canvas/GameSettings/TopBar/Back\n"
                                     "frame 100\n");
        const fs::path shot = shots / ("MainMenu" + code + ".png"), ui = dir / "ui.json";
        const Result r = Run(
            {"--replay", replay.string(), "--screenshot", shot.string(), "--dump-ui", ui.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        const json dump = json::parse(Slurp(ui));
        const auto table = Table(code);
        auto want = [&](const std::string& id) {
            auto it = table.find(id);
            return it != table.end() ? it->second : english.at(id);
        };
        EXPECT_EQ(TextAt(dump, menu + "Buttons/Play/PlayLabel"), want("MainMenu.Play"));
        EXPECT_EQ(TextAt(dump, menu + "Buttons/NewLook/NewLookLabel"), want("MainMenu.NewLook"));
        EXPECT_EQ(TextAt(dump, menu + "Links/Privacy/PrivacyLabel"), want("MainMenu.Privacy"));
        const std::vector<std::string> positions = Positions(code);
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
        EXPECT_NE(Png(shot), nullptr);
    }
}

} // namespace
