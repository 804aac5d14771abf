#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace platform::ui {
class ViewController;
}

// Page classes by name, for the places that decide by a page's class (the pages that need a signed-in
// user, the pages without a navigation bar, the pages a link opens by name). A class is registered
// with its name, the name of its parent class (empty for a direct page) and how to make one; a C++
// class registers its type as well, so any of its instances answers its name. Named pages
// (KVNamedPage) carry their name themselves. Main thread.
class KVPageClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<platform::ui::ViewController>()>;

    static void registerClass(const std::string& name, const std::string& superName, Factory factory);
    // Also maps the C++ type to the name, so instances of T answer it.
    template <class T>
    static void registerType(const std::string& name, const std::string& superName, Factory factory)
    {
        registerClass(name, superName, std::move(factory));
        mapType(typeid(T), name);
    }
    // The same with the type given at run time (the pages of components that register through the
    // common library's seam, KVPageRegistration, which this registry receives from start-up).
    static void registerType(
        const std::string& name, const std::string& superName, std::type_index type, Factory factory);
    static bool isRegistered(const std::string& name);
    // Every registered name, in name order (the app host's tour walks them).
    static std::vector<std::string> registeredNames();
    // A new page of the class, or none for a name nobody registered.
    static std::shared_ptr<platform::ui::ViewController> makePage(const std::string& name);

    // The page's class name, empty when its class is not registered.
    static std::string classNameOf(const platform::ui::ViewController& page);
    // The page's class is the named one or derives from it.
    static bool isKindOfClass(const platform::ui::ViewController& page, const std::string& name);
    // Pops the page's stack to the nearest page below it that is of the class; false when there is none.
    static bool popToClass(const platform::ui::ViewController& page, const std::string& name, bool animated);
    // The page's class is exactly the named one.
    static bool isMemberOfClass(const platform::ui::ViewController& page, const std::string& name);
    static std::string superclassName(const std::string& name);

private:
    static void mapType(std::type_index type, const std::string& name);
};
