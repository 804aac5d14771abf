/*
 * Answers questions about a page's class from two process-wide tables: one from name to parent
 * name and factory, the other from C++ type to name. A live page is first turned into a name, and
 * ancestry is then decided purely by following parent names, so the C++ inheritance of the page
 * types plays no part. Registration fills the tables before main for component pages, through a
 * receiver installed during static initialisation. Nothing here takes a lock, so calls must stay
 * on one thread.
 */
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include "KVCommonLibs/KVCommon/Protocols/KVPageRegistration.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"
#include "Src/Global/PageClass/KVNamedPage.h"

#include <map>
#include <unordered_map>

namespace {

struct KVPageClassEntry {
    std::string superName;
    KVPageClassRegistry::Factory factory;
};

// Built on the first call, so a registration running from another file's static initialiser finds
// a constructed map whatever the initialisation order.
std::map<std::string, KVPageClassEntry>& kvPageClasses()
{
    static std::map<std::string, KVPageClassEntry> classes;
    return classes;
}

std::unordered_map<std::type_index, std::string>& kvPageTypes()
{
    static std::unordered_map<std::type_index, std::string> types;
    return types;
}

// Components below the app reach this registry through the common library's seam; their page
// classes exist as soon as both are loaded, before main as the app's own.
const bool kvPageRegistrationReceived = [] {
    KVPageRegistration::setPageClassReceiver([](const KVPageRegistration::PageClass& page) {
        KVPageClassRegistry::registerType(page.name, page.superName, page.type, page.factory);
    });
    return true;
}();

} // namespace

void KVPageClassRegistry::registerType(
    const std::string& name, const std::string& superName, std::type_index type, Factory factory)
{
    registerClass(name, superName, std::move(factory));
    mapType(type, name);
}

void KVPageClassRegistry::registerClass(
    const std::string& name, const std::string& superName, Factory factory)
{
    // Registering a name again replaces its parent and factory; types already mapped to that name
    // stay mapped.
    kvPageClasses()[name] = KVPageClassEntry { superName, std::move(factory) };
}

void KVPageClassRegistry::mapType(std::type_index type, const std::string& name)
{
    kvPageTypes()[type] = name;
}

bool KVPageClassRegistry::isRegistered(const std::string& name)
{
    return kvPageClasses().count(name) != 0;
}

std::vector<std::string> KVPageClassRegistry::registeredNames()
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : kvPageClasses())
        names.push_back(name);
    return names;
}

std::shared_ptr<platform::ui::ViewController> KVPageClassRegistry::makePage(const std::string& name)
{
    auto found = kvPageClasses().find(name);
    // An entry may hold an empty factory, and calling an empty std::function would throw, so it is
    // answered like an unknown name.
    if (found == kvPageClasses().end() || !found->second.factory)
        return nullptr;
    return found->second.factory();
}

std::string KVPageClassRegistry::classNameOf(const platform::ui::ViewController& page)
{
    // A page that carries its own name is asked first, which lets instances of one C++ type answer
    // different names.
    if (auto named = dynamic_cast<const KVNamedPage*>(&page))
        return named->pageClassName();
    // The lookup uses the exact run-time type: an unregistered subclass of a registered type gets
    // an empty name, not its parent's.
    auto found = kvPageTypes().find(std::type_index(typeid(page)));
    return found == kvPageTypes().end() ? std::string() : found->second;
}

std::string KVPageClassRegistry::superclassName(const std::string& name)
{
    auto found = kvPageClasses().find(name);
    return found == kvPageClasses().end() ? std::string() : found->second.superName;
}

bool KVPageClassRegistry::isKindOfClass(const platform::ui::ViewController& page, const std::string& name)
{
    if (name.empty())
        return false;
    // The chain is short; a bound guards against a class registered as its own ancestor.
    std::string current = classNameOf(page);
    // With C registered under B and B under A, asking a C page about A compares C, B, then A. A
    // parent name that was never registered is still compared, then ends the walk because its own
    // parent reads as empty.
    for (int depth = 0; !current.empty() && depth < 32; ++depth) {
        if (current == name)
            return true;
        current = superclassName(current);
    }
    return false;
}

bool KVPageClassRegistry::isMemberOfClass(const platform::ui::ViewController& page, const std::string& name)
{
    return !name.empty() && classNameOf(page) == name;
}

bool KVPageClassRegistry::popToClass(
    const platform::ui::ViewController& page, const std::string& name, bool animated)
{
    auto navigation = page.navigationController();
    if (!navigation)
        return false;
    for (const auto& candidate : navigation->viewControllers()) {
        // Stopping here keeps the page itself from being chosen as the target.
        if (candidate.get() == &page)
            break;
        if (isKindOfClass(*candidate, name)) {
            navigation->popToViewController(candidate, animated);
            return true;
        }
    }
    return false;
}
