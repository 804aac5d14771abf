#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

// Where the system finds a class by its name (URL-protocol classes, routes, pages named by a text):
// names map to factories, each registered for the base class its objects are handed out as.
// One name may be registered for several bases. Thread-safe; registrations may run before main
// (the registry lives in function-local storage).
class ClassRegistry {
public:
    template <class Base> using Factory = std::function<std::shared_ptr<Base>()>;

    // Registers (or replaces) the factory of `name` for `Base`.
    template <class Base> static void registerClass(std::string name, Factory<Base> factory)
    {
        if (!factory)
            return;
        add(std::move(name), typeid(Base),
            [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); });
    }
    // A new object of the class named `name`, or an empty pointer when no class of that name is
    // registered for `Base`.
    template <class Base> static std::shared_ptr<Base> create(std::string_view name)
    {
        return std::static_pointer_cast<Base>(make(name, typeid(Base)));
    }
    // Whether a class of that name is registered (for any base).
    static bool isRegistered(std::string_view name);
    template <class Base> static bool isRegistered(std::string_view name)
    {
        return isRegistered(name, typeid(Base));
    }
    // Removes every registration of `name`; answers whether there was one.
    static bool unregisterClass(std::string_view name);

private:
    using ErasedFactory = std::function<std::shared_ptr<void>()>;
    static void add(std::string name, std::type_index base, ErasedFactory factory);
    static std::shared_ptr<void> make(std::string_view name, std::type_index base);
    static bool isRegistered(std::string_view name, std::type_index base);
};

// Registers a class when constructed; as a static object it registers before main runs.
template <class Base> struct ClassRegistration {
    ClassRegistration(std::string name, ClassRegistry::Factory<Base> factory)
    {
        ClassRegistry::registerClass<Base>(std::move(name), std::move(factory));
    }
};

} // namespace platform

// Registers `Derived` under its own name, made with its default constructor, for `Base`:
//     REGISTER_CLASS(platform::net::URLProtocol, KVURLProtocol)
#define REGISTER_CLASS(Base, Derived)                                                                        \
    static const ::platform::ClassRegistration<Base> classRegistration_##Derived(                            \
        #Derived, [] { return std::shared_ptr<Base>(std::make_shared<Derived>()); })
