#include "Platform/Net/URLSessionTask.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Net/HTTPTransport.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/HeaderText.h"
#include "Platform/Net/URLProtocol.h"
#include "Platform/Net/URLSession.h"

#include <atomic>
#include <cstdio>
#include <vector>
#include <filesystem>
#include <mutex>

#include <unistd.h>

namespace platform::net {

namespace {

std::atomic<unsigned long> gNextIdentifier { 1 };

// A prepared task's body announced up to this size is given its whole memory when the reply's head
// comes; a larger one grows as it arrives, so a false length cannot make the client hold much.
constexpr std::int64_t kReservedBodyBytes = 1 << 20;

// What a delegate hears besides the completion (which is a flag of the task, queued after these).
struct Event {
    enum class Type { Response, Data, Redirect, BodySent, Written } type;
    std::shared_ptr<const URLResponse> response;
    Data data;
    std::optional<URLRequest> newRequest; // a redirect's
    std::int64_t a = 0, b = 0, c = 0;
};

// Receives the reports of the task's protocols. It lives in the task and is handed to each
// protocol through the task's own shared pointer, so a load costs no client object of its own;
// reports of a protocol that is no longer the task's current one (before a redirect, after the end)
// are dropped.
class TaskClient final : public URLProtocolClient {
public:
    explicit TaskClient(URLSessionTask& task)
        : task_(task)
    {
    }
    void didReceiveResponse(
        URLProtocol& protocol, std::shared_ptr<const URLResponse> response, CacheStoragePolicy) override;
    void didLoadData(URLProtocol& protocol, const Data& data) override;
    void wasRedirected(URLProtocol& protocol, const URLRequest& newRequest,
        std::shared_ptr<const URLResponse> response) override;
    void didFinishLoading(URLProtocol& protocol) override;
    void didFailWithError(URLProtocol& protocol, const URLError& error) override;
    void didSendBodyData(
        URLProtocol& protocol, std::int64_t sent, std::int64_t total, std::int64_t expected) override;

private:
    URLSessionTask& task_;
};

// Creates an empty file for a download under the temporary folder.
std::string makeDownloadFile()
{
    std::error_code error;
    auto folder = std::filesystem::temp_directory_path(error);
    std::string pattern = (folder / "platform-net-download-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return {};
    ::close(fd);
    return pattern;
}

bool sameOrigin(const URL& a, const URL& b)
{
    return a.scheme() == b.scheme() && lowercaseASCII(a.host()) == lowercaseASCII(b.host())
        && a.effectivePort() == b.effectivePort();
}

// What the caller gave for one origin stays with it: another scheme, host or port gets neither the
// credentials, nor the caller's cookies, nor the body.
void keepCallerDataWithinOrigin(const URL& from, URLRequest& next)
{
    if (sameOrigin(from, next.url()))
        return;
    auto& fields = next.mutableHTTPHeaderFields();
    fields.remove("Authorization");
    fields.remove("Proxy-Authorization");
    fields.remove("Cookie");
    if (!next.httpBody().empty()) {
        next.setHTTPBody({});
        fields.remove("Content-Type");
        fields.remove("Content-Length");
        fields.remove("Content-Encoding");
    }
}

} // namespace

struct URLSessionTask::Impl {
    explicit Impl(URLSessionTask& task)
        : client(task)
    {
    }
    TaskClient client;
    std::weak_ptr<URLSession> session;
    std::shared_ptr<URLSession> keepSession; // while running
    // The session's, shared: it never changes once the session is made.
    std::shared_ptr<const URLSessionConfiguration> configuration;
    DataCompletion dataCompletion;
    DownloadCompletion downloadCompletion;
    PreparedCompletion preparedCompletion;
    // What the prepared completion answered, run on the delegate queue.
    std::function<void()> preparedBlock;
    bool prepared = false;
    std::optional<URLError> presetError;
    // The clock's monotonic time at resume(): the first link's time-out runs from there.
    double resumedAt = 0;

