#pragma once

#include "VQX_IOS/qxPerformance/QxCombinationDictionary.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"
#include "Platform/Foundation/Lifetime.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class DispatchQueue;
}
namespace platform::net {
class HTTPSessionManager;
class MultipartFormData;
class RequestSerializer;
class URLError;
} // namespace platform::net

// What both watch managers do the same way around their record lists: the serial work queue that
// is the lists' only writer (with the lock the snapshot getters take and the rule for when the lists
// are stored), the upload timer and the background task on the main run loop, one request of a kind
// in flight at a time, and the removal of exactly what a delivered batch held. What the lists are,
// where they go and what each upload logs stays with the manager that owns this core.
//
// The core is the owner's liveness too: callbacks that may outlive the owner (replies, timers,
// notifications) hold `lifetime()` and do nothing once it has expired. The owner calls shutdown()
// first in its destructor, while its lists still exist.
class QxUploadCore {
public:
    struct Options {
        const char* queueLabel = "";
        // Tasks that may run between two stores while more keep coming; a burst is stored once its
        // last task has run. 1 stores after every task.
        unsigned tasksPerStore = 1;
        double uploadInterval = 180.0;
        double backgroundTaskSeconds = 30.0;
        // Stores what the tasks changed; runs on the work queue, outside the lists lock.
        std::function<void()> store;
        // The upload timer fired (main run loop); the timer is not re-armed by itself.
        std::function<void()> uploadTimerFired;
    };

    explicit QxUploadCore(Options options);
    ~QxUploadCore();
    QxUploadCore(const QxUploadCore&) = delete;
    QxUploadCore& operator=(const QxUploadCore&) = delete;

    // Ends the lifetime, the timers and the open background task, then runs what is still queued.
    void shutdown();
    platform::Lifetime::Watch lifetime() const { return alive_.watch(); }

    // The work queue: made by openQueue (once), taken away by closeQueue, which waits for what was
    // queued before unless it is called on the queue itself.
    void openQueue();
    void closeQueue();
    std::shared_ptr<platform::DispatchQueue> workQueue() const;
    bool isOnWorkQueue() const;
    // Runs the work on the work queue under the lists lock, then stores by the rule above; false (and
    // nothing run) when there is no queue.
    bool onQueue(std::function<void()> work) const;
    // Reads the lists: under the lock, or at once on the work queue, the only writer.
    template <class Read> auto read(Read read) const
    {
        if (isOnWorkQueue())
            return read();
        std::lock_guard lock(listsMutex_);
        return read();
    }
    std::mutex& listsMutex() const { return listsMutex_; }
    // Waits until a pass over the queue finds nothing new (filing may queue follow-up work).
    void waitUntilFiled() const;

    // Runs on the main thread: at once there, else posted to it.
    static void onMainThread(std::function<void()> task);

    // The upload timer of the main run loop; starting it again replaces the one set.
    void startUploadTimer();
    void stopUploadTimer();
    bool hasUploadTimer() const;

    // The background task that lets an upload finish once the app has left: ended by its timer, its
    // expiry handler or the owner; a new one ends the one still open. Main thread.
    void beginBackgroundTask();
    void endBackgroundTask();
    void stopBackgroundTaskTimer();
    long backgroundTask() const { return backgroundTask_; }

    // A session manager of the request's own, so its serializers are its own.
    static std::shared_ptr<platform::net::HTTPSessionManager> session(
        std::shared_ptr<platform::net::RequestSerializer> requestSerializer);
    static std::string describeError(const platform::net::URLError& error);
    // A request of the owner's own besides the uploads (a configuration, a look-up, a report), in a
    // form session: the reply or the failure reaches its callback on the main run loop while the owner
    // lives, and the session lets go once the request ends.
    enum class Method { Get, Post };
    void request(Method method, const std::string& url, const platform::Value& body,
        std::function<void(const platform::Value&)> reply,
        std::function<void(const platform::net::URLError&)> failure) const;

