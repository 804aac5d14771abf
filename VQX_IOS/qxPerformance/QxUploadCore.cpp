#include "VQX_IOS/qxPerformance/QxUploadCore.h"

#include "VQX_IOS/QxLog.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPSessionManager.h"
#include "Platform/Net/ResponseSerializer.h"
#include "Platform/Net/URLError.h"
#include "Platform/UI/Application.h"

#include <unordered_set>

QxUploadCore::QxUploadCore(Options options)
    : options_(std::move(options))
{
}

QxUploadCore::~QxUploadCore()
{
    shutdown();
}

void QxUploadCore::shutdown()
{
    alive_.end();
    platform::RunLoop::main().cancelTimer(uploadTimer_);
    platform::RunLoop::main().cancelTimer(backgroundTaskTimer_);
    uploadTimer_ = 0;
    backgroundTaskTimer_ = 0;
    // Its expiry handler would find the owner gone: the task ends with it.
    if (backgroundTask_)
        platform::ui::Application::shared().endBackgroundTask(std::exchange(backgroundTask_, 0));
    if (auto queue = workQueue())
        queue->drain();
}

void QxUploadCore::openQueue()
{
    std::lock_guard lock(queueMutex_);
    if (!queue_)
        queue_ = platform::DispatchQueue::createSerial(options_.queueLabel);
}

void QxUploadCore::closeQueue()
{
    std::shared_ptr<platform::DispatchQueue> queue;
    {
        std::lock_guard lock(queueMutex_);
        queue = std::move(queue_);
        queue_.reset();
    }
    if (queue && !queue->isCurrent())
        queue->drain(); // what was handed over before the stop is still filed
}

std::shared_ptr<platform::DispatchQueue> QxUploadCore::workQueue() const
{
    std::lock_guard lock(queueMutex_);
    return queue_;
}

bool QxUploadCore::isOnWorkQueue() const
{
    auto queue = workQueue();
    return queue && queue->isCurrent();
}

bool QxUploadCore::onQueue(std::function<void()> work) const
{
    auto queue = workQueue();
    if (!queue)
        return false;
    queuedWork_.fetch_add(1);
    queue->async([this, work = std::move(work)] {
        {
            std::lock_guard lock(listsMutex_);
            work();
        }
        // Each store archives a whole list: a burst is stored once its last task has run (and every
        // tasksPerStore tasks while more keep coming), not once per record. Archiving and storing take
        // long; readers need not wait for them, and the work queue is the only writer, so the lists
        // can be read here without the lock.
        const bool last = queuedWork_.fetch_sub(1) == 1;
        if (last || ++tasksSinceStore_ >= options_.tasksPerStore) {
            tasksSinceStore_ = 0;
            if (options_.store)
                options_.store();
        }
    });
    return true;
}

void QxUploadCore::waitUntilFiled() const
{
    auto queue = workQueue();
    if (!queue || queue->isCurrent())
        return;
    queue->drain();
    queue->drain();
}

void QxUploadCore::onMainThread(std::function<void()> task)
{
    if (platform::RunLoop::main().isCurrent())
        task();
    else
        platform::RunLoop::main().post(std::move(task));
}

void QxUploadCore::startUploadTimer()
{
    const auto alive = alive_.watch();
    // The timer lives on the main run loop whatever thread asks for it.
    onMainThread([this, alive] {
        if (!alive.alive())
            return;
        platform::RunLoop::main().cancelTimer(uploadTimer_);
        uploadTimer_ = platform::RunLoop::main().addTimer(options_.uploadInterval, false, [this, alive] {
            if (!alive.alive())
                return;
            uploadTimer_ = 0;
            if (options_.uploadTimerFired)
                options_.uploadTimerFired();
        });
    });
}

void QxUploadCore::stopUploadTimer()
{
    const auto alive = alive_.watch();
    onMainThread([this, alive] {
        if (!alive.alive() || !uploadTimer_)
            return;
        platform::RunLoop::main().cancelTimer(uploadTimer_);
        uploadTimer_ = 0;
    });
}

bool QxUploadCore::hasUploadTimer() const
{
    return uploadTimer_ != 0 && platform::RunLoop::main().hasTimer(uploadTimer_);
}

void QxUploadCore::beginBackgroundTask()
{
    const auto alive = alive_.watch();
    onMainThread([this, alive] {
        if (!alive.alive())
            return;
        // A new background task ends the one still open, so every task begun is ended.
        stopBackgroundTaskTimer();
        endBackgroundTask();
        backgroundTask_ = platform::ui::Application::shared().beginBackgroundTask([this, alive] {
            if (alive.alive())
                endBackgroundTask();
        });
        backgroundTaskTimer_
            = platform::RunLoop::main().addTimer(options_.backgroundTaskSeconds, false, [this, alive] {
                  if (!alive.alive())
                      return;
                  backgroundTaskTimer_ = 0;
                  endBackgroundTask();
              });
    });
}

void QxUploadCore::endBackgroundTask()
{
    if (!backgroundTask_)
        return;
    platform::ui::Application::shared().endBackgroundTask(backgroundTask_);
    backgroundTask_ = 0;
    QxLog::log("backgroundUpdateTask ending!!!");
}