    mutable std::mutex mutex;
    State state = State::Suspended;
    bool finished = false; // the completion is decided (queued)
    // The request being loaded once the first link started (or a redirect was followed); until
    // then the original request is the current one, so a task does not keep a second copy of it.
    std::optional<URLRequest> currentRequest;
    std::shared_ptr<const URLResponse> response;
    std::optional<URLError> error;
    std::string description;
    Data received;
    std::int64_t bytesReceived = 0;
    std::int64_t bytesSent = 0;
    std::int64_t expectedToReceive = -1;
    std::int64_t expectedToSend = 0;
    int redirects = 0;
    std::uint64_t generation = 0;
    std::shared_ptr<URLProtocol> protocol;
    std::string downloadPath;
    std::FILE* downloadFile = nullptr;
    // What the delegate queue has yet to hear, in order, from `nextEvent` on; nothing is allocated
    // for a task that reports only its completion.
    std::vector<Event> events;
    std::size_t nextEvent = 0;
    bool hasEvents() const { return nextEvent < events.size(); }
    Event takeEvent()
    {
        Event event = std::move(events[nextEvent++]);
        if (nextEvent == events.size()) {
            events.clear();
            nextEvent = 0;
        }
        return event;
    }
    // The completion waits to be delivered, after the events queued before it.
    bool completionQueued = false;
    bool pumpScheduled = false;
    bool waiting = false;

