/*
 * Passes page classes and page routes from components to the app through two separate queues of
 * the same template. Each queue either stores an item or gives it straight to its receiver,
 * depending on whether one is installed.
 */
#include "KVCommonLibs/KVCommon/Protocols/KVPageRegistration.h"

#include <mutex>
#include <vector>

namespace {

// Receivers are called outside the lock: a receiver may register in turn.
template <class Item> class KVPageRegistrationQueue {
public:
    using Receiver = std::function<void(const Item&)>;

    void add(Item item)
    {
        Receiver receiver;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!receiver_) {
                waiting_.push_back(std::move(item));
                return;
            }
            // A copy is called after the lock is released. Calling under the lock would deadlock a
            // receiver that registers something itself, as the mutex is not recursive.
            receiver = receiver_;
        }
        receiver(item);
    }

    void setReceiver(Receiver receiver)
    {
        std::vector<Item> waiting;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            receiver_ = receiver;
            // With an empty receiver the waiting items stay put and the local list remains empty,
            // so the loop below never calls an empty function.
            if (receiver_)
                waiting.swap(waiting_);
        }
        for (const auto& item : waiting)
            receiver(item);
    }

private:
    std::mutex mutex_;
    Receiver receiver_;
    std::vector<Item> waiting_;
};

KVPageRegistrationQueue<KVPageRegistration::PageClass>& pageClassQueue()
{
    // Created on first use, which lets static initialisers in other source files register before
    // main whatever their order.
    static KVPageRegistrationQueue<KVPageRegistration::PageClass> queue;
    return queue;
}

KVPageRegistrationQueue<KVPageRegistration::PageRoute>& pageRouteQueue()
{
    static KVPageRegistrationQueue<KVPageRegistration::PageRoute> queue;
    return queue;
}

} // namespace

void KVPageRegistration::registerPageClass(PageClass page)
{
    pageClassQueue().add(std::move(page));
}

void KVPageRegistration::addPageRoute(std::string pattern, Factory factory)
{
    pageRouteQueue().add(PageRoute { std::move(pattern), std::move(factory) });
}

void KVPageRegistration::setPageClassReceiver(PageClassReceiver receiver)
{
    pageClassQueue().setReceiver(std::move(receiver));
}

void KVPageRegistration::setPageRouteReceiver(PageRouteReceiver receiver)
{
    pageRouteQueue().setReceiver(std::move(receiver));
}
