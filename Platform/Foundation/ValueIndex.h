#pragma once

// The hash index of Value's big dictionaries, shared by the dictionary itself and the JSON reader, which
// fills a dictionary's entries and its index in one pass. Only those two sources include it.
#include "Platform/Foundation/Value.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include <sys/random.h>

namespace platform::valueindex {

// The index's hash is keyed with a secret drawn once per process. The standard library's string
// hash has a fixed, public seed, so keys that all land on one slot can be computed in advance, and a
// reply made of them would turn every insertion into a scan of the whole table. This one follows the
// multiply-and-fold scheme of wyhash: fast on short keys, and without the secret no one can choose
// colliding keys.
constexpr std::uint64_t kMix0 = 0xa0761d6478bd642full;
constexpr std::uint64_t kMix1 = 0xe7037ed1a0b428dbull;
constexpr std::uint64_t kMix2 = 0x8ebc6af09c88c6e3ull;
constexpr std::uint64_t kMix3 = 0x589965cc75374cc3ull;

inline std::uint64_t fold(std::uint64_t a, std::uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

inline std::uint64_t read64(const unsigned char* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline std::uint64_t read32(const unsigned char* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Inline, so a look-up pays a test of its guard and no call.
inline std::uint64_t processSecret()
{
    static const std::uint64_t secret = [] {
        // Straight from the kernel: values are made before anything else is set up.
        std::uint64_t value = 0;
        if (::getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value))
            value = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return value ^ fold(value ^ kMix0, kMix1);
    }();
    return secret;
}

[[gnu::always_inline]] inline std::uint64_t hashOf(std::string_view key, std::uint64_t seed)
{
    const auto* p = reinterpret_cast<const unsigned char*>(key.data());
    std::size_t n = key.size();
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (n <= 16) {
        if (n >= 4) {
            const std::size_t step = (n >> 3) << 2;
            a = (read32(p) << 32) | read32(p + step);
            b = (read32(p + n - 4) << 32) | read32(p + n - 4 - step);
        } else if (n > 0) {
            a = (std::uint64_t { p[0] } << 16) | (std::uint64_t { p[n >> 1] } << 8) | p[n - 1];
        }
    } else {
        std::size_t left = n;
        if (left > 48) {
            std::uint64_t second = seed;
            std::uint64_t third = seed;
            do {
                seed = fold(read64(p) ^ kMix1, read64(p + 8) ^ seed);
                second = fold(read64(p + 16) ^ kMix2, read64(p + 24) ^ second);
                third = fold(read64(p + 32) ^ kMix3, read64(p + 40) ^ third);
                p += 48;
                left -= 48;
            } while (left > 48);
            seed ^= second ^ third;
        }
        while (left > 16) {
            seed = fold(read64(p) ^ kMix1, read64(p + 8) ^ seed);
            p += 16;
            left -= 16;
        }
        a = read64(p + left - 16);
        b = read64(p + left - 8);
    }
    a ^= kMix1;
    b ^= seed;
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    a = static_cast<std::uint64_t>(product);
    b = static_cast<std::uint64_t>(product >> 64);
    return fold(a ^ kMix0 ^ n, b ^ kMix1);
}

[[gnu::always_inline]] inline std::uint64_t hashOf(std::string_view key)
{
    return hashOf(key, processSecret());
}

// A slot of a table of 2^k slots holds an entry's position + 1 in its low k bits (a table is at most half
// full, so that fits) and as many of its key's top hash bits as the other 32 - k bits hold, so a probe
// past another key seldom reads that entry; 0 when empty. `mask` is the table's size - 1.
inline std::uint32_t tagOf(std::uint64_t hash, std::uint32_t mask)
{
    return static_cast<std::uint32_t>(hash >> 32) & ~mask;
}

inline std::uint32_t slotOf(std::size_t position, std::uint64_t hash, std::uint32_t mask)
{
    return tagOf(hash, mask) | static_cast<std::uint32_t>(position + 1);
}

inline bool sameTag(std::uint32_t held, std::uint64_t hash, std::uint32_t mask)
{
    return (held & ~mask) == tagOf(hash, mask);
}

inline std::size_t positionIn(std::uint32_t held, std::uint32_t mask)
{
    return (held & mask) - 1;
}

// The index's size for `count` entries: at most half full, so probe runs stay short.
inline std::size_t capacityFor(std::size_t count)
{
    if (count > (std::size_t { 1 } << 30))
        throw std::length_error("dictionary too large to index");
    std::size_t capacity = 64;
    while (capacity < count * 2)
        capacity *= 2;
    return capacity;
}

} // namespace platform::valueindex

namespace platform {

// Fills a dictionary as a reader finds its entries, as `set` one after another would leave them: a later
// entry of a key already there replaces the value in the first one's place. `count` is how many entries
// the reader has, so the entries are placed once. A small dictionary (up to the index threshold) is
// scanned for each key; a bigger one takes its entries as they come, each with its key's hash, computed
// while the reader's bytes of the key are at hand, and `finish` writes the index from those hashes
// alone: that table and the hashes stay in the cache, where the entries written in between would have
// pushed the table out if every key had been probed as it came. The same probes find the duplicates.
class DictionaryBuilder {
public:
    DictionaryBuilder(Value::Dictionary& dictionary, std::size_t count)
        : dictionary_(dictionary)
        , entries_(dictionary.entries_)
        , index_(dictionary.index_)
        , seed_(valueindex::processSecret())
        , indexed_(count > Value::Dictionary::kIndexThreshold)
    {
        entries_.reserve(count);
        if (indexed_) {
            hashes_ = std::make_unique_for_overwrite<std::uint64_t[]>(count);
            hashRoom_ = count;
        }
    }

    // Whether entries come through `append` (and a hash) rather than `find` and `add`.
    bool indexed() const { return indexed_; }
    [[gnu::always_inline]] std::uint64_t hash(std::string_view key) const
    {
        return valueindex::hashOf(key, seed_);
    }

    // Small dictionaries: the value already held under `key`, which a later duplicate replaces, or
    // nullptr when the key is new: then `add` follows with it.
    [[gnu::always_inline]] Value* find(std::string_view key)
    {
        for (auto& entry : entries_) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }
    template <class K, class V> [[gnu::always_inline]] void add(K&& key, V&& value)
    {
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
            std::forward_as_tuple(std::forward<V>(value)));
    }

    // Big dictionaries: every entry with its key's hash (`hash(key)`), duplicates too.
    template <class K, class V> [[gnu::always_inline]] void append(K&& key, std::uint64_t hash, V&& value)
    {
        if (hashed_ == hashRoom_) [[unlikely]]
            growHashes();
        hashes_[hashed_++] = hash;
        add(std::forward<K>(key), std::forward<V>(value));
    }

    void finish()
    {
        if (!indexed_) {
            // More entries than the reader said: indexed as `set` would have left them.
            if (entries_.size() > Value::Dictionary::kIndexThreshold)
                dictionary_.rebuildIndex();
            return;
        }
        std::vector<bool> repeated;
        writeIndex(&repeated);
        if (repeated.empty())
            return;
        // Rare: drop the repeats, whose values went to the first of their keys, and index again.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!repeated[i]) {
                if (kept != i) {
                    entries_[kept] = std::move(entries_[i]);
                    hashes_[kept] = hashes_[i];
                }
                ++kept;
            }
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
        if (kept > Value::Dictionary::kIndexThreshold)
            writeIndex(nullptr);
        else
            std::vector<std::uint32_t>().swap(index_);
    }

private:
    Value::Dictionary& dictionary_;
    std::vector<Value::Entry>& entries_;
    std::vector<std::uint32_t>& index_;
    std::uint64_t seed_;
    bool indexed_;
    std::unique_ptr<std::uint64_t[]> hashes_; // one for each entry, in their order
    std::size_t hashRoom_ = 0;
    // Entries appended so far, counted apart from the entries' vector, whose size is a division.
    std::size_t hashed_ = 0;

    // More entries than the reader said: only a reader's mistake, never the cost of a correct one.
    void growHashes()
    {
        hashRoom_ = hashRoom_ * 2 + 16;
        auto more = std::make_unique_for_overwrite<std::uint64_t[]>(hashRoom_);
        std::copy(hashes_.get(), hashes_.get() + hashed_, more.get());
        hashes_ = std::move(more);
    }

    // The index of the entries from their hashes, each slot fetched a few keys ahead so the misses
    // overlap. With `repeated`, a later entry of a key already indexed gives its value to the first
    // one and is marked; without it, the keys are known to be distinct.
    void writeIndex(std::vector<bool>* repeated)
    {
        const std::size_t count = entries_.size();
        index_.clear();
        index_.resize(valueindex::capacityFor(count));
        const auto mask = static_cast<std::uint32_t>(index_.size() - 1);
        constexpr std::size_t kAhead = 8;
        for (std::size_t i = 0; i < count && i < kAhead; ++i)
            __builtin_prefetch(&index_[hashes_[i] & mask], 1);
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kAhead < count)
                __builtin_prefetch(&index_[hashes_[i + kAhead] & mask], 1);
            const std::uint64_t hash = hashes_[i];
            for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
                const std::uint32_t held = index_[slot];
                if (held == 0) {
                    index_[slot] = valueindex::slotOf(i, hash, mask);
                    break;
                }
                if (repeated && valueindex::sameTag(held, hash, mask)) {
                    auto& first = entries_[valueindex::positionIn(held, mask)];
                    if (first.first == entries_[i].first) {
                        first.second = std::move(entries_[i].second);
                        repeated->resize(count);
                        (*repeated)[i] = true;
                        break;
                    }
                }
            }
        }
    }
};

} // namespace platform
