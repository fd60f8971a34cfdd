// The English text table as the game's code and descriptions give it: every text id a
// label, a tooltip, the keys card or a notice looks up, with its English text. A test
// holds assets/XML/Language/Texts_eng.xml to this list (and rewrites it on demand).
#pragma once
#include "scene/Commands.h"

#include <string>
#include <utility>
#include <vector>

namespace glam {

// What a tooltip and the keys card say a command does, in English: its text, or a
// player's words where that text names the game's inner workings (list keys, action
// numbers, file names).
std::string CommandTip(const CommandTable::Command& command);
// The same in the current language (the table's "command.<name>").
std::string CommandTipNow(const CommandTable::Command& command);

// Ids in a fixed order: the screens' labels in description order, the shader's words,
// the commands' texts ("command.<name>"), then the texts set from code.
std::vector<std::pair<std::string, std::string>> EnglishTexts(const CommandTable& commands);

// The table as the Texts document: <texts><text id="...">...</text></texts>.
std::string TextTableXml(const std::vector<std::pair<std::string, std::string>>& texts);

} // namespace glam
