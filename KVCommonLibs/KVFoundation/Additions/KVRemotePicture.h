#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}

// Fetches one picture from a web address off the main thread. Only http and https addresses are
// fetched; the answer may be at most maxBytes long and is given up after timeout seconds. done hears,
// on the main queue, the picture, or nothing when the address was refused, the load failed or the
// data was not a picture.
void KVLoadRemotePicture(const std::string& address, std::int64_t maxBytes, double timeout,
    std::function<void(std::shared_ptr<platform::gfx::Image>)> done);

// Whether the address is one KVLoadRemotePicture fetches at all (a parsable http or https URL).
bool KVIsRemotePictureAddress(const std::string& address);
