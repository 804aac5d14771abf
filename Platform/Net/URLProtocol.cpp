/*
 * Keeps protocol classes in two places: a table from name to class object, and an ordered
 * process-wide list behind one mutex. Defining a class does not list it, and unlisting it leaves
 * its name defined. Listing by name needs the definition first; listing the object itself does
 * not.
 */
#include "Platform/Net/URLProtocol.h"

#include "Platform/Foundation/ClassRegistry.h"

#include <algorithm>
#include <mutex>

namespace platform::net {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<URLProtocolClass>> registered; // newest first

    // Made on first use, so registration also works from another file's static initializers.
    static Registry& shared()
    {
        static Registry registry;
        return registry;
    }
};

} // namespace

// The default leaves the request as it is; URLProtocolClassOf falls back to it when P has no such
// function.
URLRequest URLProtocolClass::canonicalRequestForRequest(const URLRequest& request) const
{
    return request;
}

URLProtocol::URLProtocol(URLRequest request, std::shared_ptr<URLProtocolClient> client)
    : request_(std::move(request))
    , client_(std::move(client))
{
}

Value URLProtocol::propertyForKey(std::string_view key, const URLRequest& request)
{
    return request.properties().get(key);
}

void URLProtocol::setProperty(std::string key, Value value, URLRequest& request)
{
    request.mutableProperties().set(std::move(key), std::move(value));
}

void URLProtocol::removePropertyForKey(std::string_view key, URLRequest& request)
{
    request.mutableProperties().remove(key);
}

void URLProtocol::defineClass(std::shared_ptr<URLProtocolClass> protocolClass)
{
    if (!protocolClass)
        return;
    // The process's one class registry: the class object is what its name stands for.
    std::string name = protocolClass->name();
    // The factory hands back the captured object, not a new one, because the list finds duplicates
    // by pointer.
    ClassRegistry::registerClass<URLProtocolClass>(
        std::move(name), [protocolClass] { return protocolClass; });
}

std::shared_ptr<URLProtocolClass> URLProtocol::classNamed(std::string_view name)
{
    return ClassRegistry::create<URLProtocolClass>(name);
}

bool URLProtocol::registerClass(std::string_view name)
{
    auto protocolClass = classNamed(name);
    if (!protocolClass)
        return false;
    registerClass(std::move(protocolClass));
    return true;
}

void URLProtocol::registerClass(std::shared_ptr<URLProtocolClass> protocolClass)
{
    if (!protocolClass)
        return;
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    auto& list = registry.registered;
    // Dropping the old entry under the same lock keeps an object listed once: with [B, A],
    // registering A gives [A, B]. Distinct objects of equal name both stay.
    list.erase(std::remove(list.begin(), list.end(), protocolClass), list.end());
    list.insert(list.begin(), std::move(protocolClass));
}

void URLProtocol::unregisterClass(std::string_view name)
{
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    auto& list = registry.registered;
    // Removes every entry of that name. name() runs with the mutex held, so an override must not
    // call back into the list functions.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c->name() == name; }),
        list.end());
}

void URLProtocol::unregisterClass(const std::shared_ptr<URLProtocolClass>& protocolClass)
{
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    auto& list = registry.registered;
    list.erase(std::remove(list.begin(), list.end(), protocolClass), list.end());
}

bool URLProtocol::hasRegisteredClasses()
{
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    return !registry.registered.empty();
}

std::vector<std::shared_ptr<URLProtocolClass>> URLProtocol::registeredClasses()
{
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    // The copy is made before the lock is released, so callers can walk it unlocked, and its
    // pointers keep classes alive that are unregistered meanwhile.
    return registry.registered;
}

} // namespace platform::net
