/*
 * Serves a folder on disk as the photo library: the root's subfolders are albums, and files with a
 * known extension are their assets. Authorization, the preset answer and the root live in one
 * process-wide state that library objects share. Listing, lookup by URL and saving to the
 * saved-photos album go through libraryAskedStatus(), which settles an undecided status. Both ways
 * of writing meet in libraryWrite(), which returns the new file's URL. Authorization answers and
 * save results arrive through the main dispatch queue.
 */
#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Graphics/Image.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>

namespace platform::device {

namespace {

// mutex guards status, answer and root. libraryWrite() takes writeMutex first and then, through
// rootDirectory(), mutex; keep that order. Do not call rootDirectory() with mutex held, since a
// thread cannot lock a std::mutex twice.
struct LibraryState {
    std::mutex mutex;
    PhotoAuthorization status = PhotoAuthorization::NotDetermined;
    bool answer = true;
    std::string root;
    // Picks the next file name and writes it under one lock, so two writes never share a name.
    std::mutex writeMutex;
};

LibraryState& libraryState()
{
    static LibraryState state;
    return state;
}

std::string libraryLowerExtension(const std::string& fileName)
{
    const auto dot = fileName.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// The extension decides, in any case: "A.JPG" is a photo and "clip.mov" a video, while "notes.txt"
// or a name without a dot is no asset.
std::optional<PhotoAsset::Type> libraryAssetType(const std::string& fileName)
{
    const std::string ext = libraryLowerExtension(fileName);
    if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "gif" || ext == "webp")
        return PhotoAsset::Type::Photo;
    if (ext == "mov" || ext == "mp4" || ext == "m4v")
        return PhotoAsset::Type::Video;
    return std::nullopt;
}

// The status after asking when nobody asked yet: the first use of the library asks, as on the phone.
PhotoAuthorization libraryAskedStatus()
{
    auto& state = libraryState();
    // The test and the change share one lock, so two first uses at the same time get the same
    // answer.
    std::lock_guard lock(state.mutex);
    if (state.status == PhotoAuthorization::NotDetermined)
        state.status = state.answer ? PhotoAuthorization::Authorized : PhotoAuthorization::Denied;
    return state.status;
}

// Null for an unknown extension, a missing file or a directory. The size is 0 when it cannot be
// read.
std::shared_ptr<PhotoAsset> libraryAsset(
    const std::string& root, const std::string& album, const std::string& file)
{
    const auto type = libraryAssetType(file);
    if (!type)
        return nullptr;
    const std::string path = root + "/" + album + "/" + file;
    bool isDirectory = false;
    if (!FileManager::fileExists(path, isDirectory) || isDirectory)
        return nullptr;
    return std::make_shared<PhotoAsset>(*type, album, file, path, FileManager::fileSize(path).value_or(0));
}

PhotoAlbum libraryReadAlbum(const std::string& root, const std::string& name)
{
    PhotoAlbum album;
    album.name = name;
    album.savedPhotos = name == PhotoLibrary::kSavedPhotosAlbumName;
    auto files = FileManager::contentsOfDirectory(root + "/" + name).value_or(std::vector<std::string> {});
    // Sorting makes the listing independent of the order in which the directory is read.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (auto asset = libraryAsset(root, name, file))
            album.assets.push_back(std::move(asset));
    }
    return album;
}

// The saved-photos album's next file name, "IMG_0001.PNG" and up, past every number in use.
std::string libraryNextFileName(const std::string& folder)
{
    int highest = 0;
    for (const auto& file : FileManager::contentsOfDirectory(folder).value_or(std::vector<std::string> {})) {
        int number = 0;
        char rest = 0;
        // Two conversions mean a number, a dot and at least one character after it. With
        // "IMG_0003.PNG" and "IMG_0010.JPG" the highest is 10 and the next name "IMG_0011.PNG";
        // gaps are not filled.
        if (std::sscanf(file.c_str(), "IMG_%d.%c", &number, &rest) == 2)
            highest = std::max(highest, number);
    }
    char name[32];
    // Four digits are a minimum, so 9999 is followed by "IMG_10000.PNG".
    std::snprintf(name, sizeof name, "IMG_%04d.PNG", highest + 1);
    return name;
}

std::optional<std::string> libraryWrite(
    const std::string& album, const gfx::Image& image, std::string fileName)
{
    auto& state = libraryState();
    std::lock_guard lock(state.writeMutex);
    const std::string folder = PhotoLibrary::rootDirectory() + "/" + album;
    if (!FileManager::createDirectory(folder).ok)
        return std::nullopt;
    if (fileName.empty())
        fileName = libraryNextFileName(folder);
    const auto data = image.normalized()->pngData();
    // An image that yields no PNG data counts as a failure, so no empty file is written.
    if (data.empty() || !FileManager::writeAtomically(folder + "/" + fileName, data).ok)
        return std::nullopt;
    return PhotoAsset::urlFor(album, fileName);
}

} // namespace

