#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace platform::ui {
class ViewController;
}

// The seam through which a component below the app (the red-packet module) registers its page
// classes and page routes with the app's page-class registry and URL router, which it does not know.
// The registry and the router install themselves as the receivers while the program starts; what a
// component registers before its receiver is there waits and is handed over, in order, when the
// receiver is installed. Registration may run before main; thread-safe.
class KVPageRegistration {
public:
    using Factory = std::function<std::shared_ptr<platform::ui::ViewController>()>;

    struct PageClass {
        std::string name;
        // Empty for a direct page.
        std::string superName;
        std::type_index type;
        Factory factory;
    };
    struct PageRoute {
        std::string pattern;
        // The route's page, whatever the route's parameters.
        Factory factory;
    };
    using PageClassReceiver = std::function<void(const PageClass& page)>;
    using PageRouteReceiver = std::function<void(const PageRoute& route)>;

    // A page class by name, its C++ type answering the name.
    template <class T>
    static void registerType(const std::string& name, const std::string& superName, Factory factory)
    {
        registerPageClass(PageClass { name, superName, typeid(T), std::move(factory) });
    }
    static void registerPageClass(PageClass page);
    static void addPageRoute(std::string pattern, Factory factory);

    // The app's side. Installing a receiver hands it everything waiting for it; an empty one makes
    // later registrations wait again.
    static void setPageClassReceiver(PageClassReceiver receiver);
    static void setPageRouteReceiver(PageRouteReceiver receiver);
};
