#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class View;

// What loading a layout from an interface file gives: its top-level view and the named outlets.
struct InterfaceLayout {
    std::shared_ptr<View> view;
    std::map<std::string, std::shared_ptr<View>> outlets;

    // The outlet cast to its class; null when absent or of another class.
    template <class T> std::shared_ptr<T> outlet(const std::string& name) const
    {
        auto it = outlets.find(name);
        return it == outlets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }
};

// Layouts the pages load "from an interface file by name": each is a C++ builder registered
// under the file's name, which makes a fresh view tree on every load. Process-wide; features
// register theirs at start-up. Main thread only.
class InterfaceRegistry {
public:
    using Builder = std::function<InterfaceLayout()>;

    static InterfaceRegistry& shared();

    // Registers (or replaces) the builder of a name.
    void registerLayout(const std::string& name, Builder builder);
    bool hasLayout(const std::string& name) const;
    // A new layout, or nullopt when no builder is registered under the name.
    std::optional<InterfaceLayout> load(const std::string& name) const;
    void unregisterLayout(const std::string& name);

private:
    InterfaceRegistry() = default;
    std::map<std::string, Builder> builders_;
};

} // namespace platform::ui
