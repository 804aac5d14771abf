/*
 * Filters a list of names by a typed prefix, comparing folded forms and handing back the
 * originals. setNames() has to come before match(), which walks names_ and folded_ by one shared
 * index, so both must keep the same length and order.
 */
#include "Src/LoginAndUserInfo/Model/UserNameMatcher.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/Transliteration.h"

namespace {

bool userNameIsAscii(std::string_view text)
{
    // The unsigned type matters: as a signed char, a byte from 0x80 up would be negative and pass
    // the test.
    for (unsigned char c : text) {
        if (c >= 0x80)
            return false;
    }
    return true;
}

} // namespace

std::string UserNameMatcher::folded(std::string_view text)
{
    // Most names are phone numbers and e-mail addresses: plain ASCII folds without the transliterator.
    if (userNameIsAscii(text)) {
        std::string out(text);
        for (auto& c : out) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
    return platform::Text::lowercase(platform::Transliteration::strippingDiacritics(text));
}

void UserNameMatcher::setNames(std::vector<std::string> names)
{
    names_ = std::move(names);
    folded_.clear();
    folded_.reserve(names_.size());
    for (const auto& name : names_)
        folded_.push_back(folded(name));
}

std::vector<std::string> UserNameMatcher::match(std::string_view candidate) const
{
    const std::string prefix = folded(candidate);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // An empty prefix matches every name. A name shorter than the prefix never matches: "ab"
        // against "abc" compares unequal.
        if (folded_[i].compare(0, prefix.size(), prefix) == 0)
            out.push_back(names_[i]);
    }
    return out;
}
