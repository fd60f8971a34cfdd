// A fresh folder under the temporary folder that no other run can share: mkdtemp, not the
// process id (process ids repeat across presets, clones and sandboxes that share /tmp, and
// a run that removes or rewrites another's folder makes both fail at random).
#pragma once
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

inline std::filesystem::path UniqueTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    return pattern;
}