    bool completionStyle() const { return dataCompletion || downloadCompletion || prepared; }
};

// The task's loading steps; they live here so the header stays free of them.
struct TaskLoading {
    // A task made with its shared count in one allocation: make_shared needs a constructor it may call.
    struct MadeTask final : URLSessionTask {
        MadeTask(Kind kind, URLRequest request, unsigned long identifier)
            : URLSessionTask(kind, std::move(request), identifier)
        {
        }
    };
    // `request` is the original one when none is given.
    // `askRegistered`: false when the caller just found no registered protocol class to ask.
    static void start(const std::shared_ptr<URLSessionTask>& task, std::optional<URLRequest> request,
        bool askRegistered = true);
    // Answers whether `protocol` is the one loading the task now; with the task's lock held.
    static bool isCurrent(URLSessionTask::Impl& state, const URLProtocol& protocol)
    {
        return !state.finished && state.protocol.get() == &protocol;
    }
    static void onEvent(const std::shared_ptr<URLSessionTask>& task, const URLProtocol& from, Event event);
    // The response and the body of a prepared data task are only kept (its delegate does not hear of
    // them); these answer false for any other task, which reports them as events.
    static bool keepPreparedResponse(
        URLSessionTask& task, const URLProtocol& from, std::shared_ptr<const URLResponse>& response);
    static bool keepPreparedData(URLSessionTask& task, const URLProtocol& from, const Data& data);
    // The protocol's end: finished, or failed with `error`.
    static void onEnd(
        const std::shared_ptr<URLSessionTask>& task, const URLProtocol& from, const URLError* error);
    // A piece of the body: appended where it is kept without an event of its own.
    static void onData(
        const std::shared_ptr<URLSessionTask>& task, const URLProtocol& from, const Data& data);
    static void follow(const std::shared_ptr<URLSessionTask>& task, URLRequest request);
    // `protocolEnded`: the protocol reported its own end, so a transport protocol has nothing to stop.
    static void finish(const std::shared_ptr<URLSessionTask>& task, std::optional<URLError> error,
        bool protocolEnded = false);
    static void enqueue(const std::shared_ptr<URLSessionTask>& task, Event event);
    // With `preparedBlock`, what the preparation answered goes with the completion.
    static void enqueueCompletion(
        const std::shared_ptr<URLSessionTask>& task, std::function<void()>* preparedBlock = nullptr);
    static void postPump(
        const std::shared_ptr<URLSessionTask>& task, const std::shared_ptr<URLSession>& session);
    // Posts the pump to the session's delegate queue (the main queue without a session), once the
    // transport's step is over.
    static void schedulePump(const std::shared_ptr<URLSessionTask>& task);
    static void pump(const std::shared_ptr<URLSessionTask>& task);
    static void deliverCompletion(const std::shared_ptr<URLSessionTask>& task);
    static void stopProtocol(std::shared_ptr<URLProtocol> protocol, bool protocolEnded = false);
    static URLSessionTask::Impl& impl(const std::shared_ptr<URLSessionTask>& task);
    // The request being loaded: the last one started, or the original one before the first start.
    static const URLRequest& current(const std::shared_ptr<URLSessionTask>& task, URLSessionTask::Impl& state)
    {
        return state.currentRequest ? *state.currentRequest : task->originalRequest_;
    }
};

void TaskClient::didReceiveResponse(
    URLProtocol& protocol, std::shared_ptr<const URLResponse> response, CacheStoragePolicy)
{
    // A prepared task only keeps it: no shared pointer of the task is needed for that.
    if (TaskLoading::keepPreparedResponse(task_, protocol, response))
        return;
    TaskLoading::onEvent(
        task_.shared_from_this(), protocol, Event { Event::Type::Response, std::move(response), {}, {} });
}

void TaskClient::didLoadData(URLProtocol& protocol, const Data& data)
{
    // A prepared task keeps its body for its completion: no shared pointer of the task for each piece.
    if (TaskLoading::keepPreparedData(task_, protocol, data))
        return;
    TaskLoading::onData(task_.shared_from_this(), protocol, data);
}

void TaskClient::wasRedirected(
    URLProtocol& protocol, const URLRequest& newRequest, std::shared_ptr<const URLResponse> response)
{
    TaskLoading::onEvent(task_.shared_from_this(), protocol,
        Event { Event::Type::Redirect, std::move(response), {}, newRequest });
}

void TaskClient::didFinishLoading(URLProtocol& protocol)
{
    TaskLoading::onEnd(task_.shared_from_this(), protocol, nullptr);
}

void TaskClient::didFailWithError(URLProtocol& protocol, const URLError& error)
{
    TaskLoading::onEnd(task_.shared_from_this(), protocol, &error);
}

void TaskClient::didSendBodyData(
    URLProtocol& protocol, std::int64_t sent, std::int64_t total, std::int64_t expected)
{
    Event event { Event::Type::BodySent, nullptr, {}, {} };
    event.a = sent;
    event.b = total;
    event.c = expected;
    TaskLoading::onEvent(task_.shared_from_this(), protocol, std::move(event));
}

URLSessionTask::URLSessionTask(Kind kind, URLRequest request, unsigned long identifier)
    : kind_(kind)
    , originalRequest_(std::move(request))
    , identifier_(identifier)
    , impl_(std::make_unique<Impl>(*this))
{
}

URLSessionTask::~URLSessionTask()
{
    if (impl_->downloadFile)
        std::fclose(impl_->downloadFile);
    if (!impl_->downloadPath.empty()) {
        std::error_code error;
        std::filesystem::remove(impl_->downloadPath, error);
    }
}

std::shared_ptr<URLSessionTask> URLSessionTask::create(const std::shared_ptr<URLSession>& session, Kind kind,
    URLRequest request, DataCompletion dataCompletion, DownloadCompletion downloadCompletion,
    std::optional<URLError> presetError, PreparedCompletion preparedCompletion)
{
    const auto& configuration = session->configuration();
    // The session's header fields and time-out go on the request itself, so every protocol of the
    // chain (and one that sends the request on through a session of its own) sees them.
    for (const auto& [name, value] : configuration.httpAdditionalHeaders()) {
        if (!request.allHTTPHeaderFields().contains(name))
            request.setValueForHTTPHeaderField(value, name);
    }
    if (!request.hasTimeoutInterval())
        request.setTimeoutInterval(configuration.timeoutIntervalForRequest());
    const auto expectedToSend = static_cast<std::int64_t>(request.httpBody().size());
    std::shared_ptr<URLSessionTask> task
        = std::make_shared<TaskLoading::MadeTask>(kind, std::move(request), gNextIdentifier++);
    auto& impl = *task->impl_;
    impl.session = session;
    impl.configuration = session->sharedConfiguration();
    impl.dataCompletion = std::move(dataCompletion);
    impl.downloadCompletion = std::move(downloadCompletion);
    impl.presetError = std::move(presetError);
    impl.prepared = static_cast<bool>(preparedCompletion);
    impl.preparedCompletion = std::move(preparedCompletion);
    impl.expectedToSend = expectedToSend;
    return task;
}

URLRequest URLSessionTask::currentRequest() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->currentRequest ? *impl_->currentRequest : originalRequest_;
}

std::shared_ptr<const URLResponse> URLSessionTask::response() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->response;
}

