#pragma once

#include <string>
#include <string_view>
#include <vector>

// The stored names' prefix filter of the login page: a name matches when it begins with the typed
// text, ignoring case and diacritics ("self beginswith[cd] %@"). The folded forms of the names are
// made once when the names are set, so a keystroke folds only the typed text. Pure; any thread.
class UserNameMatcher {
public:
    void setNames(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    // The names that begin with `candidate`, in their stored order.
    std::vector<std::string> match(std::string_view candidate) const;

    // Case-folded with diacritics removed.
    static std::string folded(std::string_view text);

private:
    std::vector<std::string> names_;
    std::vector<std::string> folded_;
};
