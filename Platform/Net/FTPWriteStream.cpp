/*
 * Uploads one file over FTP: the caller's writes fill a bounded buffer, and a detached thread
 * running libcurl drains it through ftpRead. Both sides meet in Shared, under its mutex, and a
 * condition variable wakes the worker when it has run out of bytes. Events travel back through the
 * run loop, where deliver hands them to the delegate. Account, timeout and loop have to be set
 * before open, which passes them on; write, finishWriting and close follow.
 */
#include "Platform/Net/FTPWriteStream.h"

#include "Platform/Foundation/RunLoop.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::net {

// Owned jointly by the stream and its worker, so the worker can finish after the stream is
// destroyed.
struct FTPWriteStream::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::uint8_t> pending;
    bool finished = false; // no bytes will follow those pending
    bool aborted = false; // closed: the transfer stops, no event is delivered
    bool ended = false; // the transfer is over (either way)
    bool failed = false;
    bool opened = false;
    bool spaceAnnounced = false;
    bool workerWaiting = false; // the worker sleeps for bytes; the one who wakes it counts its work
    std::string error;
    RunLoop* loop = nullptr;
    std::weak_ptr<FTPWriteStream> owner;

    // Under the lock: hands an event to the stream's loop.
    void post(StreamEvent event)
    {
        if (!loop || aborted)
            return;
        // A weak pointer, so that a queued event does not keep the stream alive; one that arrives
        // after its destruction does nothing.
        std::weak_ptr<FTPWriteStream> weak = owner;
        loop->post([weak, event] {
            if (auto stream = weak.lock())
                stream->deliver(event);
        });
    }
    // Under the lock: the worker is about to be woken with something to do.
    void wakeWorker()
    {
        // Counting here, before the worker runs again, leaves no gap in which the pending bytes
        // belong to no counted work. Clearing the flag stops a second call from counting twice.
        if (workerWaiting) {
            workerWaiting = false;
            RunLoop::beginBackgroundWork();
        }
        changed.notify_all();
    }
};

namespace {

bool ftpFileAddress(const std::string& address)
{
    static const std::string scheme = "ftp://";
    if (address.size() <= scheme.size() || address.compare(0, scheme.size(), scheme) != 0)
        return false;
    const auto slash = address.find('/', scheme.size());
    if (slash == std::string::npos || slash == scheme.size())
        return false;
    // A file, not a directory; the account is never part of the address.
    const std::string authority = address.substr(scheme.size(), slash - scheme.size());
    if (authority.find('@') != std::string::npos)
        return false;
    // Spaces and control characters, line breaks included, are refused. The cast keeps bytes above
    // 0x7F from comparing as negative where char is signed.
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return false;
    return address.back() != '/';
}

// libcurl calls this on the worker thread whenever it wants bytes. Returning 0 means end of file
// to libcurl, so an empty buffer has to wait here until finishWriting or close.
std::size_t ftpRead(char* buffer, std::size_t size, std::size_t items, void* context)
{
    auto& shared = *static_cast<FTPWriteStream::Shared*>(context);
    const std::size_t room = size * items;
    std::unique_lock lock(shared.mutex);
    if (!shared.opened) {
        // The server took the login and the file name: the stream is open and wants bytes.
        shared.opened = true;
        shared.post(StreamEvent::OpenCompleted);
    }
    if (shared.pending.empty() && !shared.finished && !shared.aborted) {
        if (!shared.spaceAnnounced) {
            shared.spaceAnnounced = true;
            shared.post(StreamEvent::HasSpaceAvailable);
        }
        shared.workerWaiting = true;
        // A sleeping worker does not count as background work; this is balanced by wakeWorker or
        // by the check after the wait.
        RunLoop::endBackgroundWork();
        shared.changed.wait(
            lock, [&] { return !shared.pending.empty() || shared.finished || shared.aborted; });
        if (shared.workerWaiting) {
            shared.workerWaiting = false;
            RunLoop::beginBackgroundWork();
        }
    }
    if (shared.aborted)
        return CURL_READFUNC_ABORT;
    // With 20000 bytes pending and room for 16384, this call takes 16384 and the next finds 3616.
    const std::size_t count = std::min(room, shared.pending.size());
    if (count > 0) {
        std::memcpy(buffer, shared.pending.data(), count);
        shared.pending.erase(shared.pending.begin(), shared.pending.begin() + static_cast<long>(count));
    }
    return count;
}

// A nonzero answer makes libcurl abort, which lets close stop the transfer while ftpRead is not
// being called, as during connecting.
int ftpProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& shared = *static_cast<FTPWriteStream::Shared*>(context);
    std::lock_guard lock(shared.mutex);
    return shared.aborted ? 1 : 0;
}

