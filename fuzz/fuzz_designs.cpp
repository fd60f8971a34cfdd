// A design document and a saved list, as a damaged or hostile file in the data folder gives.
// The first byte picks the reader; the rest is the document.
#include "fuzz/FuzzSupport.h"
#include "src/catalogue/Parser.h"
#include "src/core/SharedState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glam::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(glam::fuzz::Text(data + 1, size - 1));
    if (data[0] & 1) {
        if (Parser::ReadXMLsavedDesign(text))
            (void)Parser::SavedListText(); // every entry read writes back
        Shared().listSaveItem.clear();
    } else if (auto girl = Parser::ReadXMLDesign(text)) {
        (void)Parser::DesignText(*girl);
    }
    return 0;
}
