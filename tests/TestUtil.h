// Small assertions shared by the test suites. Header only: any test target that links
// GoogleTest and finds glm can include it.
#pragma once
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

// Each component of `a` within `tol` of `b`.
inline void ExpectVec(glm::vec3 a, glm::vec3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