std::optional<URLError> URLSessionTask::error() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->error;
}

URLSessionTask::State URLSessionTask::state() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->state;
}

std::int64_t URLSessionTask::countOfBytesReceived() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->bytesReceived;
}

std::int64_t URLSessionTask::countOfBytesSent() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->bytesSent;
}

std::int64_t URLSessionTask::countOfBytesExpectedToReceive() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->expectedToReceive;
}

std::int64_t URLSessionTask::countOfBytesExpectedToSend() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->expectedToSend;
}

std::string URLSessionTask::taskDescription() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->description;
}

void URLSessionTask::setTaskDescription(std::string description)
{
    std::lock_guard lock(impl_->mutex);
    impl_->description = std::move(description);
}

void URLSessionTask::resume()
{
    auto self = shared_from_this();
    std::shared_ptr<URLSession> session;
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->state != State::Suspended || impl_->finished)
            return;
        impl_->state = State::Running;
        impl_->resumedAt = Clock::current().monotonic();
        session = impl_->session.lock();
        impl_->keepSession = session;
    }
    if (session)
        session->taskStarted(self);
    if (impl_->presetError || !session) {
        TaskLoading::finish(self,
            impl_->presetError ? *impl_->presetError
                               : URLError(URLError::Cancelled, {}, originalRequest_.url()));
        return;
    }
    // With no protocol of the chain but the transport's own to ask, the load starts (and its request
    // goes out) from here at once; protocols of the chain are asked and started on the protocol queue.
    if (impl_->configuration->protocolClasses().empty() && !URLProtocol::hasRegisteredClasses()) {
        TaskLoading::start(self, std::nullopt, false);
        return;
    }
    HTTPTransport::shared().post([self] { TaskLoading::start(self, std::nullopt); });
}

void URLSessionTask::cancel()
{
    auto self = shared_from_this();
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->finished)
            return;
        if (impl_->state == State::Running || impl_->state == State::Suspended)
            impl_->state = State::Canceling;
        if (!impl_->keepSession)
            impl_->keepSession = impl_->session.lock();
    }
    TaskLoading::finish(self, URLError(URLError::Cancelled, {}, currentRequest().url()));
}

URLSessionTask::Impl& TaskLoading::impl(const std::shared_ptr<URLSessionTask>& task)
{
    return *task->impl_;
}

void TaskLoading::stopProtocol(std::shared_ptr<URLProtocol> protocol, bool protocolEnded)
{
    if (!protocol)
        return;
    if (protocolEnded && HTTPTransport::isTransportProtocol(*protocol))
        return;
    HTTPTransport::shared().post([protocol] { protocol->stopLoading(); });
}

void TaskLoading::start(
    const std::shared_ptr<URLSessionTask>& task, std::optional<URLRequest> given, bool askRegistered)
{
    auto& state = impl(task);
    std::uint64_t generation;
    std::optional<double> startedAt;
    {
        std::lock_guard lock(state.mutex);
        if (state.finished)
            return;
        generation = ++state.generation;
        if (state.redirects == 0)
            startedAt = state.resumedAt;
    }
    std::shared_ptr<URLProtocolClass> chosen;
    const URLRequest& offered = given ? *given : task->originalRequest_;
    for (const auto& candidate : state.configuration->protocolClasses()) {
        if (candidate && candidate->canInitWithRequest(offered)) {
            chosen = candidate;
            break;
        }
    }
    if (!chosen && askRegistered) {
        for (const auto& candidate : URLProtocol::registeredClasses()) {
            if (candidate->canInitWithRequest(offered)) {
                chosen = candidate;
                break;
            }
        }
    }
    // The original request, unchanged, stays the current one without a copy of its own.
    if (chosen)
        given = chosen->canonicalRequestForRequest(offered);
    const URLRequest& request = given ? *given : task->originalRequest_;
    // The task's own client, shared through the task: it lives as long as the task does.
    std::shared_ptr<URLProtocolClient> client(task, &state.client);
    std::shared_ptr<URLProtocol> protocol = chosen
        ? chosen->create(request, std::move(client))
        : HTTPTransport::createProtocol(request, std::move(client), *state.configuration, startedAt,
            task->kind() == URLSessionTask::Kind::Download ? state.configuration->maximumDownloadBytes()
                                                           : state.configuration->maximumResponseBodyBytes());
    {
        std::lock_guard lock(state.mutex);
        if (state.finished || state.generation != generation)
            return;
        state.protocol = protocol;
        if (given)
            state.currentRequest = std::move(given);
    }
    protocol->startLoading();
}

