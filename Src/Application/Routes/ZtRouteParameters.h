#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/Net/URL.h"

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace platform::ui {
class ViewController;
}

// The parameters a route handler gets: texts, numbers, arrays and the null object as values, plus the
// objects the router and its callers hand over (the page a feature opens from, the routed URL). A
// later set of the same key replaces the earlier one, so merging in order gives the later source the
// precedence. Main thread.
class ZtRouteParameters {
public:
    ZtRouteParameters() = default;
    // The entries of a dictionary value; anything else gives no parameters.
    static ZtRouteParameters fromDictionary(const platform::Value& dictionary);

    void setValue(const std::string& key, platform::Value value);
    void setController(const std::string& key, std::shared_ptr<platform::ui::ViewController> controller);
    void setURL(const std::string& key, platform::net::URL url);
    // Every entry of `other` replaces the one of the same key here.
    void merge(const ZtRouteParameters& other);
    bool contains(const std::string& key) const { return entries_.count(key) != 0; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    // The value under the key, or null when absent or not a value.
    const platform::Value* value(const std::string& key) const;
    // The text under the key, or empty when absent or not a text.
    std::string text(const std::string& key) const;
    std::shared_ptr<platform::ui::ViewController> controller(const std::string& key) const;
    const platform::net::URL* url(const std::string& key) const;

    // "{key = value; ...}" for the log.
    std::string description() const;

private:
    using Entry
        = std::variant<platform::Value, std::shared_ptr<platform::ui::ViewController>, platform::net::URL>;
    std::map<std::string, Entry> entries_;
};
