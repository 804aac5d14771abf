#pragma once

namespace platform {
class DispatchQueue;
}

// The app-wide serial queue for background work that must run one task at a time, made once on
// first use. The operation queue of the platform is met by the same kind of queue: nothing in the
// app needs more than one task at a time from it.
class KVThread {
public:
    static platform::DispatchQueue& serialQueue();
    static platform::DispatchQueue& sharedOperationQueue();
};
