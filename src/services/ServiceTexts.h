// The player-facing texts of the share, social page and privacy screens, by id, in English;
// ServiceText(id) gives the current language's text where the text table has one.
#pragma once
#include <string>

namespace glam {

struct ServiceTextEntry {
    const char* id;
    const char* english;
};

// Every id the services show, with its English text.
inline constexpr ServiceTextEntry kServiceTexts[] = {
    {"sharePictureTitle", "Share your look"},
    {"sharePictureHint", "Where should it go?"},
    {"shareTextTitle", "Write your post"},
    {"shareTextPlaceholder", "Say something about your look"},
    {"shareSend", "Share"},
    {"shareClose", "Close"},
    {"sharePictureSaved", "Your picture is saved in"},
    {"shareFailed", "The picture could not be saved"},
    {"loginNotHere", "The social page log-in is not available on this computer"},
    {"loginSuccesufull", "Login successful"},
    {"privacyTitle", "Privacy Policy"},
    {"privacyClose", "Close"},
};

std::string ServiceText(const std::string& id); // the id itself when unknown (logged)

} // namespace glam
