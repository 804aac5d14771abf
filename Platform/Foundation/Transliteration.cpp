/*
 * Runs ICU transliterators over UTF-8 text and keeps the compiled ones by id and direction.
 * transform gets a shared entry from compiled, turns the text into UTF-16, changes it in place and
 * converts it back. One mutex guards the cache and is held while a transform compiles; each
 * entry's own mutex guards its use. The pinyin and diacritics helpers are transform with fixed
 * ids, and return the text unchanged if that gives nothing.
 */
#include "Platform/Foundation/Transliteration.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// A compiled transform with its own lock: ICU transliterators are costly to build (Han-Latin
// loads a large table) and not safe for concurrent use.
struct Compiled {
    std::mutex mutex;
    std::unique_ptr<icu::Transliterator> transliterator;
};

// Returned as a shared pointer so that an entry in use outlives a clearing of the cache by another
// thread.
std::shared_ptr<Compiled> compiled(std::string_view transformId, bool reverse)
{
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Compiled>> cache;
    // The prefix keeps the two directions of one id apart, as they are different transliterators.
    std::string key = std::string(reverse ? "R:" : "F:") + std::string(transformId);
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    auto entry = std::make_shared<Compiled>();
    UErrorCode status = U_ZERO_ERROR;
    const auto id = icu::UnicodeString::fromUTF8(
        icu::StringPiece(transformId.data(), static_cast<int32_t>(transformId.size())));
    entry->transliterator.reset(
        icu::Transliterator::createInstance(id, reverse ? UTRANS_REVERSE : UTRANS_FORWARD, status));
    if (U_FAILURE(status))
        entry->transliterator.reset();
    // Failures are kept too, so a bad id is not compiled again on every call.
    if (cache.size() > 64)
        cache.clear();
    cache.emplace(std::move(key), entry);
    return entry;
}

} // namespace

std::optional<std::string> Transliteration::transform(
    std::string_view text, std::string_view transformId, bool reverse)
{
    if (transformId.empty())
        return std::nullopt;
    auto entry = compiled(transformId, reverse);
    if (!entry->transliterator)
        return std::nullopt;
    auto value
        = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    {
        // The cache lock is already released here, so only callers of the same transform wait for
        // each other.
        std::lock_guard lock(entry->mutex);
        entry->transliterator->transliterate(value);
    }
    std::string out;
    value.toUTF8String(out);
    return out;
}

bool Transliteration::isValidTransform(std::string_view transformId)
{
    return !transformId.empty() && compiled(transformId, false)->transliterator != nullptr;
}

std::string Transliteration::pinyin(std::string_view text)
{
    return transform(text, "Han-Latin/Names; Latin-ASCII").value_or(std::string(text));
}

std::string Transliteration::pinyinSortKey(std::string_view text)
{
    // The steps run in order: "中国" becomes "zhong guo", then "zhongguo", then "ZHONGGUO".
    return transform(text, "Han-Latin/Names; Latin-ASCII; [:White_Space:] Remove; Any-Upper")
        .value_or(std::string(text));
}

std::string Transliteration::strippingDiacritics(std::string_view text)
{
    // NFD must come first: it splits "é" into "e" and a combining mark, which the next step can
    // then remove.
    return transform(text, "NFD; [:Nonspacing Mark:] Remove; NFC").value_or(std::string(text));
}

} // namespace platform