void QxUploadCore::stopBackgroundTaskTimer()
{
    if (!backgroundTaskTimer_)
        return;
    platform::RunLoop::main().cancelTimer(backgroundTaskTimer_);
    backgroundTaskTimer_ = 0;
}

std::shared_ptr<platform::net::HTTPSessionManager> QxUploadCore::session(
    std::shared_ptr<platform::net::RequestSerializer> requestSerializer)
{
    auto http = platform::net::HTTPSessionManager::manager();
    http->setRequestSerializer(std::move(requestSerializer));
    http->setResponseSerializer(std::make_shared<platform::net::ResponseSerializer>());
    return http;
}

std::string QxUploadCore::describeError(const platform::net::URLError& error)
{
    return error.domain() + " " + std::to_string(error.code()) + " " + error.message();
}

void QxUploadCore::request(Method method, const std::string& url, const platform::Value& body,
    std::function<void(const platform::Value&)> reply,
    std::function<void(const platform::net::URLError&)> failure) const
{
    auto http = session(std::make_shared<platform::net::RequestSerializer>());
    const auto alive = lifetime();
    // The callbacks hold the session: it keeps its manager until it is invalidated below.
    auto answered = [alive, http, reply = std::move(reply)](const auto&, const platform::Value& value) {
        if (alive.alive() && reply)
            reply(value);
    };
    auto failed
        = [alive, http, failure = std::move(failure)](const auto&, const platform::net::URLError& error) {
              if (alive.alive() && failure)
                  failure(error);
          };
    if (method == Method::Post)
        http->POST(url, body, std::move(answered), std::move(failed));
    else
        http->GET(url, body, std::move(answered), std::move(failed));
    http->session()->finishTasksAndInvalidate();
}

void QxUploadCore::startUpload(std::atomic<bool>& inFlight, std::function<void()> take)
{
    if (inFlight.exchange(true))
        return;
    if (!onQueue(std::move(take)))
        inFlight = false;
}

void QxUploadCore::send(Upload upload)
{
    auto http = session(upload.serializer);
    const auto alive = alive_.watch();
    std::atomic<bool>* inFlight = upload.inFlight;
    std::string name = upload.name;
    auto success = [this, alive, http, name, inFlight, removeSent = std::move(upload.removeSent),
                       delivered = std::move(upload.delivered)](const auto&, const platform::Value&) {
        if (!alive.alive())
            return;
        QxLog::log(name + " OK!!!");
        bool queued = onQueue([inFlight, removeSent, delivered] {
            if (removeSent)
                removeSent();
            *inFlight = false;
            if (delivered)
                delivered();
        });
        if (!queued)
            *inFlight = false;
    };
    auto failure = [alive, http, name, inFlight](const auto&, const platform::net::URLError& error) {
        if (!alive.alive())
            return;
        QxLog::log(name + "_error:" + describeError(error));
        *inFlight = false;
    };
    if (upload.parts)
        http->POST(upload.url, upload.body, upload.parts, std::move(success), std::move(failure));
    else
        http->POST(upload.url, upload.body, std::move(success), std::move(failure));
    // The session keeps its manager until it is invalidated: it lets go once this request ends.
    http->session()->finishTasksAndInvalidate();
}

bool QxUploadCore::SentCombinations::removeSentLists(const Entry& entry, QxCombinationDictionary& dictionary)
{
    for (const auto& [key, sent] : entry.sent) {
        auto list = dictionary.list(key);
        if (!list)
            continue;
        std::unordered_set<const Qx_Pf_Info*> gone;
        for (const auto& record : sent)
            gone.insert(record.get());
        list->erase(std::remove_if(list->begin(), list->end(),
                        [&gone](const auto& record) { return gone.count(record.get()) > 0; }),
            list->end());
    }
    for (const auto& [key, value] : dictionary.entries()) {
        if (value.list && !value.list->empty())
            return false;
    }
    return true;
}

std::shared_ptr<QxUploadCore::SentCombinations> QxUploadCore::takeCombinationItems(const std::string& name,
    const std::vector<std::pair<std::shared_ptr<Qx_Pf_Info>, const QxCombinationDictionary*>>& items,
    const CombinedFormat& format, platform::Value::Array& bodies)
{
    auto batch = std::make_shared<SentCombinations>();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& [combined, dictionary] = items[index];
        SentCombinations::Entry entry { combined, {} };
        if (dictionary->size() >= 2) {
            QxLog::log(name + ":第" + std::to_string(index) + "个  ," + combined->description());
            for (const auto& [key, value] : dictionary->entries()) {
                if (value.list)
                    entry.sent.emplace_back(key, *value.list);
            }
            auto payload = format(*dictionary);
            // Oldest first.
            bodies.insert(bodies.begin(),
                platform::Value::dictionary(
                    { { "sysdata", payload.sysdata }, { "typedata", payload.typedata } }));
        }
        batch->entries.push_back(std::move(entry));
    }
    return batch;
}