void ftpTransfer(std::shared_ptr<FTPWriteStream::Shared> shared, std::string address, std::string user,
    std::string password, bool allowPlain, long timeoutSeconds)
{
    // Stays the result if no handle can be made, so that case also ends in ErrorOccurred.
    CURLcode result = CURLE_FAILED_INIT;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    if (CURL* curl = curl_easy_init()) {
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, ftpRead);
        curl_easy_setopt(curl, CURLOPT_READDATA, shared.get());
        // libcurl calls the progress function only when this is off.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ftpProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, shared.get());
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
        curl_easy_setopt(curl, CURLOPT_USE_SSL,
            allowPlain ? static_cast<long>(CURLUSESSL_NONE) : static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, timeoutSeconds);
        // Keeps libcurl from using signals for timeouts, which is unsuitable in a process with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        result = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
    }
    std::lock_guard lock(shared->mutex);
    shared->ended = true;
    if (result == CURLE_OK) {
        shared->post(StreamEvent::EndEncountered);
    } else {
        shared->failed = true;
        shared->error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
        shared->post(StreamEvent::ErrorOccurred);
    }
    // Pairs with the count begun in open, and comes after the last event is posted so the work is
    // not over before that event is queued.
    RunLoop::endBackgroundWork();
}

} // namespace

std::shared_ptr<FTPWriteStream> FTPWriteStream::create(const std::string& fileAddress)
{
    if (!ftpFileAddress(fileAddress))
        return nullptr;
    return std::shared_ptr<FTPWriteStream>(new FTPWriteStream(fileAddress));
}

FTPWriteStream::FTPWriteStream(std::string address)
    : address_(std::move(address))
{
}

FTPWriteStream::~FTPWriteStream()
{
    close();
}

void FTPWriteStream::setCredentials(std::string user, std::string password)
{
    user_ = std::move(user);
    password_ = std::move(password);
}

// Works once per stream: shared_ is never cleared, so a call after close does nothing either. The
// worker gets copies of the settings, and later changes do not reach it.
void FTPWriteStream::open()
{
    if (shared_)
        return;
    shared_ = std::make_shared<Shared>();
    shared_->owner = weak_from_this();
    if (!loop_)
        loop_ = &RunLoop::main();
    shared_->loop = loop_;
    // Counted before the thread exists, so the worker's own end call cannot come first.
    RunLoop::beginBackgroundWork();
    std::thread(ftpTransfer, shared_, address_, user_, password_, allowPlain_, timeoutSeconds_).detach();
}

long FTPWriteStream::write(const std::uint8_t* bytes, std::size_t length)
{
    if (!shared_)
        return -1;
    std::lock_guard lock(shared_->mutex);
    if (shared_->ended || shared_->finished || shared_->aborted)
        return -1;
    // With 30000 bytes pending, room is 2768, so a write of 5000 takes 2768 and the caller keeps
    // the rest. A full buffer gives 0, not -1.
    const std::size_t room = kCapacity - std::min(kCapacity, shared_->pending.size());
    const std::size_t count = std::min(room, length);
    if (count > 0) {
        shared_->pending.insert(shared_->pending.end(), bytes, bytes + count);
        // Lets ftpRead announce space again once these bytes are drained.
        shared_->spaceAnnounced = false;
        shared_->wakeWorker();
    }
    return static_cast<long>(count);
}

// Bytes already pending still go out; ftpRead reports end of file after them, and further writes
// get -1.
void FTPWriteStream::finishWriting()
{
    if (!shared_)
        return;
    std::lock_guard lock(shared_->mutex);
    shared_->finished = true;
    shared_->wakeWorker();
}

void FTPWriteStream::close()
{
    if (!shared_)
        return;
    std::lock_guard lock(shared_->mutex);
    // A transfer that is already over keeps its outcome; clearing the loop below is what silences
    // events in that case.
    if (!shared_->ended)
        shared_->aborted = true;
    shared_->loop = nullptr;
    shared_->wakeWorker();
}

std::string FTPWriteStream::errorMessage() const
{
    if (!shared_)
        return {};
    std::lock_guard lock(shared_->mutex);
    return shared_->error;
}

// Runs on the loop, so an event queued before close can still arrive after it; the cleared loop is
// how it is recognised.
void FTPWriteStream::deliver(StreamEvent event)
{
    // Taken off its loop or closed: the event is dropped.
    if (!loop_ || !shared_ || shared_->loop == nullptr)
        return;
    if (auto target = delegate_.lock())
        target->streamHandleEvent(*this, event);
}

} // namespace platform::net
