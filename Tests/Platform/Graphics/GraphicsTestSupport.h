#pragma once

#include "Platform/Graphics/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace graphics_test {

// A new, empty folder of this test run's own, named after the test.
inline std::string freshFolder(const char* name)
{
    const auto folder = std::filesystem::path(::testing::TempDir())
        / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Sets a file's times back to `seconds` after the epoch, so a later write shows whatever the clock's
// resolution; false when it cannot.
inline bool setModifiedSeconds(const std::string& path, long seconds)
{
    const timespec times[2] = { { seconds, 0 }, { seconds, 0 } };
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// A file's last modification, in whole seconds.
inline long modifiedSeconds(const std::string& path)
{
    struct stat info { };
    ::stat(path.c_str(), &info);
    return static_cast<long>(info.st_mtim.tv_sec);
}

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

// The image's pixels as stored (premultiplied, native order), row after row.
inline std::vector<std::uint32_t> pixelsOf(const platform::gfx::Image& image)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x)
            pixels.push_back(
                reinterpret_cast<const std::uint32_t*>(image.pixelBytes() + y * image.bytesPerRow())[x]);
    return pixels;
}

} // namespace graphics_test
