// The command line parser on any arguments: the input is split on NUL bytes into argv.
#include "app/Options.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string_view rest = glam::fuzz::Text(data, size);
    while (!rest.empty()) {
        const size_t nul = rest.find('\0');
        args.emplace_back(rest.substr(0, nul));
        if (nul == std::string_view::npos) break;
        rest.remove_prefix(nul + 1);
    }
    std::string error;
    auto o = glam::ParseOptions(args, &error);
    if (!o) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    if (o->width < 16 || o->width > 16384 || o->height < 16 || o->height > 16384) __builtin_trap();
    if (o->frames < 0) __builtin_trap();
    return 0;
}
