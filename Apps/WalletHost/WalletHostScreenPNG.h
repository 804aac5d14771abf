#pragma once

#include <string>

namespace platform::gfx {
class Image;
}

// The host's screenshot file: the picture as PNG, lossless, written for speed. A screen that is opaque
// everywhere is stored without its alpha channel; rows are filtered against the row above and deflated
// at zlib's fastest level, which for a screen of flat fills and text makes a file within a few percent
// of the default settings' size in a quarter of the time. False when the file cannot be written.
bool writeWalletHostScreenPNG(const platform::gfx::Image& picture, const std::string& path);
