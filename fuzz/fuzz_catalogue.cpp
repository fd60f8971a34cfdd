// The catalogue reader on any text, as a broken download or a hand-edited Shop.xml gives.
#include "fuzz/FuzzSupport.h"
#include "src/catalogue/Parser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glam::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ShopReadResult r =
        Parser::ReadXMLShopItemsFromText(glam::fuzz::Text(data, size), "XML/Shop.xml");
    if (r.ok != r.error.empty()) __builtin_trap(); // a result is either good or explained
    return 0;
}
