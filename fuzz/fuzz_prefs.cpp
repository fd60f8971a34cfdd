// The preference file's text, as a damaged or hostile prefs.xml gives.
#include "engine/io/Prefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glam::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (eng::Prefs::LoadText(glam::fuzz::Text(data, size), "prefs.xml")) {
        // Read the values the game reads, so both kinds of entry are looked up.
        (void)eng::Prefs::GetInt("Language", -1);
        (void)eng::Prefs::GetString("Language");
        (void)eng::Prefs::HasKey("");
    }
    return 0;
}
