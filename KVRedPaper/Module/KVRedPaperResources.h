#pragma once

#include "Platform/Graphics/Color.h"

#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}

// What every page and view of the module shares: its pictures by name from "KVRedPaper.bundle/Images",
// its colours by six hexadecimal digits, the counted tap ("click" with the one key "clickno") and the
// content top (64 points below the status and navigation bars).
std::shared_ptr<platform::gfx::Image> redPaperImage(const std::string& name);
platform::gfx::Color redPaperColor(const char* hexDigits);
void redPaperClick(const std::string& code);
// True on a screen whose current mode is 640 x 960 pixels.
bool redPaperIsSmallScreen();

inline constexpr double kRedPaperContentTop = 64;
inline constexpr const char* kRedPaperImagesFolder = "KVRedPaper.bundle/Images";
