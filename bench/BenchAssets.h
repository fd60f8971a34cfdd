// Where a benchmark finds the generated assets: the folder in GLAM_ASSETS, else the build
// tree's assets beside the bench folder (<exe dir>/../assets).
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string BenchAssetsDir(const char* argv0) {
    const char* env = std::getenv("GLAM_ASSETS");
    if (env && *env) return env;
    return (std::filesystem::absolute(argv0).parent_path() / ".." / "assets")
        .lexically_normal()
        .string();
}
