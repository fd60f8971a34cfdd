// The English text table against the game: every id the descriptions, the commands and the
// code look up, with the text they give, and nothing else.
#include "scene/Commands.h"
#include "scene/GameTexts.h"
#include "tests/TestUtil.h"
#include "tests/game/GameFixture.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

class LanguageTable : public GameFixture {};

TEST_F(LanguageTable, TheEnglishTableIsTheGamesTexts) {
    glam::CommandTable* table = glam::CommandTable::Of(scene);
    ASSERT_TRUE(table);
    const auto texts = glam::EnglishTexts(*table);
    std::set<std::string> ids;
    for (const auto& [id, text] : texts) {
        EXPECT_TRUE(ids.insert(id).second) << "the id " << id << " stands for two texts";
        EXPECT_FALSE(text.empty()) << id;
    }
    EXPECT_GENERATED_FILE(std::string(GLAM_SOURCE_DIR) + "/assets/XML/Language/Texts_eng.xml",
                          glam::TextTableXml(texts), "GLAM_WRITE_TEXTS");
}

} // namespace
