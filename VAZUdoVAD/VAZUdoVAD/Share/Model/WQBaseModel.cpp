/*
 * Fills records from server data by looking up setters under names such as "setName:".
 * setAttributes walks the attribute map, reads each value by its key path and runs the matching
 * setter on the main thread. Nested entries make their records through the class registry, which
 * calls setAttributes again for each element. The registry is shared by all threads and guarded by
 * one mutex; the setter maps belong to each record and have no lock, so they must be registered
 * before filling starts.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQBaseModel.h"

#include "Platform/Foundation/RunLoop.h"

#include <condition_variable>
#include <mutex>
#include <sstream>

using platform::Value;

namespace {

// The mutex and the registry are created on first use, so a class can be registered even during
// static initialisation.
std::mutex& wqBaseModelClassMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, WQBaseModel::Factory>& wqBaseModelClasses()
{
    static std::map<std::string, WQBaseModel::Factory> classes;
    return classes;
}

// Walks the dotted path one dictionary at a time: "a.b" on {a: {b: 5}} gives 5. A missing key, or
// a step into something that is no dictionary, gives a null value; an empty path gives the data
// itself.
Value wqBaseModelAtPath(const Value& data, const std::string& path)
{
    const Value* at = &data;
    std::stringstream parts(path);
    std::string part;
    Value missing;
    while (std::getline(parts, part, '.')) {
        if (!at->isDictionary() || !at->contains(part))
            return Value();
        at = &(*at)[part];
    }
    return *at;
}

// Runs the step on the main thread and waits for it.
void wqBaseModelOnMain(const std::function<void()>& step)
{
    // On the main thread the step runs at once, since posting it and then waiting would block the
    // very thread that has to run it. For the same reason the main thread must not be waiting for
    // a thread that is filling a record.
    auto& main = platform::RunLoop::main();
    if (main.isCurrent()) {
        step();
        return;
    }
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
    // The step and the locals are captured by reference, which holds because this function does
    // not return before done is set. Notifying under the lock keeps the waiter from leaving and
    // destroying the condition variable during the call.
    main.post([&] {
        step();
        std::lock_guard lock(mutex);
        done = true;
        ran.notify_one();
    });
    std::unique_lock lock(mutex);
    // The predicate covers a step that finished before the wait began, as well as spurious
    // wake-ups.
    ran.wait(lock, [&] { return done; });
}

} // namespace

void WQBaseModel::registerClass(const std::string& name, Factory factory)
{
    std::lock_guard lock(wqBaseModelClassMutex());
    // Registering a name again replaces its earlier factory.
    wqBaseModelClasses()[name] = std::move(factory);
}

std::shared_ptr<WQBaseModel> WQBaseModel::initWithDataDic(const std::string& className, const Value& data)
{
    // The factory is copied out and run after the lock is released. Filling a record can come back
    // here for nested records, and the mutex is not recursive, so holding it would deadlock.
    Factory factory;
    {
        std::lock_guard lock(wqBaseModelClassMutex());
        auto found = wqBaseModelClasses().find(className);
        if (found == wqBaseModelClasses().end())
            return nullptr;
        factory = found->second;
    }
    auto record = factory();
    if (record)
        record->setAttributes(data);
    return record;
}

// Makes the lookup key used both for registering and for filling: "orderId" becomes "setOrderId:".
// Only a first letter from a to z is changed, so "name" and "Name" share one setter, and the later
// registration wins.
std::string WQBaseModel::setterSeletorWithAttibuteName(const std::string& name)
{
    if (name.empty())
        return {};
    std::string setter = "set" + name + ":";
    if (setter[3] >= 'a' && setter[3] <= 'z')
        setter[3] = static_cast<char>(setter[3] - 'a' + 'A');
    return setter;
}

void WQBaseModel::addSetter(const std::string& name, Setter setter)
{
    setters_[setterSeletorWithAttibuteName(name)] = std::move(setter);
}

void WQBaseModel::addNestedSetter(const std::string& name, NestedSetter setter)
{
    nestedSetters_[setterSeletorWithAttibuteName(name)] = std::move(setter);
}

void WQBaseModel::setAttributes(const Value& data)
{
    Value map = attributeMapDictionary();
    // With no map, one is made in which each key of the data names itself; data that is no
    // dictionary then sets nothing.
    if (!map.isDictionary()) {
        map = Value::dictionary();
        if (data.isDictionary())
            for (const auto& [key, value] : data.dictionaryItems())
                map.set(key, key);
    }
    for (const auto& [name, target] : map.dictionaryItems()) {
        const std::string selector = setterSeletorWithAttibuteName(name);
        if (selector.empty())
            continue;
        if (target.isDictionary()) {
            auto nested = nestedSetters_.find(selector);
            const Value list
                = wqBaseModelAtPath(data, target[kPathKey].isString() ? target[kPathKey].string() : "");
            const std::string className = target[kClassKey].isString() ? target[kClassKey].string() : "";
            if (nested == nestedSetters_.end() || !list.isArray())
                continue;
            std::vector<std::shared_ptr<WQBaseModel>> records;
            bool known = true;
            // One element whose record cannot be made drops the whole list, so the setter never
            // receives a partial one. An empty array does reach the setter, as an empty vector.
            for (const auto& item : list.arrayItems()) {
                auto record = initWithDataDic(className, item);
                if (!record) {
                    known = false;
                    break;
                }
                records.push_back(std::move(record));
            }
            if (!known)
                continue;
            auto& set = nested->second;
            wqBaseModelOnMain([&] { set(std::move(records)); });
            continue;
        }
        auto setter = setters_.find(selector);
        if (setter == setters_.end() || !target.isString())
            continue;
        // A path that leads nowhere still calls the setter, with a null value, so setters must
        // accept null.
        const Value value = wqBaseModelAtPath(data, target.string());
        auto& set = setter->second;
        wqBaseModelOnMain([&] { set(value); });
    }
}
