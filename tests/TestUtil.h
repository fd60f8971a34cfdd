// Small assertions shared by the test suites. Header only: any test target that links
// GoogleTest and finds glm can include it.
#pragma once
#include <cstdlib>
#include <fstream>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

// Each component of `a` within `tol` of `b`.
inline void ExpectVec(glm::vec3 a, glm::vec3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A checked-in file that is generated from the code: equal to `generated`, or rewritten
// (and the test skipped) when the environment variable `rewrite` is "1".
#define EXPECT_GENERATED_FILE(path, generated, rewrite)                                            \
    do {                                                                                           \
        const std::string glamPath_ = (path), glamWant_ = (generated);                             \
        if (const char* w = std::getenv(rewrite); w && std::string(w) == "1") {                    \
            std::ofstream(glamPath_, std::ios::binary) << glamWant_;                               \
            GTEST_SKIP() << "wrote " << glamPath_;                                                 \
        }                                                                                          \
        std::ifstream in_(glamPath_, std::ios::binary);                                            \
        std::stringstream file_;                                                                   \
        file_ << in_.rdbuf();                                                                      \
        EXPECT_EQ(file_.str(), glamWant_)                                                          \
            << glamPath_ << " is out of date: run the test again with " << rewrite << "=1";        \
    } while (0)