void TaskLoading::onEnd(
    const std::shared_ptr<URLSessionTask>& task, const URLProtocol& from, const URLError* error)
{
    auto& state = impl(task);
    {
        std::lock_guard lock(state.mutex);
        if (!isCurrent(state, from))
            return;
    }
    if (error)
        finish(task, *error, true);
    else
        finish(task, std::nullopt, true);
}

bool TaskLoading::keepPreparedResponse(
    URLSessionTask& task, const URLProtocol& from, std::shared_ptr<const URLResponse>& response)
{
    auto& state = *task.impl_;
    if (!state.prepared || task.kind() == URLSessionTask::Kind::Download)
        return false;
    std::lock_guard lock(state.mutex);
    if (!isCurrent(state, from))
        return true;
    state.expectedToReceive = response ? response->expectedContentLength() : -1;
    // The body it announces comes in one piece of memory, however many pieces it arrives in.
    if (state.expectedToReceive > 0 && state.received.empty()
        && state.expectedToReceive <= kReservedBodyBytes)
        state.received.reserve(static_cast<std::size_t>(state.expectedToReceive));
    state.response = std::move(response);
    return true;
}

bool TaskLoading::keepPreparedData(URLSessionTask& task, const URLProtocol& from, const Data& data)
{
    auto& state = *task.impl_;
    if (!state.prepared || task.kind() == URLSessionTask::Kind::Download)
        return false;
    std::lock_guard lock(state.mutex);
    if (!isCurrent(state, from))
        return true;
    state.bytesReceived += static_cast<std::int64_t>(data.size());
    state.received.insert(state.received.end(), data.begin(), data.end());
    return true;
}

void TaskLoading::onEvent(const std::shared_ptr<URLSessionTask>& task, const URLProtocol& from, Event event)
{
    auto& state = impl(task);
    // The response of a prepared data task is only kept: its delegate does not hear of it.
    if (event.type == Event::Type::Response) {
        if (keepPreparedResponse(*task, from, event.response))
            return;
    }
    auto session = state.session.lock();
    bool hasDelegate = session && session->delegate();
    std::unique_lock lock(state.mutex);
    if (!isCurrent(state, from))
        return;
    switch (event.type) {
    case Event::Type::Response: {
        state.response = event.response;
        state.expectedToReceive = event.response ? event.response->expectedContentLength() : -1;
        if (task->kind() == URLSessionTask::Kind::Download && !state.downloadFile) {
            if (state.downloadPath.empty())
                state.downloadPath = makeDownloadFile();
            state.downloadFile
                = state.downloadPath.empty() ? nullptr : std::fopen(state.downloadPath.c_str(), "wb");
            if (!state.downloadFile) {
                lock.unlock();
                finish(task, URLError(URLError::CannotCreateFile, {}, current(task, state).url()));
                return;
            }
        }
        if (task->kind() != URLSessionTask::Kind::Download && !state.completionStyle() && hasDelegate) {
            lock.unlock();
            enqueue(task, std::move(event));
        }
        return;
    }
    case Event::Type::Data:
        lock.unlock();
        onData(task, from, event.data);
        return;
    case Event::Type::Redirect: {
        ++state.redirects;
        if (state.redirects > state.configuration->httpMaximumRedirects()) {
            URL failing = current(task, state).url();
            lock.unlock();
            finish(task, URLError(URLError::HTTPTooManyRedirects, {}, failing));
            return;
        }
        const URL origin = current(task, state).url();
        // A reply on a secure connection cannot send the request on in the clear.
        if (origin.scheme() == "https" && event.newRequest->url().scheme() == "http") {
            URL target = event.newRequest->url();
            lock.unlock();
            finish(task,
                URLError(URLError::SecureConnectionFailed,
                    "A redirect from HTTPS to plain HTTP was refused; the request was not sent on.", target),
                true);
            return;
        }
        keepCallerDataWithinOrigin(origin, *event.newRequest);
        auto old = state.protocol;
        state.protocol = nullptr;
        // Nothing more is taken from the link that answered with the redirect.
        ++state.generation;
        lock.unlock();
        stopProtocol(old, true);
        if (hasDelegate) {
            enqueue(task, std::move(event));
        } else {
            follow(task, std::move(*event.newRequest));
        }
        return;
    }
    case Event::Type::BodySent: {
        state.bytesSent = event.b;
        if (event.c > 0)
            state.expectedToSend = event.c;
        lock.unlock();
        if (hasDelegate)
            enqueue(task, std::move(event));
        return;
    }
    case Event::Type::Written:
        break;
    }
}

