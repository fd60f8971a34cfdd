// Shared by every fuzz target: quiet logs (a fuzzer writes millions of error lines
// otherwise) and a private scratch folder for readers that only take a path.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glam::fuzz {

// Nothing reaches standard error through eng::Log (unless GLAM_FUZZ_LOGS is set);
// sanitizer reports still do. With GLAM_FUZZ_CHECK_MESSAGES set, a message holding raw
// control characters or broken UTF-8 (outside text printed unescaped) is a finding.
void QuietLogs();

// The target's private scratch folder, made at the first call (removed at exit).
std::string ScratchFolder();

// A file holding `data` in a folder of its own made once per process (removed at exit),
// so a model's relative buffer uris find nothing but what the input itself names.
std::string WriteScratch(std::string_view name, const uint8_t* data, size_t size);

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace glam::fuzz
