#pragma once

#include "Platform/Graphics/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace graphics_test {

// The folder where tests leave pictures to look at.
inline std::string outputDir()
{
    const char* env = std::getenv("WALLET_TEST_OUTPUT_DIR");
    std::string dir = env && *env ? env : WALLET_TEST_OUTPUT_DIR;
    dir += "/Graphics";
    std::filesystem::create_directories(dir);
    return dir;
}

inline void save(const platform::gfx::Image& image, const std::string& name)
{
    EXPECT_TRUE(image.writePNG(outputDir() + "/" + name)) << name;
}

// Close colour components, allowing for 8-bit rounding.
inline void expectColor(
    const platform::gfx::Color& actual, double r, double g, double b, double a, double tolerance = 0.02)
{
    EXPECT_NEAR(actual.red(), r, tolerance);
    EXPECT_NEAR(actual.green(), g, tolerance);
    EXPECT_NEAR(actual.blue(), b, tolerance);
    EXPECT_NEAR(actual.alpha(), a, tolerance);
}

} // namespace graphics_test
