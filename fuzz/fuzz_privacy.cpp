// The services' outside files: the privacy-policy resource (a string-resource XML a
// translator or a download may have broken) and the player's user-dirs.dirs, which names
// the pictures folder share exports to. The first byte picks the reader; the rest is the
// file.
#include "engine/core/Escape.h"
#include "fuzz/FuzzSupport.h"
#include "src/services/PrivacyPolicyLoader.h"
#include "src/services/ShareExport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glam::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text = glam::fuzz::Text(data + 1, size - 1);
    if (data[0] & 1) {
        if (auto dir = glam::share::PicturesDirFromUserDirs(text, "/home/player")) {
            // What it gives is an absolute folder without a step up or a control character.
            if (dir->empty() || dir->front() != '/') __builtin_trap();
            for (unsigned char c : *dir)
                if (c < 0x20 || c == 0x7f) __builtin_trap();
        }
    } else {
        glam::PrivacyTexts t{"body", "https://example.org/p", ""};
        std::string why;
        if (!glam::ReadPrivacyResource(text, t, &why)) (void)eng::Escaped(why);
    }
    return 0;
}
