/*
 * Turns a method, an address and a parameter tree into a ready URLRequest. requestWithMethod
 * applies the shared settings, then sends the parameters either to the query or through the
 * virtual serializeBody, which a subclass can replace. The multipart variant builds on it with no
 * parameters and then sets its own body and content type. Flattening exists twice: collectPairs
 * builds a list for multipart fields, while appendQuery writes encoded text directly. Both must
 * keep the same order and key syntax.
 */
#include "Platform/Net/RequestSerializer.h"

#include "Platform/Net/MultipartFormData.h"

#include <algorithm>
#include <cstring>

namespace platform::net {

namespace {

constexpr const char* kFormContentType = "application/x-www-form-urlencoded";

// Walks the tree depth first, carrying the key built so far. {"b": [1, 2], "a": {"x": 3}} gives
// a[x]=3, b[]=1, b[]=2. An empty dictionary or array adds no pair, so its key vanishes from the
// form.
void collectPairs(const std::string& key, const Value& value, std::vector<std::pair<std::string, Value>>& out)
{
    if (value.isDictionary()) {
        auto keys = value.dictionaryItems().keys();
        std::sort(keys.begin(), keys.end());
        for (const auto& name : keys)
            collectPairs(key.empty() ? name : key + "[" + name + "]", value[name], out);
        return;
    }
    if (value.isArray()) {
        for (const auto& item : value.arrayItems())
            collectPairs(key + "[]", item, out);
        return;
    }
    out.emplace_back(key, value);
}

std::string valueText(const Value& value)
{
    return value.isString() ? value.string() : value.description();
}

} // namespace

void RequestSerializer::setValueForHTTPHeaderField(std::optional<std::string> value, std::string_view name)
{
    if (value)
        headers_.set(name, std::move(*value));
    else
        headers_.remove(name);
    // Rebuilt from headers_ after every change, so removing a custom Content-Type brings the form
    // type back, and setting one makes both sets equal.
    formHeaders_ = headers_;
    if (!formHeaders_.contains("Content-Type"))
        formHeaders_.set("Content-Type", kFormContentType);
}

std::vector<std::pair<std::string, Value>> RequestSerializer::queryPairs(const Value& parameters)
{
    std::vector<std::pair<std::string, Value>> pairs;
    // A bare string or number has no key to be written under, so it gives no pairs.
    if (parameters.isDictionary() || parameters.isArray())
        collectPairs("", parameters, pairs);
    return pairs;
}

namespace {

void appendPair(std::string& out, std::string_view name, const Value& value)
{
    // The separator depends on `out` being non-empty, so the buffer must hold nothing but this
    // form's pairs.
    if (!out.empty())
        out += '&';
    URL::appendPercentEncoded(out, name, URL::kFormValueAllowed);
    // A null gives "name" alone, while an empty string gives "name=".
    if (value.isNull())
        return;
    out += '=';
    if (value.isString())
        URL::appendPercentEncoded(out, value.string(), URL::kFormValueAllowed);
    else
        URL::appendPercentEncoded(out, value.description(), URL::kFormValueAllowed);
}

// The pairs of queryPairs, in the same order, written as they are found: no pair list, no copy of a
// name or a value.
void appendQuery(std::string& out, std::string& key, const Value& value)
{
    if (value.isDictionary()) {
        const auto& items = value.dictionaryItems();
        // Sorting pointers gives the ascending key order without copying entries; they stay valid
        // because the dictionary is not changed during the walk.
        std::vector<const Value::Entry*> sorted;
        sorted.reserve(items.size());
        for (const auto& entry : items)
            sorted.push_back(&entry);
        std::sort(sorted.begin(), sorted.end(),
            [](const Value::Entry* a, const Value::Entry* b) { return a->first < b->first; });
        // One key buffer serves the whole recursion, so each level must cut it back to the length
        // it found. With "a" on entry, the length is 1: the key grows to "a[x]" for one entry and
        // returns to "a" before the next.
        const std::size_t length = key.size();
        for (const Value::Entry* entry : sorted) {
            if (length == 0) {
                key = entry->first;
            } else {
                key += '[';
                key += entry->first;
                key += ']';
            }
            appendQuery(out, key, entry->second);
            key.resize(length);
        }
        return;
    }
    if (value.isArray()) {
        const std::size_t length = key.size();
        for (const auto& item : value.arrayItems()) {
            key += "[]";
            appendQuery(out, key, item);
            // Without this cut the second item of "a" would be written as "a[][]".
            key.resize(length);
        }
        return;
    }
    appendPair(out, key, value);
}

// The form of `parameters` into `out`, which is emptied first.
void writeQuery(std::string& out, const Value& parameters)
{
    out.clear();
    if (!parameters.isDictionary() && !parameters.isArray())
        return;
    out.reserve(256); // a usual form in one piece
    std::string key;
    appendQuery(out, key, parameters);
}

} // namespace

std::string RequestSerializer::queryString(const Value& parameters)
{
    std::string out;
    writeQuery(out, parameters);
    return out;
}

bool RequestSerializer::serializeBody(URLRequest& request, const Value& parameters, URLError*) const
{
    // Null parameters mean no body and no form Content-Type, unlike an empty dictionary; the
    // multipart path relies on this.
    if (parameters.isNull())
        return true;
    // Fields still equal to the serializer's can be swapped for the prepared set. Otherwise the
    // request has fields of its own, and only a missing Content-Type is filled in.
    if (request.allHTTPHeaderFields() == headers_)
        request.mutableHTTPHeaderFields() = formHeaders_;
    else if (!request.allHTTPHeaderFields().contains("Content-Type"))
        request.setValueForHTTPHeaderField(kFormContentType, "Content-Type");
    // An empty dictionary serialises to nothing and gives an empty body. The form is written in a
    // buffer of the thread, kept from one request to the next (unless a large form grew it), and the
    // body is made from it in one block copy.
    thread_local std::string tForm;
    writeQuery(tForm, parameters);
    Data body(tForm.size());
    // An empty form skips the copy, since the body's data pointer may then be null.
    if (!tForm.empty())
        std::memcpy(body.data(), tForm.data(), tForm.size());
    constexpr std::size_t kKeptFormBytes = 64 * 1024;
    // clear() keeps the capacity, so a buffer past 65536 bytes is swapped away; otherwise one
    // large form would hold its memory for as long as the thread lives.
    if (tForm.capacity() > kKeptFormBytes)
        std::string().swap(tForm);
    request.setHTTPBody(std::move(body));
    return true;
}

std::optional<URLRequest> RequestSerializer::requestWithMethod(
    const std::string& method, const std::string& urlString, const Value& parameters, URLError* error) const
{
    auto url = URL::parse(urlString);
    if (!url) {
        if (error)
            *error = URLError(URLError::BadURL, {}, std::nullopt);
        return std::nullopt;
    }
    URLRequest request(*url);
    request.setHTTPMethod(method);
    request.setTimeoutInterval(timeout_);
    request.setCachePolicy(cachePolicy_);
    // A new request has no fields yet: it shares the serializer's until it changes them.
    request.mutableHTTPHeaderFields() = headers_;
    // The lookup is case-sensitive: with the default set, "get" would send its parameters in the
    // body.
    if (queryMethods_.count(method)) {
        std::string query = queryString(parameters);
        if (!query.empty()) {
            // Parameters go after a query already in the address: "x=1" with {"a": 2} becomes
            // "x=1&a=2".
            std::string combined
                = url->query() && !url->query()->empty() ? *url->query() + "&" + query : query;
            request.setURL(url->withQuery(combined));
        }
        return request;
    }
    if (!serializeBody(request, parameters, error))
        return std::nullopt;
    return request;
}

std::optional<URLRequest> RequestSerializer::multipartFormRequestWithMethod(const std::string& method,
    const std::string& urlString, const Value& parameters,
    const std::function<void(MultipartFormData&)>& build, URLError* error) const
{
    // The parameters are held back here because they become parts below, whatever the method; even
    // a GET gets them in its body.
    auto request = requestWithMethod(method, urlString, Value(), error);
    if (!request)
        return std::nullopt;
    MultipartFormData form;
    // Binary values go in as raw bytes. The names are not percent-encoded here, and a null is
    // written as its description instead of being left without a value.
    for (const auto& [name, value] : queryPairs(parameters))
        form.appendPart(name, value.isData() ? value.data() : dataFromString(valueText(value)));
    if (build)
        build(form);
    // Set after the fields are copied from the serializer, so this type, with the boundary the
    // body uses, replaces any configured Content-Type.
    request->setValueForHTTPHeaderField(form.contentType(), "Content-Type");
    request->setHTTPBody(form.body());
    return request;
}

} // namespace platform::net
