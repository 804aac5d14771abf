/*
 * Turns an object into a dictionary by walking its declared properties. The declared class name
 * alone decides whether a property is copied, left out or described in turn; the current value is
 * then checked against that decision. describe() and entryFor() call each other for nested objects
 * and share one path of the objects being described, which is what ends a cycle.
 */
#include "Src/Global/Dto2Dictionary/NSObject+Helper.h"

#include "Platform/Foundation/ClassRegistry.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// The kind comes from the declaration, not from the value found, so a property can be dropped
// before its value is asked for.
enum class ClassKind {
    Value, // taken as it is
    Interface, // image, view, view controller or control: left out
    Object, // described by its own properties
};

// The name is a view, so its text must outlive the table, as string literals do.
struct KnownClass {
    std::string_view name;
    ClassKind kind;
};

// The platform's classes that declarations name, with the kind of the class each derives from.
constexpr KnownClass kPlatformClasses[] = {
    { "NSString", ClassKind::Value },
    { "NSMutableString", ClassKind::Value },
    { "NSNumber", ClassKind::Value },
    { "NSDecimalNumber", ClassKind::Value },
    { "NSArray", ClassKind::Value },
    { "NSMutableArray", ClassKind::Value },
    { "NSDictionary", ClassKind::Value },
    { "NSMutableDictionary", ClassKind::Value },
    { "NSNull", ClassKind::Value },
    { "UIImage", ClassKind::Interface },
    { "UIView", ClassKind::Interface },
    { "UIControl", ClassKind::Interface },
    { "UIButton", ClassKind::Interface },
    { "UILabel", ClassKind::Interface },
    { "UIImageView", ClassKind::Interface },
    { "UITextField", ClassKind::Interface },
    { "UITextView", ClassKind::Interface },
    { "UISwitch", ClassKind::Interface },
    { "UISlider", ClassKind::Interface },
    { "UISegmentedControl", ClassKind::Interface },
    { "UIPageControl", ClassKind::Interface },
    { "UIStepper", ClassKind::Interface },
    { "UIDatePicker", ClassKind::Interface },
    { "UIPickerView", ClassKind::Interface },
    { "UIScrollView", ClassKind::Interface },
    { "UITableView", ClassKind::Interface },
    { "UITableViewCell", ClassKind::Interface },
    { "UICollectionView", ClassKind::Interface },
    { "UICollectionViewCell", ClassKind::Interface },
    { "UIWebView", ClassKind::Interface },
    { "UIWindow", ClassKind::Interface },
    { "UIActivityIndicatorView", ClassKind::Interface },
    { "UIProgressView", ClassKind::Interface },
    { "UISearchBar", ClassKind::Interface },
    { "UINavigationBar", ClassKind::Interface },
    { "UITabBar", ClassKind::Interface },
    { "UIToolbar", ClassKind::Interface },
    { "UIAlertView", ClassKind::Interface },
    { "UIActionSheet", ClassKind::Interface },
    { "UIViewController", ClassKind::Interface },
    { "UINavigationController", ClassKind::Interface },
    { "UITabBarController", ClassKind::Interface },
    { "UITableViewController", ClassKind::Interface },
};

// The kind of the declared class; none when the declaration names no class.
std::optional<ClassKind> kindOfClass(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    // Names are matched exactly, and the table is consulted before the registry, so a listed name
    // keeps its kind whatever is registered under it.
    auto known = std::find_if(std::begin(kPlatformClasses), std::end(kPlatformClasses),
        [&](const KnownClass& entry) { return entry.name == name; });
    if (known != std::end(kPlatformClasses))
        return known->kind;
    // The app's views, pages and images are made through the registry as what they derive from.
    if (platform::ClassRegistry::isRegistered<platform::ui::View>(name)
        || platform::ClassRegistry::isRegistered<platform::ui::ViewController>(name)
        || platform::ClassRegistry::isRegistered<platform::gfx::Image>(name))
        return ClassKind::Interface;
    // This general check has to follow the typed ones above; placed first, it would take a
    // registered view or page for a plain object to be described.
    if (platform::ClassRegistry::isRegistered(name))
        return ClassKind::Object;
    return std::nullopt;
}

// Declared ahead because entryFor() and describe() call each other.
platform::Value describe(const KVPropertyObject& object, std::vector<const KVPropertyObject*>& path);

// Gives the null object wherever the value does not fit the declared kind: a nested object under a
// property declared "NSString", or a list under one declared with an app class. The property's
// name therefore stays in the result, unlike that of a property left out.
platform::Value entryFor(const KVPropertyDeclaration& property, ClassKind kind, const KVPropertyValue& value,
    std::vector<const KVPropertyObject*>& path)
{
    if (std::holds_alternative<std::monostate>(value))
        return platform::Value();
    if (kind == ClassKind::Value) {
        const auto* plain = std::get_if<platform::Value>(&value);
        return plain ? *plain : platform::Value();
    }
    const auto* nested = std::get_if<std::shared_ptr<const KVPropertyObject>>(&value);
    if (!nested || !*nested)
        return platform::Value();
    // Compares identity, not content. If A holds B and B holds A, the path is A, B when A comes up
    // again, so B's entry for A becomes null. An object that two sibling properties share is
    // described twice, since it has left the path after the first.
    if (std::find(path.begin(), path.end(), nested->get()) != path.end()) {
        PLATFORM_LOG_VERBOSE(
            "properties_aps: the object of \"%s\" is already being described", property.name.c_str());
        return platform::Value();
    }
    // The path stores bare pointers; this one stays valid because the caller's value holds the
    // object until the nested call returns.
    return describe(**nested, path);
}

platform::Value describe(const KVPropertyObject& object, std::vector<const KVPropertyObject*>& path)
{
    // Pushed before the properties are visited, so that an object referring directly to itself is
    // caught as well.
    path.push_back(&object);
    platform::Value result = platform::Value::dictionary();
    for (const KVPropertyDeclaration& property : object.declaredProperties()) {
        const std::optional<ClassKind> kind = kindOfClass(property.className);
        if (!kind) {
            const std::string reason = property.className.empty()
                ? "property \"" + property.name + "\" is of no class"
                : "property \"" + property.name + "\" is of the unknown class " + property.className;
            // An undescribable property costs only its own entry; the loop goes on with the rest.
            PLATFORM_LOG_VERBOSE("Exception:%s", reason.c_str());
            continue;
        }
        // Skipped before valueForProperty(), so describing an object does not fetch its views or
        // images.
        if (*kind == ClassKind::Interface)
            continue;
        result.set(property.name, entryFor(property, *kind, object.valueForProperty(property.name), path));
    }
    // Leaves just the ancestors of the next object on the path; an entry left behind would make a
    // later sibling look like a cycle.
    path.pop_back();
    return result;
}

} // namespace

platform::Value properties_aps(const KVPropertyObject& object)
{
    // Starts empty, as describe() adds the root object itself.
    std::vector<const KVPropertyObject*> path;
    return describe(object, path);
}
