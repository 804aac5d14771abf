#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}

namespace platform::device {

// One picture or video of the photo library: a file in one of the library's album folders. Its
// address ("assets-library://asset/asset.PNG?id=...&ext=PNG") finds it again through
// PhotoLibrary::assetForURL. The pictures are read from the file at each call, so an asset stays
// cheap to list. Thread-safe (it never changes after it was made).
class PhotoAsset {
public:
    enum class Type { Photo, Video };

    // The square thumbnail's side and the full-screen picture's bounds, in pixels.
    static constexpr int kThumbnailPixels = 150;
    static constexpr int kFullScreenWidth = 640;
    static constexpr int kFullScreenHeight = 1136;

    PhotoAsset(Type type, std::string album, std::string fileName, std::string path, std::uint64_t size);

    Type type() const { return type_; }
    const std::string& url() const { return url_; }
    const std::string& albumName() const { return album_; }
    const std::string& fileName() const { return fileName_; }
    // Bytes of the stored file (the default representation's size).
    std::uint64_t size() const { return size_; }

    // The stored picture as decoded; absent for a video or a file that no longer reads.
    std::shared_ptr<gfx::Image> fullResolutionImage() const;
    // Upright and fitted within kFullScreenWidth × kFullScreenHeight (never enlarged).
    std::shared_ptr<gfx::Image> fullScreenImage() const;
    // A square of the picture's middle, kThumbnailPixels wide; a video's is a dark square.
    std::shared_ptr<gfx::Image> thumbnail() const;

    // The address of a file of an album, and back; the parse refuses anything that could leave the
    // album folder (separators, "." and "..", empty parts).
    static std::string urlFor(const std::string& album, const std::string& fileName);
    static bool parseURL(const std::string& url, std::string& album, std::string& fileName);

private:
    Type type_;
    std::string album_;
    std::string fileName_;
    std::string path_;
    std::uint64_t size_;
    std::string url_;
};

} // namespace platform::device
