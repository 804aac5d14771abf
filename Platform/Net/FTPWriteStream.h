#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class RunLoop;
}

namespace platform::net {

class FTPWriteStream;

enum class StreamEvent { OpenCompleted, HasBytesAvailable, HasSpaceAvailable, ErrorOccurred, EndEncountered };

class FTPWriteStreamDelegate {
public:
    virtual ~FTPWriteStreamDelegate() = default;
    virtual void streamHandleEvent(FTPWriteStream& stream, StreamEvent event) = 0;
};

// A file written to an FTP server (STOR), as an output stream whose events arrive on the run loop it
// is scheduled in. libcurl runs the transfer on a thread of the stream's own, which sleeps while it
// waits for bytes or the network; the loop is never blocked and nothing polls.
//
// After open(): OpenCompleted and HasSpaceAvailable once the server has taken the login and the
// file name, HasSpaceAvailable again each time the bytes written so far have gone out, then, once
// finishWriting() was called and the server confirmed the whole file, EndEncountered; any refusal or
// network failure gives ErrorOccurred instead (errorMessage() says what, never with the account).
// write() copies bytes for the thread and answers how many it took (at most the free room, -1 once
// the stream has failed or ended). close() ends the transfer at once, unfinished uploads aborted;
// no event follows it.
//
// TLS (explicit FTPS, the whole session) is required unless allowPlain is set; certificates are
// verified. The account goes to the server only, never into the address or a log.
class FTPWriteStream : public std::enable_shared_from_this<FTPWriteStream> {
public:
    static constexpr std::size_t kCapacity = 32768;

    // None for an address that is not "ftp://host/..." naming a file (not a directory).
    static std::shared_ptr<FTPWriteStream> create(const std::string& fileAddress);
    ~FTPWriteStream();

    void setCredentials(std::string user, std::string password);
    void setAllowPlain(bool allow) { allowPlain_ = allow; }
    void setTimeoutSeconds(long seconds) { timeoutSeconds_ = seconds; }
    void setDelegate(std::weak_ptr<FTPWriteStreamDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<FTPWriteStreamDelegate> delegate() const { return delegate_.lock(); }
    void scheduleInRunLoop(RunLoop& loop) { loop_ = &loop; }
    void removeFromRunLoop() { loop_ = nullptr; }

    void open();
    long write(const std::uint8_t* bytes, std::size_t length);
    void finishWriting();
    void close();
    std::string errorMessage() const;

    struct Shared;

private:
    explicit FTPWriteStream(std::string address);
    void deliver(StreamEvent event);

    std::string address_;
    std::string user_;
    std::string password_;
    bool allowPlain_ = false;
    long timeoutSeconds_ = 60;
    std::weak_ptr<FTPWriteStreamDelegate> delegate_;
    RunLoop* loop_ = nullptr;
    std::shared_ptr<Shared> shared_;
};

} // namespace platform::net