void TaskLoading::onData(
    const std::shared_ptr<URLSessionTask>& task, const URLProtocol& from, const Data& data)
{
    auto& state = impl(task);
    // A prepared task keeps its body for its completion, and nobody else hears of it: no session or
    // delegate to look up for each piece.
    if (keepPreparedData(*task, from, data))
        return;
    auto session = state.session.lock();
    bool hasDelegate = session && session->delegate();
    std::unique_lock lock(state.mutex);
    if (!isCurrent(state, from))
        return;
    state.bytesReceived += static_cast<std::int64_t>(data.size());
    if (task->kind() == URLSessionTask::Kind::Download) {
        if (state.downloadFile
            && std::fwrite(data.data(), 1, data.size(), state.downloadFile) != data.size()) {
            lock.unlock();
            finish(task, URLError(URLError::CannotWriteToFile, {}, current(task, state).url()));
            return;
        }
        if (hasDelegate) {
            Event written { Event::Type::Written, nullptr, {}, {} };
            written.a = static_cast<std::int64_t>(data.size());
            written.b = state.bytesReceived;
            written.c = state.expectedToReceive;
            lock.unlock();
            enqueue(task, std::move(written));
        }
        return;
    }
    if (state.completionStyle()) {
        state.received.insert(state.received.end(), data.begin(), data.end());
        return;
    }
    if (hasDelegate) {
        lock.unlock();
        enqueue(task, Event { Event::Type::Data, nullptr, data, {} });
    }
}

void TaskLoading::follow(const std::shared_ptr<URLSessionTask>& task, URLRequest request)
{
    auto& state = impl(task);
    {
        std::lock_guard lock(state.mutex);
        if (state.finished)
            return;
        state.currentRequest = request;
    }
    HTTPTransport::shared().post(
        [task, request = std::move(request)]() mutable { start(task, std::move(request)); });
}

void TaskLoading::finish(
    const std::shared_ptr<URLSessionTask>& task, std::optional<URLError> error, bool protocolEnded)
{
    auto& state = impl(task);
    std::shared_ptr<URLProtocol> protocol;
    URLSessionTask::PreparedCompletion prepare;
    Data body;
    std::shared_ptr<const URLResponse> response;
    {
        std::lock_guard lock(state.mutex);
        if (state.finished)
            return;
        state.finished = true;
        state.error = error;
        if (state.downloadFile) {
            std::fclose(state.downloadFile);
            state.downloadFile = nullptr;
        }
        protocol = std::move(state.protocol);
        ++state.generation;
        if (state.preparedCompletion) {
            prepare = std::move(state.preparedCompletion);
            state.preparedCompletion = nullptr;
            body = std::move(state.received);
            state.received.clear();
            response = state.response;
        }
    }
    stopProtocol(std::move(protocol), protocolEnded);
    // The caller's preparation (decoding the reply) runs once the transport's step is over, outside
    // its lock, and before the transfer counts as ended.
    HTTPTransport::afterTransportStep(
        [task, prepare = std::move(prepare), body = std::move(body), response = std::move(response),
            error = std::move(error)]() mutable {
            if (prepare) {
                auto block = prepare(std::move(body), response, error ? &*error : nullptr);
                enqueueCompletion(task, &block);
            } else {
                enqueueCompletion(task);
            }
        });
}

