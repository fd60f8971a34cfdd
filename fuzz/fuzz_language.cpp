// A language document, a text table or a text for the Arabic display form, as a damaged or
// hostile asset gives. The first byte picks: bit 0 the table (else the 53-position
// document), bit 1 Arabic (the document's texts then shaped), bit 2 the display form of
// the raw bytes alone.
#include "engine/io/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "src/language/LanguageManager.h"
#include "src/language/RightToLeft.h"

#include <filesystem>
#include <fstream>

namespace {
std::string g_root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glam::fuzz::QuietLogs();
    g_root = glam::fuzz::ScratchFolder() + "/";
    std::filesystem::create_directories(g_root + "XML/Language");
    eng::Resources::SetRoot(g_root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    const std::string_view text = glam::fuzz::Text(data + 1, size - 1);
    if (pick & 4) {
        (void)ShapeRightToLeft(text, pick & 8, pick & 16);
        return 0;
    }
    const std::string code = (pick & 2) ? "_ar" : "_eng";
    const std::string file =
        g_root + "XML/Language/" + ((pick & 1) ? "Texts" : "Language") + code + ".xml";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    LanguageTexts& t = LanguageManager::texts();
    t = LanguageTexts{};
    t.chosenLanguage = code;
    if (pick & 1) {
        (void)LanguageManager::Text("MainMenu.Play", "Play"); // reads the English table
    } else if (LanguageManager::RefreshTexts()) {
        for (const DataPopUpText& p : t.listPopUpText)
            (void)p.pitanje.size();
    }
    std::filesystem::remove(file);
    return 0;
}