    // One request of a kind at a time: marks `inFlight` and runs `take` on the work queue; nothing
    // happens while one is under way. `take` either sends or clears the mark itself.
    void startUpload(std::atomic<bool>& inFlight, std::function<void()> take);

    struct Upload {
        std::string name; // the log lines' "<name> OK!!!" and "<name>_error:..."
        std::atomic<bool>* inFlight = nullptr; // the owner's mark, cleared when the request is over
        std::string url;
        platform::Value body;
        std::shared_ptr<platform::net::RequestSerializer> serializer;
        std::function<void(platform::net::MultipartFormData&)> parts; // a multipart POST when set
        // On the work queue once the host took the batch: removal of what was sent, then (with the
        // mark cleared) whatever follows a delivery.
        std::function<void()> removeSent;
        std::function<void()> delivered;
    };
    void send(Upload upload);

    // What an upload of combined records sent of each: the lists as they were when the batch was
    // taken, so records filed into them meanwhile stay.
    struct SentCombinations {
        struct Entry {
            std::shared_ptr<Qx_Pf_Info> combined;
            std::vector<std::pair<std::string, Qx_Pf_Info::List>> sent;
        };
        std::vector<Entry> entries;

        // Takes the sent lists out of each combined record still queued; a record left with none
        // leaves the queue, one that gained records meanwhile stays with them.
        template <class Combined> void removeFrom(std::vector<std::shared_ptr<Combined>>& queue) const
        {
            for (const auto& entry : entries) {
                auto at = std::find(queue.begin(), queue.end(), entry.combined);
                if (at != queue.end() && removeSentLists(entry, (*at)->combinationDictionary()))
                    queue.erase(at);
            }
        }
        // True when the dictionary holds no record in any list afterwards.
        static bool removeSentLists(const Entry& entry, QxCombinationDictionary& dictionary);
    };
    using CombinedFormat = std::function<Qx_Pf_Info::CombinedPayload(const QxCombinationDictionary&)>;
    // The bodies of the taken combined records, oldest first; a record holding only its system part
    // gives none but leaves with the batch. Each sent record is logged as "<name>:第<i>个  ,<line>".
    template <class Combined>
    static std::shared_ptr<SentCombinations> takeCombinations(const std::string& name,
        const std::vector<std::shared_ptr<Combined>>& taken, const CombinedFormat& format,
        platform::Value::Array& bodies)
    {
        std::vector<std::pair<std::shared_ptr<Qx_Pf_Info>, const QxCombinationDictionary*>> items;
        for (const auto& combined : taken)
            items.emplace_back(combined, &combined->combinationDictionary());
        return takeCombinationItems(name, items, format, bodies);
    }
    // The first n entries when n, as an unsigned number, is less than the length; else all of them.
    template <class Entry>
    static std::vector<Entry> firstEntries(const std::vector<Entry>& list, std::int32_t count)
    {
        auto n = static_cast<std::uint64_t>(static_cast<std::int64_t>(count));
        if (n < list.size())
            return std::vector<Entry>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
        return list;
    }

private:
    static std::shared_ptr<SentCombinations> takeCombinationItems(const std::string& name,
        const std::vector<std::pair<std::shared_ptr<Qx_Pf_Info>, const QxCombinationDictionary*>>& items,
        const CombinedFormat& format, platform::Value::Array& bodies);

    Options options_;
    platform::Lifetime alive_;
    mutable std::mutex queueMutex_; // guards queue_
    mutable std::mutex listsMutex_; // guards the owner's lists: written on the work queue, read anywhere
    std::shared_ptr<platform::DispatchQueue> queue_;
    // Tasks queued and not yet run, and those run since the lists were last stored (work queue).
    mutable std::atomic<unsigned> queuedWork_ { 0 };
    mutable unsigned tasksSinceStore_ = 0;
    // Main thread only.
    std::uint64_t uploadTimer_ = 0;
    std::uint64_t backgroundTaskTimer_ = 0;
    long backgroundTask_ = 0;
};
