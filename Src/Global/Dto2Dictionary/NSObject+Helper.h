#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

// Records to dictionaries by their declared properties (NSObject(Helper)): the reverse of filling a
// model from a dictionary. An object takes part by declaring its own properties, each with the name
// of its declared class, as the run-time's reflection lists them; the classes are found by name:
// the platform's value and interface classes by their names, the app's classes in the ClassRegistry.

class KVPropertyObject;

// The current value of a property: nothing, a value (text, number, list, dictionary, null), or an
// object of the app's.
using KVPropertyValue
    = std::variant<std::monostate, platform::Value, std::shared_ptr<const KVPropertyObject>>;

struct KVPropertyDeclaration {
    std::string name;
    // The declared class: "NSString", "NSNumber", "NSArray", "NSDictionary", "NSNull" (or their
    // mutable and derived forms), "UIImage", "UIView", "UIViewController", "UIControl" (or a class
    // derived from one), or an app class registered in the ClassRegistry. Empty for a scalar or an
    // untyped object, which name no class.
    std::string className;
};

class KVPropertyObject {
public:
    virtual ~KVPropertyObject() = default;
    // The properties the object's own class declares, in declaration order; not those of its bases.
    virtual std::vector<KVPropertyDeclaration> declaredProperties() const = 0;
    virtual KVPropertyValue valueForProperty(const std::string& name) const = 0;
};

// A dictionary from property name to value, in declaration order:
// - a property whose declared class is unknown or none (a scalar) is left out, and the logger records
//   "Exception:" and the reason at the verbose level;
// - images, views, view controllers and controls (and their subclasses) are left out;
// - no value gives the null object; texts, numbers, lists, dictionaries and the null object are taken
//   as they are;
// - an object of another class gives its own dictionary, nested; one that is not an object of the
//   app's, or one already being described further up (a cycle), gives the null object.
platform::Value properties_aps(const KVPropertyObject& object);
