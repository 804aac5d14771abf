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
        if (!again)
            continue;
        const platform::Data rewritten = PropertyList::write(*again, format);
        // The library's binary writer shares equal data objects only when their nodes happen to hash
        // alike by address, so one value can come out as different bytes from one write to the next;
        // what must hold is that those bytes read back to the same value. The XML form has no sharing.
        if (format == PropertyList::Format::XML) {
            FUZZ_CHECK(rewritten == written);
        } else {
            const auto third = PropertyList::read(rewritten);
            FUZZ_CHECK(third.has_value() && *third == *again);
        }
    }
    return 0;
}