void TaskLoading::enqueue(const std::shared_ptr<URLSessionTask>& task, Event event)
{
    auto& state = impl(task);
    {
        std::lock_guard lock(state.mutex);
        state.events.push_back(std::move(event));
        if (state.pumpScheduled || state.waiting)
            return;
        state.pumpScheduled = true;
    }
    schedulePump(task);
}

void TaskLoading::enqueueCompletion(
    const std::shared_ptr<URLSessionTask>& task, std::function<void()>* preparedBlock)
{
    auto& state = impl(task);
    // Outside a transfer's step the pump is posted at once, with the session read under this lock.
    const bool postNow = !HTTPTransport::isInTransportStep();
    std::shared_ptr<URLSession> session;
    {
        std::lock_guard lock(state.mutex);
        if (preparedBlock)
            state.preparedBlock = std::move(*preparedBlock);
        state.completionQueued = true;
        if (state.pumpScheduled || state.waiting)
            return;
        state.pumpScheduled = true;
        if (postNow)
            session = state.keepSession ? state.keepSession : state.session.lock();
    }
    if (postNow)
        postPump(task, session);
    else
        schedulePump(task);
}

void TaskLoading::postPump(
    const std::shared_ptr<URLSessionTask>& task, const std::shared_ptr<URLSession>& session)
{
    // The task is let go once the main context prepares to wait: it is often the last holder.
    auto run = [task]() mutable {
        pump(task);
        HTTPTransport::releaseBeforeWait([task = std::move(task)] { });
    };
    if (session)
        session->postToDelegateQueue(std::move(run));
    else
        DispatchQueue::main().async(std::move(run));
}

void TaskLoading::schedulePump(const std::shared_ptr<URLSessionTask>& task)
{
    // Only the task travels; its session is looked up when it posts.
    auto post = [task] {
        std::shared_ptr<URLSession> session;
        {
            auto& state = impl(task);
            std::lock_guard lock(state.mutex);
            session = state.keepSession ? state.keepSession : state.session.lock();
        }
        postPump(task, session);
    };
    // Outside a transfer's step (a reply's preparation ends there) it posts at once, with no task of
    // its own to wait.
    if (HTTPTransport::isInTransportStep())
        HTTPTransport::afterTransportStep(std::move(post));
    else
        post();
}

void TaskLoading::pump(const std::shared_ptr<URLSessionTask>& task)
{
    auto& state = impl(task);
    for (;;) {
        Event event;
        std::shared_ptr<URLSession> session;
        {
            std::lock_guard lock(state.mutex);
            if (!state.waiting && !state.hasEvents() && state.completionQueued) {
                // Every event queued before it was heard: the completion comes last.
                state.completionQueued = false;
                state.pumpScheduled = false;
                break;
            }
            if (state.waiting || !state.hasEvents()) {
                state.pumpScheduled = false;
                return;
            }
            event = state.takeEvent();
            session = state.keepSession ? state.keepSession : state.session.lock();
            if (event.type == Event::Type::Response || event.type == Event::Type::Redirect)
                state.waiting = true;
        }
        auto delegate = session ? session->delegate() : nullptr;
        auto resumePump = [task] {
            auto& s = impl(task);
            std::shared_ptr<URLSession> owner;
            {
                std::lock_guard lock(s.mutex);
                s.waiting = false;
                if (s.pumpScheduled || (!s.hasEvents() && !s.completionQueued))
                    return;
                s.pumpScheduled = true;
                owner = s.keepSession ? s.keepSession : s.session.lock();
            }
            if (owner)
                owner->postToDelegateQueue([task] { pump(task); });
            else
                DispatchQueue::main().async([task] { pump(task); });
        };
        switch (event.type) {
        case Event::Type::Response: {
            if (!delegate) {
                resumePump();
                break;
            }
            auto once = std::make_shared<std::atomic<bool>>(false);
            delegate->didReceiveResponse(*session, task, event.response,
                [task, once, resumePump](URLSessionDelegate::ResponseDisposition disposition) {
                    if (once->exchange(true))
                        return;
                    if (disposition == URLSessionDelegate::ResponseDisposition::Cancel)
                        task->cancel();
                    resumePump();
                });
            break;
        }
        case Event::Type::Redirect: {
            auto redirectResponse = std::dynamic_pointer_cast<const HTTPURLResponse>(event.response);
            auto once = std::make_shared<std::atomic<bool>>(false);
            auto decide = [task, once, resumePump, redirectResponse](std::optional<URLRequest> next) {
                if (once->exchange(true))
                    return;
                if (next) {
                    follow(task, *next);
                } else {
                    // Stopping at the redirect: its reply is the task's reply.
                    {
                        std::lock_guard lock(impl(task).mutex);
                        impl(task).response = redirectResponse;
                    }
                    finish(task, std::nullopt);
                }
                resumePump();
            };
            if (delegate)
                delegate->willPerformHTTPRedirection(
                    *session, task, redirectResponse, *event.newRequest, decide);
            else
                decide(event.newRequest);
            break;
        }
        case Event::Type::Data:
            if (delegate)
                delegate->didReceiveData(*session, task, event.data);
            break;
        case Event::Type::BodySent:
            if (delegate)
                delegate->didSendBodyData(*session, task, event.a, event.b, event.c);
            break;
        case Event::Type::Written:
            if (delegate)
                delegate->didWriteData(*session, task, event.a, event.b, event.c);
            break;
        }
    }
    deliverCompletion(task);
}