std::shared_ptr<PhotoLibrary> PhotoLibrary::create()
{
    return std::shared_ptr<PhotoLibrary>(new PhotoLibrary());
}

PhotoAuthorization PhotoLibrary::authorizationStatus()
{
    auto& state = libraryState();
    std::lock_guard lock(state.mutex);
    return state.status;
}

void PhotoLibrary::requestAuthorization(std::function<void(PhotoAuthorization status)> handler)
{
    // Settled on the calling thread: the handler gets the status as it was at the call, even if it
    // changes before the main queue runs.
    const PhotoAuthorization status = libraryAskedStatus();
    DispatchQueue::main().async([handler = std::move(handler), status] {
        if (handler)
            handler(status);
    });
}

std::optional<std::vector<PhotoAlbum>> PhotoLibrary::albums(std::string* error) const
{
    if (libraryAskedStatus() != PhotoAuthorization::Authorized) {
        if (error)
            *error = kAccessDeniedError;
        return std::nullopt;
    }
    const std::string root = rootDirectory();
    // A root that cannot be listed gives an empty list of albums; nullopt is kept for refused
    // access.
    auto names = FileManager::contentsOfDirectory(root).value_or(std::vector<std::string> {});
    std::sort(names.begin(), names.end());
    // Brings the saved-photos album to the front and leaves the others in sorted order, which a
    // plain partition would not promise.
    std::stable_partition(
        names.begin(), names.end(), [](const std::string& n) { return n == kSavedPhotosAlbumName; });
    std::vector<PhotoAlbum> albums;
    for (const auto& name : names) {
        // Loose files directly in the root are passed over.
        if (FileManager::isDirectory(root + "/" + name))
            albums.push_back(libraryReadAlbum(root, name));
    }
    return albums;
}

std::shared_ptr<PhotoAsset> PhotoLibrary::assetForURL(const std::string& url) const
{
    std::string album;
    std::string file;
    // The URL is parsed first, so a malformed one returns without settling an undecided status.
    if (!PhotoAsset::parseURL(url, album, file) || libraryAskedStatus() != PhotoAuthorization::Authorized)
        return nullptr;
    return libraryAsset(rootDirectory(), album, file);
}

void PhotoLibrary::writeImageToSavedPhotosAlbum(
    std::shared_ptr<gfx::Image> image, WriteCompletion completion) const
{
    // The block does not capture this, so the PhotoLibrary may be gone when it runs; the shared
    // pointer keeps the image alive. Encoding and writing happen on the global queue.
    DispatchQueue::global().async([image = std::move(image), completion = std::move(completion)] {
        std::string url;
        std::string error;
        // The first check that fails sets the error. The completion therefore gets either a URL
        // and an empty error, or an empty URL and an error text.
        if (libraryAskedStatus() != PhotoAuthorization::Authorized) {
            error = kAccessDeniedError;
        } else if (!image) {
            error = "No image to write";
        } else if (auto written = libraryWrite(kSavedPhotosAlbumName, *image, {})) {
            url = *written;
        } else {
            error = "The image could not be written";
        }
        DispatchQueue::main().async([completion, url, error] {
            if (completion)
                completion(url, error);
        });
    });
}

void PhotoLibrary::setRootDirectory(std::string path)
{
    auto& state = libraryState();
    std::lock_guard lock(state.mutex);
    state.root = std::move(path);
}

std::string PhotoLibrary::rootDirectory()
{
    auto& state = libraryState();
    std::lock_guard lock(state.mutex);
    // An empty root selects the default folder under Home::root().
    return state.root.empty() ? Home::root() + "/Media/PhotoLibrary" : state.root;
}

// Setting NotDetermined makes the next use of the library settle the status again from the preset
// answer.
void PhotoLibrary::setAuthorizationStatus(PhotoAuthorization status)
{
    auto& state = libraryState();
    std::lock_guard lock(state.mutex);
    state.status = status;
}

// Takes effect when an undecided status is next settled; a status already decided stays as it is.
void PhotoLibrary::setRequestAnswer(bool granted)
{
    auto& state = libraryState();
    std::lock_guard lock(state.mutex);
    state.answer = granted;
}

// Writes on the calling thread and does not consult the authorization status. An empty fileName
// picks the next "IMG_" name.
std::optional<std::string> PhotoLibrary::addImage(
    const std::string& album, const gfx::Image& image, const std::string& fileName)
{
    // The album must be a single folder name, because libraryWrite() joins it to the root: ".."
    // would lead out of the library.
    if (album.empty() || album == "." || album == ".." || album.find('/') != std::string::npos)
        return std::nullopt;
    if (!fileName.empty() && (fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos))
        return std::nullopt;
    return libraryWrite(album, image, fileName);
}

// Resets the settings in memory only; picture files stay on disk.
void PhotoLibrary::reset()
{
    auto& state = libraryState();
    std::lock_guard lock(state.mutex);
    state.status = PhotoAuthorization::NotDetermined;
    state.answer = true;
    state.root.clear();
}

} // namespace platform::device
