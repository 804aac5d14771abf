#include "Tests/Fuzz/FuzzTargets.h"

#include "Platform/Foundation/PropertyList.h"

// A stored property list (user defaults, bundle files, settings) as read back from disk, in either
// form. Whatever reads writes back in both forms, and each reads back to the same value.
int fuzzPropertyList(const std::uint8_t* data, std::size_t size)
{
    using platform::PropertyList;
    const platform::Data bytes(data, data + size);
    const auto value = PropertyList::read(bytes);
    if (!value)
        return 0;
    for (const auto format : { PropertyList::Format::XML, PropertyList::Format::Binary }) {
        const platform::Data written = PropertyList::write(*value, format);
        const auto again = PropertyList::read(written);
        FUZZ_CHECK(again.has_value());
        if (again)
            FUZZ_CHECK(PropertyList::write(*again, format) == written);
    }
    return 0;
}
