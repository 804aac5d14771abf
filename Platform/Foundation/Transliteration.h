#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text transforms by ICU transform id, the platform string's "applying transform":
// "Han-Latin" (Chinese to pinyin with tone marks), "Latin-ASCII" (drop diacritics and fold
// letters to ASCII), compound ids such as "Any-Latin; Latin-ASCII", or a rule id like
// "NFD; [:Nonspacing Mark:] Remove; NFC". Compiled transforms are kept for reuse; every function
// may be called from any thread.
class Transliteration {
public:
    // The text transformed, or nullopt when the id names no transform.
    static std::optional<std::string> transform(
        std::string_view text, std::string_view transformId, bool reverse = false);
    static bool isValidTransform(std::string_view transformId);

    // Chinese characters in toneless pinyin, one blank between syllables: "中国" gives "zhong guo".
    // Other text passes as Latin-ASCII folds it.
    static std::string pinyin(std::string_view text);
    // Upper-case pinyin without blanks, a sort and search key for contacts and cities:
    // "重庆abc" gives "CHONGQINGABC".
    static std::string pinyinSortKey(std::string_view text);
    // Diacritics removed, letters kept: "Crème Brûlée" gives "Creme Brulee"; Chinese passes.
    static std::string strippingDiacritics(std::string_view text);
};

} // namespace platform
