#include "Tests/Fuzz/FuzzTargets.h"

#include "Platform/Foundation/KeyedArchive.h"

// Any keyed archive read back from disk. Whatever unarchives archives again to bytes that unarchive to
// the same value.
int fuzzKeyedArchive(const std::uint8_t* data, std::size_t size)
{
    using platform::KeyedArchive;
    const platform::Data bytes(data, data + size);
    bool rootIsSet = false;
    const auto value = KeyedArchive::unarchive(bytes, nullptr, &rootIsSet);
    if (!value)
        return 0;
    const platform::Data written = rootIsSet
        ? KeyedArchive::archive(platform::ValueSet { value->arrayItems() })
        : KeyedArchive::archive(*value);
    const auto again = KeyedArchive::unarchive(written);
    FUZZ_CHECK(again.has_value());
    // A NaN is never equal to itself: then the archive made of what came back shows it is the same.
    if (again && !rootIsSet)
        FUZZ_CHECK(*again == *value || KeyedArchive::archive(*again) == written);
    return 0;
}
