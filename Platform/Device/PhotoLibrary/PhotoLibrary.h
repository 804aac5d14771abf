#pragma once

#include "Platform/Device/PhotoLibrary/PhotoAsset.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
}

namespace platform::device {

enum class PhotoAuthorization { NotDetermined, Restricted, Denied, Authorized };

// An album of the library: its name and its assets, pictures and videos, in file-name order.
struct PhotoAlbum {
    std::string name;
    bool savedPhotos = false; // the album new pictures are written to
    std::vector<std::shared_ptr<PhotoAsset>> assets;
};

// The device's photo library. A Linux machine has none, so the albums are folders under one root
// directory (by default "Media/PhotoLibrary" under the app's home; the host or a test may point it
// elsewhere): every folder is an album, "相机胶卷" is the saved-photos album that is listed first and
// written to, and the picture files in a folder (PNG, JPEG, GIF, WebP) are its photos, video files
// (".mov", ".mp4", ".m4v") its videos. Files of other kinds are not listed.
//
// As on the phone, nothing is read or written before the user allowed it: the first use while the
// answer is not determined asks (the answer is the one set with setRequestAnswer, by default
// granted); a restricted or denied library yields nothing and refuses writes. Thread-safe; reading
// and writing touch files, so callers keep them off the main thread (writes already do).
class PhotoLibrary {
public:
    static constexpr const char* kSavedPhotosAlbumName = "相机胶卷";
    // The error of every refused use.
    static constexpr const char* kAccessDeniedError = "User denied access";

    static std::shared_ptr<PhotoLibrary> create();

    static PhotoAuthorization authorizationStatus();
    // Asks the user when nobody asked yet; the handler gets the status afterwards, on the main
    // queue, never inside this call.
    static void requestAuthorization(std::function<void(PhotoAuthorization status)> handler);

    // Every album, the saved-photos album first and the others by name; absent (with the error)
    // when access is refused. Albums without assets are listed too.
    std::optional<std::vector<PhotoAlbum>> albums(std::string* error = nullptr) const;
    // The asset an address names; absent when access is refused, the address is not one of this
    // library's or its file is gone.
    std::shared_ptr<PhotoAsset> assetForURL(const std::string& url) const;

    // Writes the picture, turned upright, as a new PNG file of the saved-photos album, off the main
    // thread; the completion runs on the main queue with the new asset's address, or with an error
    // (access refused, no picture, the file could not be written) and an empty address.
    using WriteCompletion = std::function<void(const std::string& assetURL, const std::string& error)>;
    void writeImageToSavedPhotosAlbum(std::shared_ptr<gfx::Image> image, WriteCompletion completion) const;

    // Feeding the library (tests and the app host).
    static void setRootDirectory(std::string path); // empty: back to the home's folder
    static std::string rootDirectory();
    static void setAuthorizationStatus(PhotoAuthorization status);
    // The user's answer to the next request (default: granted).
    static void setRequestAnswer(bool granted);
    // Writes a picture as a PNG file of an album (made when missing), without asking; the new
    // asset's address, or absent when it could not be written.
    static std::optional<std::string> addImage(
        const std::string& album, const gfx::Image& image, const std::string& fileName = {});
    // Not determined, answer granted, the home's folder.
    static void reset();

private:
    PhotoLibrary() = default;
};

} // namespace platform::device
