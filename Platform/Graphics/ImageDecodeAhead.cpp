#include "Platform/Graphics/ImageDecodeAhead.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageBridge.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <utility>
#include <thread>

namespace platform::gfx {

namespace {

struct Entry {
    enum class Step { Waiting, Decoding, Decoded, LeftToTheCaller };
    std::string path;
    Data bytes;
    double scale = 1;
    Step step = Step::Waiting;
    std::shared_ptr<Image> picture; // once decoded; null when the bytes are no picture
};

struct State {
    std::mutex mutex;
    std::condition_variable decodedOne;
    bool running = false;
    bool finishing = false;
    bool allRead = false; // the entries' bytes are read (by the first thread), and fixed until finish()
    std::vector<std::unique_ptr<Entry>> entries; // fixed between start and finish
    std::vector<std::thread> threads;
    std::vector<std::string> noted;
};

State& state()
{
    static State shared;
    return shared;
}

std::atomic<long> gTaken { 0 };

Data readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One thread's share: the first thread reads every file (the others wait for it), then each thread
// decodes the next waiting entry until none is left or finish() comes.
void decodeEntries(bool reads)
{
    State& s = state();
    if (reads) {
        // The entries are fixed and their bytes touched by no one else until allRead is set.
        for (const auto& entry : s.entries) {
            entry->bytes = readFile(entry->path);
            if (entry->bytes.empty())
                entry->step = Entry::Step::LeftToTheCaller;
        }
        {
            std::lock_guard lock(s.mutex);
            s.allRead = true;
        }
        s.decodedOne.notify_all();
    }
    for (;;) {
        Entry* entry = nullptr;
        {
            std::unique_lock lock(s.mutex);
            s.decodedOne.wait(lock, [&s] { return s.allRead || s.finishing; });
            // Before allRead the reading thread may still be filling the entries.
            if (s.finishing)
                return;
            for (const auto& candidate : s.entries) {
                if (candidate->step == Entry::Step::Waiting) {
                    entry = candidate.get();
                    break;
                }
            }
            if (!entry)
                return;
            entry->step = Entry::Step::Decoding;
        }
        // The bytes and scale stay as they are until finish(): only the picture is handed over locked.
        auto picture = ImageBridge::decode(entry->bytes, entry->scale);
        {
            std::lock_guard lock(s.mutex);
            entry->picture = std::move(picture);
            entry->step = Entry::Step::Decoded;
        }
        s.decodedOne.notify_all();
    }
}

} // namespace

void ImageDecodeAhead::start(const std::vector<std::string>& paths, int threads)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.running)
        return;
    s.running = true;
    s.finishing = false;
    s.allRead = false;
    s.noted.clear();
    s.entries.clear();
    for (const std::string& path : paths) {
        auto entry = std::make_unique<Entry>();
        entry->path = path;
        entry->scale = Image::scaleForFileName(path);
        s.entries.push_back(std::move(entry));
    }
    const int wanted = std::min(threads, static_cast<int>(s.entries.size()));
    for (int i = 0; i < wanted; ++i) {
        try {
            s.threads.emplace_back(decodeEntries, i == 0);
        } catch (const std::system_error&) {
            break; // the pictures left are decoded when asked for, as without this
        }
    }
    // Without a thread to read them there is nothing to take: every decode is its caller's.
    if (s.threads.empty()) {
        s.entries.clear();
        s.allRead = true;
    }
}

void ImageDecodeAhead::waitUntilDecoded()
{
    State& s = state();
    std::unique_lock lock(s.mutex);
    if (s.threads.empty())
        return;
    s.decodedOne.wait(lock, [&s] {
        return s.allRead && std::none_of(s.entries.begin(), s.entries.end(), [](const auto& entry) {
            return entry->step == Entry::Step::Waiting || entry->step == Entry::Step::Decoding;
        });
    });
}

std::vector<std::string> ImageDecodeAhead::finish()
{
    State& s = state();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(s.mutex);
        if (!s.running)
            return {};
        // Nothing more is started; what a thread is decoding now is finished and dropped.
        s.finishing = true;
        threads = std::move(s.threads);
    }
    s.decodedOne.notify_all();
    for (std::thread& thread : threads)
        thread.join();
    std::lock_guard lock(s.mutex);
    s.running = false;
    s.finishing = false;
    s.allRead = false;
    s.entries.clear();
    return std::exchange(s.noted, {});
}

std::shared_ptr<Image> ImageDecodeAhead::take(const Data& data, double scale)
{
    State& s = state();
    std::unique_lock lock(s.mutex);
    if (!s.running || data.empty())
        return nullptr;
    // The files are read within a millisecond or two of start(); their bytes are compared after.
    s.decodedOne.wait(lock, [&s] { return s.allRead || s.finishing; });
    if (!s.allRead)
        return nullptr;
    for (const auto& entry : s.entries) {
        if (entry->scale != scale || entry->bytes.size() != data.size()
            || std::memcmp(entry->bytes.data(), data.data(), data.size()) != 0)
            continue;
        Entry* found = entry.get();
        // One no thread has begun is the caller's to decode, as it would without this; one being
        // decoded is waited for.
        if (found->step == Entry::Step::Waiting)
            found->step = Entry::Step::LeftToTheCaller;
        s.decodedOne.wait(lock, [found] { return found->step != Entry::Step::Decoding; });
        if (found->step != Entry::Step::Decoded || !found->picture)
            return nullptr;
        ++gTaken;
        // A new image object, as a decode makes, with the same pixels.
        return ImageBridge::copy(*found->picture);
    }
    return nullptr;
}

void ImageDecodeAhead::noteDecodedFile(const std::string& path)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.running && std::find(s.noted.begin(), s.noted.end(), path) == s.noted.end())
        s.noted.push_back(path);
}

long ImageDecodeAhead::takenCount()
{
    return gTaken.load();
}

std::vector<std::string> ImageDecodeAhead::readList(const std::string& path)
{
    std::vector<std::string> paths;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty())
            paths.push_back(line);
    }
    return paths;
}

bool ImageDecodeAhead::writeList(const std::string& path, const std::vector<std::string>& paths)
{
    if (readList(path) == paths)
        return true;
    std::string text;
    for (const std::string& entry : paths)
        text += entry + "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

} // namespace platform::gfx
