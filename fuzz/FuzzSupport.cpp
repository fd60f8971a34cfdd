#include "fuzz/FuzzSupport.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace glam::fuzz {
namespace {

std::filesystem::path& scratch() {
    static std::filesystem::path dir;
    return dir;
}

void removeScratch() {
    std::error_code ec;
    if (!scratch().empty()) std::filesystem::remove_all(scratch(), ec);
}

// A message is safe for a terminal when outside text in it was escaped: nothing changes
// under Escaped() but the line breaks and tabs our own texts may hold.
bool Printable(std::string_view text) {
    std::string plain(text);
    for (char& c : plain)
        if (c == '\n' || c == '\t') c = ' ';
    return eng::Escaped(plain) == plain;
}

} // namespace

void QuietLogs() {
    if (std::getenv("GLAM_FUZZ_CHECK_MESSAGES")) {
        eng::Log::AddSink([](const eng::LogEntry& e) {
            if (Printable(e.text)) return;
            std::fprintf(stderr, "message with raw control or broken UTF-8 bytes: %s\n",
                         eng::Escaped(e.text).c_str());
            __builtin_trap();
        });
    }
    if (std::getenv("GLAM_FUZZ_LOGS")) return; // looking at one input by hand
    // One step above the highest level: no text passes the stderr filter.
    eng::Log::SetStderrLevel(
        static_cast<eng::LogLevel>(static_cast<int>(eng::LogLevel::Error) + 1));
}

std::string ScratchFolder() {
    if (scratch().empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "glam-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        scratch() = tmpl;
        std::atexit(removeScratch);
    }
    return scratch().string();
}

std::string WriteScratch(std::string_view name, const uint8_t* data, size_t size) {
    ScratchFolder();
    const std::string path = (scratch() / name).string();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!f) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}

} // namespace glam::fuzz
