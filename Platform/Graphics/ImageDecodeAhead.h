#pragma once

#include "Platform/Foundation/Data.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {

class Image;

// Picture files a run is expected to decode (those the last run decoded), read and decoded ahead on
// threads of their own while the caller does other work. A later decode of exactly the same bytes
// (Image::imageWithData, and so a named picture or a file) takes the picture made ahead, waiting for
// it if it is still being made, instead of decoding them again; any other bytes (a file changed or
// gone since) are decoded as always, so what a decode gives never depends on it.
//
// Meanwhile it notes which files were decoded, for the next run's list.
class ImageDecodeAhead {
public:
    // Reads the files and decodes them on `threads` threads (none: each is left to the decode that
    // asks for it); notes decoded files from now on. A second start before finish() does nothing.
    static void start(const std::vector<std::string>& paths, int threads = 3);
    // Until no listed picture is waiting for a thread or being decoded (at once without threads).
    static void waitUntilDecoded();
    // Waits for the threads, drops the pictures and stops noting; the files noted since start(), each
    // once in the order first decoded.
    static std::vector<std::string> finish();

    // The picture decoded ahead from these bytes, at this scale; null when there is none.
    static std::shared_ptr<Image> take(const Data& data, double scale);
    // A file's bytes were decoded (called by the decoders that know the file).
    static void noteDecodedFile(const std::string& path);
    // How many decodes took a picture made ahead since the process began.
    static long takenCount();

    // The list of a file, one path a line, and back; an absent or unreadable file is an empty list.
    static std::vector<std::string> readList(const std::string& path);
    // Writes the list unless the file already holds exactly it; false when it cannot be written.
    static bool writeList(const std::string& path, const std::vector<std::string>& paths);
};

} // namespace platform::gfx
