#include "Tests/Fuzz/FuzzTargets.h"

#include "Platform/Foundation/Value.h"

#include <string_view>

// A reply body as the JSON reader gets it. Whatever it accepts writes back to JSON that reads back as
// the same value, and writing that again gives the same text.
int fuzzJsonValue(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = platform::Value::fromJSON(text, &error);
    if (!value) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const std::string written = value->toJSON();
    const auto again = platform::Value::fromJSON(written);
    FUZZ_CHECK(again.has_value());
    if (again) {
        FUZZ_CHECK(*again == *value);
        FUZZ_CHECK(again->toJSON() == written);
    }
    return 0;
}
