#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::net {

class URLResponse;
class URLSession;
struct TaskLoading;

// One load made by a URL session: a data, upload or download task. A task is made suspended and starts
// with resume(). It ends exactly once: with its completion block (or the delegate's completion call)
// on the session's delegate queue, with the cancel code when cancel() came first.
//
// The task walks the URL-loading chain for its request and again for each redirect, up to the
// configuration's redirect limit (then it fails with the too-many-redirects code). A redirect from
// HTTPS to plain HTTP fails with the secure-connection code and is not followed. The credentials
// (Authorization), the cookies the caller set and the body go on only when scheme, host and port stay
// the same.
class URLSessionTask : public std::enable_shared_from_this<URLSessionTask> {
public:
    enum class Kind { Data, Upload, Download };
    enum class State { Running, Suspended, Canceling, Completed };
    // error is nullptr on success.
    using DataCompletion = std::function<void(
        const Data& data, const std::shared_ptr<const URLResponse>& response, const URLError* error)>;
    // `location` is the downloaded file, there until the block returns (empty on failure).
    using DownloadCompletion = std::function<void(const std::string& location,
        const std::shared_ptr<const URLResponse>& response, const URLError* error)>;
    // A completion in two steps: called where the load ends (on the main thread, in the transport's
    // turn, for a transfer; on the cancelling thread for a cancel) with the body, the reply and the
    // error, it answers the block that then runs on the delegate queue as the task's completion (nothing
    // runs for an empty one). The reply is decoded once, where it arrives; it must not touch state of
    // the delegate queue.
    using PreparedCompletion = std::function<std::function<void()>(
        Data data, const std::shared_ptr<const URLResponse>& response, const URLError* error)>;

    ~URLSessionTask();

    unsigned long taskIdentifier() const { return identifier_; }
    Kind kind() const { return kind_; }
    const URLRequest& originalRequest() const { return originalRequest_; }
    // The request being loaded now (after redirects, the last one).
    URLRequest currentRequest() const;
    std::shared_ptr<const URLResponse> response() const;
    std::optional<URLError> error() const;
    State state() const;

    std::int64_t countOfBytesReceived() const;
    std::int64_t countOfBytesSent() const;
    // -1 while unknown.
    std::int64_t countOfBytesExpectedToReceive() const;
    std::int64_t countOfBytesExpectedToSend() const;

    std::string taskDescription() const;
    void setTaskDescription(std::string description);

    void resume();
    // Stops the load; the task completes with the cancel code unless it completed already.
    void cancel();

    struct Impl;
    // Made by URLSession only.
    static std::shared_ptr<URLSessionTask> create(const std::shared_ptr<URLSession>& session, Kind kind,
        URLRequest request, DataCompletion dataCompletion, DownloadCompletion downloadCompletion,
        std::optional<URLError> presetError = std::nullopt, PreparedCompletion preparedCompletion = nullptr);

private:
    friend struct TaskLoading;
    URLSessionTask(Kind kind, URLRequest request, unsigned long identifier);
    Kind kind_;
    URLRequest originalRequest_;
    unsigned long identifier_;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::net
