// The texts the game sets from code (notices, the help card, the colour wheel's panel,
// the saved designs' entries, the new look's question), by text table id, with the
// English each one shows when no table has it. Every id here is in the English table
// (a test holds Texts_eng.xml to this list, the screen descriptions and the commands).
#pragma once
#include <array>
#include <string_view>

struct CodeText {
    std::string_view id, english;
};

namespace texts {
inline constexpr CodeText kNewLookQuestion{"popup.newLook.question",
                                           "Start a new look? This one will be cleared."};
inline constexpr CodeText kNewLookYes{"popup.newLook.yes", "Yes"};
inline constexpr CodeText kSaved{"notice.saved", "Design saved"};
inline constexpr CodeText kSaveFailed{"notice.saveFailed", "The design could not be saved"};
inline constexpr CodeText kNoStorePage{"notice.noStorePage", "This build has no store page"};
inline constexpr CodeText kKey{"help.key", "Key"}; // "Key: Ctrl+Z" under a tooltip
inline constexpr CodeText kKeysTitle{"help.keysTitle", "Keys"};
inline constexpr CodeText kSpaceHeld{"help.spaceHeld", "Space (held)"};
inline constexpr CodeText kCompare{"help.compare", "the face without make-up, to compare"};
inline constexpr CodeText kEscapeKey{"help.escapeKey", "Escape"};
inline constexpr CodeText kBackStep{"help.backStep", "back a step"};
inline constexpr CodeText kHelpKeys{"help.helpKeys", "F1 or ?"};
inline constexpr CodeText kHelpCard{"help.helpCard", "shows and hides this card"};
inline constexpr CodeText kOwnColour{"colour.title", "Your own colour"};
inline constexpr CodeText kColourDone{"colour.done", "Done"};
inline constexpr CodeText kDesign{"saves.design", "Design"}; // "Design 12" and its date
// A saved design's date: the order of its parts, and the months' short names.
inline constexpr CodeText kDate{"saves.date", "{day} {month} {year}, {time}"};
inline constexpr CodeText kMonth1{"saves.month1", "Jan"};
inline constexpr CodeText kMonth2{"saves.month2", "Feb"};
inline constexpr CodeText kMonth3{"saves.month3", "Mar"};
inline constexpr CodeText kMonth4{"saves.month4", "Apr"};
inline constexpr CodeText kMonth5{"saves.month5", "May"};
inline constexpr CodeText kMonth6{"saves.month6", "Jun"};
inline constexpr CodeText kMonth7{"saves.month7", "Jul"};
inline constexpr CodeText kMonth8{"saves.month8", "Aug"};
inline constexpr CodeText kMonth9{"saves.month9", "Sep"};
inline constexpr CodeText kMonth10{"saves.month10", "Oct"};
inline constexpr CodeText kMonth11{"saves.month11", "Nov"};
inline constexpr CodeText kMonth12{"saves.month12", "Dec"};
inline constexpr std::array kMonths{kMonth1, kMonth2, kMonth3, kMonth4,  kMonth5,  kMonth6,
                                    kMonth7, kMonth8, kMonth9, kMonth10, kMonth11, kMonth12};

inline constexpr std::array kAll{
    kNewLookQuestion, kNewLookYes, kSaved,      kSaveFailed, kNoStorePage, kKey,
    kKeysTitle,       kSpaceHeld,  kCompare,    kEscapeKey,  kBackStep,    kHelpKeys,
    kHelpCard,        kOwnColour,  kColourDone, kDesign,     kDate,        kMonth1,
    kMonth2,          kMonth3,     kMonth4,     kMonth5,     kMonth6,      kMonth7,
    kMonth8,          kMonth9,     kMonth10,    kMonth11,    kMonth12};
} // namespace texts
