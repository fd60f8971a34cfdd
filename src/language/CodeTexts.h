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
inline constexpr CodeText kLoginNotYet{"notice.login",
                                       "Logging in to the social page is not available yet"};
inline constexpr CodeText kPrivacyNotYet{"notice.privacy",
                                         "The privacy policy is not available yet"};
inline constexpr CodeText kShareNotYet{"notice.share", "Sharing is not available yet"};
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

inline constexpr std::array kAll{
    kNewLookQuestion, kNewLookYes,    kSaved,       kSaveFailed, kNoStorePage,
    kLoginNotYet,     kPrivacyNotYet, kShareNotYet, kKey,        kKeysTitle,
    kSpaceHeld,       kCompare,       kEscapeKey,   kBackStep,   kHelpKeys,
    kHelpCard,        kOwnColour,     kColourDone,  kDesign};
} // namespace texts
