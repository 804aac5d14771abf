#pragma once

#include "Platform/Graphics/Codes.h"

#include <vector>

// The bar-code reader (zbar) lives in a module of its own, loaded by the first Codes::readCodes: zbar
// pulls in D-Bus, systemd's library and the video4linux stack, which only the scan pages need. The
// module sees nothing of the platform but this header, so it binds to no program's code.
namespace platform::gfx::code_reader {

struct ModuleEntry {
    int version;
    // Every code found in a picture of grey levels, one byte a pixel, `width` bytes a row.
    std::vector<CodeReading> (*read)(const unsigned char* grey, int width, int height);
};
inline constexpr int kModuleVersion = 1;
inline constexpr const char* kModuleEntryName = "wallet_code_reader_entry";

} // namespace platform::gfx::code_reader