void TaskLoading::deliverCompletion(const std::shared_ptr<URLSessionTask>& task)
{
    auto& state = impl(task);
    std::shared_ptr<URLSession> session;
    std::shared_ptr<const URLResponse> response;
    std::optional<URLError> error;
    Data data;
    std::string location;
    URLSessionTask::DataCompletion dataCompletion;
    URLSessionTask::DownloadCompletion downloadCompletion;
    std::function<void()> preparedBlock;
    const bool prepared = state.prepared;
    {
        std::lock_guard lock(state.mutex);
        if (state.state == URLSessionTask::State::Completed)
            return;
        state.state = URLSessionTask::State::Completed;
        session = std::move(state.keepSession);
        if (!session)
            session = state.session.lock();
        response = state.response;
        error = state.error;
        data = std::move(state.received);
        state.received.clear();
        if (!error)
            location = state.downloadPath;
        dataCompletion = std::move(state.dataCompletion);
        preparedBlock = std::move(state.preparedBlock);
        state.preparedBlock = nullptr;
        downloadCompletion = std::move(state.downloadCompletion);
        state.dataCompletion = nullptr;
        state.downloadCompletion = nullptr;
    }
    if (error && error->code() == URLError::Cancelled) {
        std::lock_guard lock(state.mutex);
        state.response = response;
    }
    const URLError* errorPointer = error ? &*error : nullptr;
    // Looked up only where it is told: a completion of the caller's own does not need it.
    auto delegateOf = [&session] { return session ? session->delegate() : nullptr; };
    if (task->kind() == URLSessionTask::Kind::Download) {
        if (downloadCompletion) {
            downloadCompletion(location, response, errorPointer);
        } else if (auto delegate = delegateOf()) {
            if (!errorPointer)
                delegate->didFinishDownloadingToURL(*session, task, location);
            delegate->didCompleteWithError(*session, task, errorPointer);
        }
        std::string path;
        {
            std::lock_guard lock(state.mutex);
            path = std::move(state.downloadPath);
            state.downloadPath.clear();
        }
        if (!path.empty()) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    } else if (prepared) {
        if (preparedBlock) {
            preparedBlock();
            // With what it holds (the decoded reply, the caller's request and blocks).
            HTTPTransport::releaseBeforeWait(std::move(preparedBlock));
        }
    } else if (dataCompletion) {
        dataCompletion(data, response, errorPointer);
    } else if (auto delegate = delegateOf()) {
        delegate->didCompleteWithError(*session, task, errorPointer);
    }
    if (session)
        session->taskEnded(task);
}

} // namespace platform::net
