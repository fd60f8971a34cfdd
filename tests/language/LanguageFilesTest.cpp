// The shipped language files: every language has both documents, all 53 positions and
// every id of the English table (a missing translation fails here), and a flag.
#include "content/ContentNames.h"
#include "engine/ui/TextSystem.h"
#include "src/language/LanguageManager.h"
#include "src/language/RightToLeft.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
// The macro has to be set by the build. It points at the source tree, so the files checked are the
// ones being edited and not a copy.
const fs::path kFolder = fs::path(GLAM_SOURCE_DIR) / "assets/XML/Language";

// The code is what stands between the prefix and the four characters of .xml, with its underscore:
// Language_eng.xml has 16 characters, so 16 - 8 - 4 = 4 are taken from position 8, giving _eng.
std::set<std::string> Codes(const std::string& prefix) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(kFolder)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".xml"))
            out.insert(name.substr(prefix.size(), name.size() - prefix.size() - 4));
    }
    return out;
}

// ASSERT cannot be used in a function that returns a value, so a file that does not load fails the
// test and still gives an empty table. Of two entries with one id the first is kept, and the
// second fails the test.
std::map<std::string, std::string> Table(const std::string& code) {
    pugi::xml_document doc;
    const auto r = doc.load_file((kFolder / ("Texts" + code + ".xml")).c_str());
    EXPECT_TRUE(r) << "Texts" << code << ".xml: " << r.description();
    std::map<std::string, std::string> out;
    for (pugi::xml_node t : doc.document_element().children("text"))
        EXPECT_TRUE(out.emplace(t.attribute("id").value(), t.text().get()).second)
            << code << ": the id " << t.attribute("id").value() << " twice";
    return out;
}

TEST(LanguageFiles, EveryLanguageHasBothDocumentsAndAFlag) {
    const std::set<std::string> documents = Codes("Language"), tables = Codes("Texts");
    // Comparing whole sets catches a missing file on either side.
    EXPECT_EQ(documents, tables);
    EXPECT_TRUE(documents.count("_eng"));
    for (const std::string& code : documents) {
        bool flag = false;
        for (const content::Flag& f : content::kFlags)
            flag |= f.code == code;
        EXPECT_TRUE(flag) << code << " has no flag in content::kFlags";
    }
}

TEST(LanguageFiles, EveryDocumentHasTheFiftyThreePositions) {
    for (const std::string& code : Codes("Language")) {
        SCOPED_TRACE(code);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kFolder / ("Language" + code + ".xml")).c_str()));
        std::vector<std::string> texts;
        for (pugi::xml_node c : doc.document_element().children())
            if (c.type() == pugi::node_element) texts.emplace_back(c.text().get());
        // Texts are found by their place, counted from 0 over the elements alone, so one added or
        // left out shifts those after it. This has to be an ASSERT, because the loop below indexes
        // up to 47.
        ASSERT_EQ(texts.size(), 53u);
        // The texts the screens show are there (the unused positions may be anything).
        for (int p : {1, 5, 6, 7, 8, 9, 10, 22, 23, 24, 27, 28, 29, 31, 33, 35, 47})
            EXPECT_FALSE(texts[size_t(p)].empty()) << "position " << p;
        // The count cannot show two texts that changed places, so two questions are pinned to
        // their positions in English.
        if (code == "_eng") {
            EXPECT_EQ(texts[27], "Do you want to remove the make-up from this part?");
            EXPECT_EQ(texts[31], "Do you want to remove all the make-up?");
        }
    }
}

TEST(LanguageFiles, EveryTableHasEveryEnglishId) {
    const auto english = Table("_eng");
    // An English table that is empty or nearly so would let the loops below pass without checking
    // much.
    ASSERT_GT(english.size(), 100u);
    for (const std::string& code : Codes("Texts")) {
        SCOPED_TRACE(code);
        const auto table = Table(code);
        for (const auto& [id, text] : english) {
            auto it = table.find(id);
            if (it == table.end()) {
                ADD_FAILURE() << "no text for " << id;
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << id;
            // A text that equals an id is most likely an id copied in place of its translation,
            // and the player would see it.
            EXPECT_FALSE(english.count(it->second)) << id << " shows an id: " << it->second;
        }
        // The other direction: an id that English lacks is a misspelt or leftover one.
        for (const auto& [id, text] : table)
            EXPECT_TRUE(english.count(id)) << id << " is not an id of the game";
    }
}

// No box on the screen: every character of every text has a face in the chain the
// language draws with (Arabic's texts of positions in their display form too).
TEST(LanguageFiles, TheLanguagesFontDrawsEveryCharacter) {
    eng::FontLibrary& lib = eng::TextSystem::Get().fonts();
    const eng::Font fallback = lib.MakeFont(LanguageManager::FallbackFamilies());
    const eng::Font korean = lib.MakeFont(LanguageManager::KoreanFamilies());
    const eng::Font& regular = *eng::TextSystem::Get().defaultFont();
    for (const std::string& code : Codes("Language")) {
        SCOPED_TRACE(code);
        // The code is looked up as a piece of each list string, and the first list that holds it
        // decides; the rest use the default font.
        const eng::Font& font =
            LanguageManager::badLanguages.find(code) != std::string::npos    ? fallback
            : LanguageManager::badLanguages2.find(code) != std::string::npos ? korean
                                                                             : regular;
        std::vector<std::string> texts;
        for (const auto& [id, text] : Table(code))
            texts.push_back(text);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kFolder / ("Language" + code + ".xml")).c_str()));
        for (pugi::xml_node c : doc.document_element().children()) {
            texts.emplace_back(c.text().get());
            // Shaping replaces letters by other characters, so a font that has the stored ones may
            // still lack those that are drawn. Both forms are checked.
            if (code == "_ar") texts.push_back(ShapeRightToLeft(c.text().get(), false, false));
        }
        for (const std::string& t : texts)
            for (char32_t ch : eng::DecodeUtf8(t)) {
                // A line break is not drawn, so no face needs to have it.
                if (ch == U'\n') continue;
                EXPECT_GE(font.FaceFor(ch), 0) << t << ": U+" << std::hex << uint32_t(ch);
            }
    }
}

} // namespace
