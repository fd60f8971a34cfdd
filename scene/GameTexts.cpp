/*
 * Gathers the game's English texts by id and writes them out as an XML document. The entries come
 * from the screens' nodes, the shader words, the command table and two tables of texts used by
 * code, and the order of those loops is the order of the document. Command wording passes through
 * CommandTip both here and in the tooltip lookup, so the table and the English default given to
 * the lookup stay the same. Texts remain raw in the list and are escaped only while the XML is
 * written.
 */
#include "scene/GameTexts.h"

#include "scene/Commands.h"
#include "scene/DeskScreen.h"
#include "scene/GameScreens.h"
#include "scene/Screen.h"
#include "src/language/LanguageManager.h"
#include "src/services/ServiceTexts.h"

namespace glam {

namespace {

// Makes a string fit for both element text and a double-quoted attribute, which is why the quote
// is replaced too. Each source character is looked at once, so the ampersand of a replacement just
// written is not escaped again.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s)
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // Other bytes pass through unchanged, so multi-byte UTF-8 characters come out whole.
        default:
            out += c;
        }
    return out;
}

// Player's words for the commands whose own text is a developer's.
constexpr std::pair<std::string_view, std::string_view> kTips[] = {
    {"list.Hair", "shows the hair styles"},
    {"list.Hair_RGB", "shows the hair colours"},
    {"list.Brow", "shows the brow shapes"},
    {"list.Brow_RGB", "shows the brow colours"},
    {"list.Eye_RGB", "shows the eye colours"},
    {"list.Eyelashe", "shows the lashes"},
    {"list.Eyelashe_RGB_Base", "shows the lash colours"},
    {"list.Eyelashe_RGB_Edge", "shows the colours of the lash tips"},
    {"list.Lipstick", "shows the lipsticks"},
    {"list.Powder", "shows the blushes"},
    {"list.Eyeshadow", "shows the eyeshadows"},
    {"list.Eyeliner", "shows the eyeliners"},
    {"list.Patern", "shows the face patterns"},
    {"list.Patern_RGB", "shows the pattern colours"},
    {"list.Piercing", "shows the piercings"},
    {"list.Piercing_Point", "shows the studs"},
    {"list.Piercing_Ring", "shows the rings"},
    {"list.Piercing_RGB", "shows the piercing colours"},
    {"menu.close.sharePicture", "closes the panel"},
    {"menu.close.shareText", "closes the panel"},
    {"popup.resetHairFaceMenu", "asks, then puts the face, hair and features back to the start"},
    {"popup.resetMakeUp", "asks, then clears the make-up of this part"},
    {"popup.resetMakeUpAll", "asks, then clears all the make-up"},
    {"popup.resetPiercing", "asks, then takes every piercing out"},
    {"popup.deleteSave", "asks, then deletes this saved design"},
    {"popup.newLook", "asks, then starts a new look"},
    {"design.new", "starts a new look (asks first)"},
    {"popup.close", "closes the question"},
    {"girl.resetHairFace", "puts the face, hair and features back to the start"},
    {"makeup.clear", "clears the make-up"},
    {"piercing.reset", "takes every piercing out"},
    {"piercing.markersReset", "hides the piercing positions"},
    {"save.delete", "deletes the saved design"},
    {"design.reset", "starts a new look from the first face"},
    {"background.next", "the next background picture"},
    {"shader", "the head's look: glossy or soft"},
    {"brush.small", "a small brush"},
    {"brush.medium", "a medium brush"},
    {"brush.large", "a large brush"},
    {"brush.spray", "the spray"},
    {"login", "logs in to the social page"},
    {"privacy", "the privacy policy"},
    {"share", "shares a picture of the face"},
    {"options.review", "asks the store for a review"},
    {"options.rate", "opens the game's store page"},
};

} // namespace

// Names must match in full, so "list.Hair" does not catch "list.Hair_RGB". A command renamed
// without its entry in kTips falls back to its own text, which may be empty.
std::string CommandTip(const CommandTable::Command& c) {
    for (const auto& [name, tip] : kTips)
        if (name == c.name) return std::string(tip);
    return c.what;
}

// The id is built in the same way as in EnglishTexts; a change to the "command." prefix has to be
// made in both. The current English tip goes along as the second argument, and nothing is cached
// here, so each call asks the language manager anew.
std::string CommandTipNow(const CommandTable::Command& c) {
    return LanguageManager::Text("command." + c.name, CommandTip(c));
}

// Entries are appended without comparing ids, so keeping ids unique is up to the sources.
std::vector<std::pair<std::string, std::string>> EnglishTexts(const CommandTable& commands) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Screen* s : AllScreens())
        for (const UiNode& n : s->nodes)
            if (std::string id = TextIdOf(*s, n); !id.empty()) out.emplace_back(id, n.text);
    for (const ShaderWord& w : kShaderWords)
        out.emplace_back(std::string("shader.") + w.shader, w.word);
    // Commands with neither a kTips entry nor a text of their own are left out. For example,
    // "options.rate" yields the id "command.options.rate" with the text "opens the game's store
    // page".
    for (const auto& c : commands.commands())
        if (std::string tip = CommandTip(c); !tip.empty())
            out.emplace_back("command." + c.name, tip);
    for (const CodeText& t : texts::kAll)
        out.emplace_back(std::string(t.id), std::string(t.english));
    for (const CodeText& t : texts::kServices)
        out.emplace_back(std::string(t.id), std::string(t.english));
    return out;
}

std::string TextTableXml(const std::vector<std::pair<std::string, std::string>>& texts) {
    // The header declares UTF-8 and no conversion is done, so the texts passed in must already be
    // in that encoding.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<!-- The game's texts by id (src/language/LanguageManager.h). A translation "
                      "keeps every id; a missing one shows the English text. -->\n<texts>\n";
    // Pairs are written in the order given, without sorting, so the same list gives the same
    // document byte for byte and can be compared with a stored file.
    for (const auto& [id, text] : texts)
        xml += "  <text id=\"" + Escape(id) + "\">" + Escape(text) + "</text>\n";
    return xml + "</texts>\n";
}

} // namespace glam
