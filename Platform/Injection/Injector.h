#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace platform {

// The dependency-injection container: maps a protocol type (an abstract class) to the object that
// serves it, either one bound object or a provider asked on every request. Modules registered with
// InjectionModule configure the default injector before the app runs. All operations are thread-safe.
class Injector {
public:
    using Configure = std::function<void(Injector& binder)>;

    Injector();
    ~Injector();
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    // The application-wide injector; every registered module has configured it by the time it is returned.
    static Injector& defaultInjector();
    // Records a module; it configures the default injector when that is first used (at once if already in
    // use).
    static void registerModule(std::string name, Configure configure);

    // Hands out `object` for `Protocol` (replacing any earlier binding); an empty pointer unbinds.
    template <class Protocol> void bind(std::shared_ptr<Protocol> object)
    {
        if (!object) {
            unbind<Protocol>();
            return;
        }
        bindProvider(typeid(Protocol), [object] { return std::shared_ptr<void>(object); });
    }
    // Hands out what `provider` makes, asking it on every request.
    template <class Protocol> void bindProvider(std::function<std::shared_ptr<Protocol>()> provider)
    {
        bindProvider(
            typeid(Protocol), [provider = std::move(provider)] { return std::shared_ptr<void>(provider()); });
    }
    // Hands out a new `Concrete` on every request.
    template <class Protocol, class Concrete> void bindClass()
    {
        bindProvider<Protocol>([] { return std::shared_ptr<Protocol>(std::make_shared<Concrete>()); });
    }
    template <class Protocol> void unbind() { unbind(typeid(Protocol)); }

    // The object bound to `Protocol`, or an empty pointer when nothing is bound.
    template <class Protocol> std::shared_ptr<Protocol> getObject() const
    {
        return std::static_pointer_cast<Protocol>(object(typeid(Protocol)));
    }
    template <class Protocol> bool isBound() const { return isBound(typeid(Protocol)); }

    // Drops every binding.
    void unbindAll();
    // Drops every binding, then lets every registered module configure this injector again: the
    // start-up state, for tests that rebound protocols.
    void reset();

private:
    using Provider = std::function<std::shared_ptr<void>()>;
    void bindProvider(std::type_index protocol, Provider provider);
    void unbind(std::type_index protocol);
    std::shared_ptr<void> object(std::type_index protocol) const;
    bool isBound(std::type_index protocol) const;

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
