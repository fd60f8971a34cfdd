// The texts the share, social page and privacy screens set from code, by text table id,
// with the English each one shows when no table has it (LanguageManager::Text). Every id
// here is in the English table: scene/GameTexts.cpp lists them with the game's own.
#pragma once
#include "src/language/CodeTexts.h"

#include <array>

namespace texts {
inline constexpr CodeText kSharePictureSaved{"share.pictureSaved", "Your picture is saved in"};
inline constexpr CodeText kShareFailed{"share.failed", "The picture could not be saved"};
inline constexpr CodeText kSharePlaceholder{"share.placeholder", "Say something about your look"};
inline constexpr CodeText kLoginNotHere{"notice.loginNotHere",
                                        "The social page log-in is not available on this computer"};

inline constexpr std::array kServices{kSharePictureSaved, kShareFailed, kSharePlaceholder,
                                      kLoginNotHere};
} // namespace texts
