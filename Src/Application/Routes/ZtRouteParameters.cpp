/*
 * Keeps route parameters in one map whose entries hold a value, a page or a URL. The setters and
 * the merge replace an entry whatever kind it held before, and each typed getter answers only for
 * its own kind, so asking for the wrong kind looks the same as a missing key. Pages are held by
 * shared ownership and stay alive as long as the parameters do.
 */
#include "Src/Application/Routes/ZtRouteParameters.h"

#include "Platform/UI/ViewController.h"

ZtRouteParameters ZtRouteParameters::fromDictionary(const platform::Value& dictionary)
{
    ZtRouteParameters parameters;
    if (!dictionary.isDictionary())
        return parameters;
    for (const auto& [key, value] : dictionary.dictionaryItems())
        parameters.setValue(key, value);
    return parameters;
}

void ZtRouteParameters::setValue(const std::string& key, platform::Value value)
{
    // insert_or_assign is what lets the later source win; a plain insert would keep the old entry.
    entries_.insert_or_assign(key, Entry(std::move(value)));
}

void ZtRouteParameters::setController(
    const std::string& key, std::shared_ptr<platform::ui::ViewController> controller)
{
    entries_.insert_or_assign(key, Entry(std::move(controller)));
}

void ZtRouteParameters::setURL(const std::string& key, platform::net::URL url)
{
    entries_.insert_or_assign(key, Entry(std::move(url)));
}

void ZtRouteParameters::merge(const ZtRouteParameters& other)
{
    for (const auto& [key, entry] : other.entries_)
        entries_.insert_or_assign(key, entry);
}

const platform::Value* ZtRouteParameters::value(const std::string& key) const
{
    auto it = entries_.find(key);
    // The pointer leads into the map and must not be used after this key is set again or the
    // parameters are gone.
    return it == entries_.end() ? nullptr : std::get_if<platform::Value>(&it->second);
}

std::string ZtRouteParameters::text(const std::string& key) const
{
    const auto* found = value(key);
    // A number is not converted: a value 7 gives the empty text here, though value() finds it.
    return found && found->isString() ? found->string() : std::string();
}

std::shared_ptr<platform::ui::ViewController> ZtRouteParameters::controller(const std::string& key) const
{
    auto it = entries_.find(key);
    if (it == entries_.end())
        return nullptr;
    const auto* page = std::get_if<std::shared_ptr<platform::ui::ViewController>>(&it->second);
    // A page stored as null also gives null, so only contains() tells it from an absent key.
    return page ? *page : nullptr;
}

const platform::net::URL* ZtRouteParameters::url(const std::string& key) const
{
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : std::get_if<platform::net::URL>(&it->second);
}

std::string ZtRouteParameters::description() const
{
    // The map is ordered by key, so equal parameters list their keys in the same order whatever
    // the order of setting; no entries give "{}".
    std::string text = "{";
    for (const auto& [key, entry] : entries_) {
        text += "\n    " + key + " = ";
        if (const auto* value = std::get_if<platform::Value>(&entry))
            text += value->description();
        else if (const auto* url = std::get_if<platform::net::URL>(&entry))
            text += url->absoluteString();
        else
            text += std::get<std::shared_ptr<platform::ui::ViewController>>(entry) ? "<page>" : "<none>";
        text += ";";
    }
    return text + (entries_.empty() ? "}" : "\n}");
}
