/*
 * Parses two bundled text files into one process-wide table object and answers lookups from it: a
 * syllable by GB 2312 zone-position code, or an initial letter by ideograph. Lookups go through
 * tables(), which loads on demand and hands back an empty table while loading fails, so callers
 * then see empty results and not errors. Malformed lines are dropped one by one without stopping
 * the parse. Once published the tables do not change, so lookups after the load need no lock.
 */
#include "KVCommonLibs/KVFoundation/Pinyin/PLMPinyinTables.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Logger.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr std::uint32_t kLevel2First = 5601;
constexpr std::uint32_t kLevel2Last = 8794;
constexpr char16_t kFirstIdeograph = 0x4E00;
constexpr char16_t kLastIdeograph = 0x9FA5;
// Marks a level-2 slot without a syllable, so a real syllable index must stay below 0xFFFF.
constexpr std::uint16_t kNoEntry = 0xFFFF;

// A closed range of codes that share one syllable, given as an index into Tables::syllables.
struct Run {
    std::uint32_t first;
    std::uint32_t last;
    std::uint16_t syllable;
};

struct Tables {
    std::vector<std::string> syllables;
    std::vector<Run> level1; // ascending, without overlap
    // One slot per number from 5601 to 8794, 3194 in all. The default fill lets a
    // default-constructed Tables answer every level-2 lookup with nothing.
    std::vector<std::uint16_t> level2 = std::vector<std::uint16_t>(kLevel2Last - kLevel2First + 1, kNoEntry);
    std::string initials; // one letter per ideograph from U+4E00
};

// Adds the syllable on first sight and afterwards returns the same index, so runs and slots with
// equal spelling share one string.
std::uint16_t syllableIndex(Tables& tables, std::string_view syllable)
{
    auto found = std::find(tables.syllables.begin(), tables.syllables.end(), syllable);
    if (found != tables.syllables.end())
        return static_cast<std::uint16_t>(found - tables.syllables.begin());
    tables.syllables.emplace_back(syllable);
    return static_cast<std::uint16_t>(tables.syllables.size() - 1);
}

bool readNumber(std::string_view& line, std::uint32_t& number)
{
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    // from_chars skips no blanks itself, hence the loop above; it also fails on a number beyond 32
    // bits.
    auto parsed = std::from_chars(line.data(), line.data() + line.size(), number);
    if (parsed.ec != std::errc())
        return false;
    line.remove_prefix(static_cast<size_t>(parsed.ptr - line.data()));
    return true;
}

bool readSyllable(std::string_view line, std::string_view& syllable)
{
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    // Lines are cut at the newline only, so a file with CRLF ends leaves the carriage return here.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.empty() || line.size() > 6)
        return false;
    for (char c : line) {
        if (c < 'A' || c > 'Z')
            return false;
    }
    syllable = line;
    return true;
}

void parseSyllables(Tables& tables, std::string_view text)
{
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.size() < 2 || line[0] == '#')
            continue;
        const char kind = line[0];
        line.remove_prefix(1);
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::string_view syllable;
        // "R 5448 5450 ZHONG" makes one run of three codes. syllableIndex is called only after all
        // conditions hold, so a rejected line adds no syllable. A run that does not start beyond
        // the last accepted one is dropped, which keeps level1 sorted for the binary search in
        // syllableOf.
        if (kind == 'R' && readNumber(line, first) && readNumber(line, last) && readSyllable(line, syllable)
            && first <= last && (tables.level1.empty() || tables.level1.back().last < first)) {
            tables.level1.push_back({ first, last, syllableIndex(tables, syllable) });
        } else if (kind == 'C' && readNumber(line, first) && readSyllable(line, syllable)
            && first >= kLevel2First && first <= kLevel2Last) {
            // Code 5603 goes to slot 2; a later line for the same code replaces the earlier one.
            tables.level2[first - kLevel2First] = syllableIndex(tables, syllable);
        }
    }
}

std::string resourceText(const char* name)
{
    const std::string path = platform::Bundle::main().pathForResource(name, "txt", "Pinyin");
    if (path.empty())
        return {};
    auto contents = platform::FileManager::contentsAtPath(path);
    return contents ? platform::stringFromData(*contents) : std::string();
}

// Read once when the bundle has them; while it does not, every call looks again (a test or the host
// may point the bundle at the resources later). Loaded tables live for the process.
const Tables& tables()
{
    static std::atomic<const Tables*> loaded { nullptr };
    // Pairs with the release store below: a thread that sees the pointer also sees the filled
    // tables, and skips the mutex.
    if (const Tables* ready = loaded.load(std::memory_order_acquire))
        return *ready;
    static std::mutex mutex;
    static const Tables empty;
    std::lock_guard lock(mutex);
    // Another thread may have finished the load while this one waited for the mutex.
    if (const Tables* ready = loaded.load(std::memory_order_acquire))
        return *ready;
    const std::string syllables = resourceText("GB2312Pinyin");
    const std::string initials = resourceText("CJKFirstLetters");
    auto made = std::make_unique<Tables>();
    parseSyllables(*made, syllables);
    // Cuts off whatever follows the 20902 letters, such as a final newline, so that the exact size
    // test below can pass.
    made->initials
        = initials.substr(0, std::min<size_t>(initials.size(), kLastIdeograph - kFirstIdeograph + 1));
    if (made->level1.empty() || made->initials.size() != size_t(kLastIdeograph - kFirstIdeograph + 1)) {
        PLATFORM_LOG_ERROR("the pinyin tables are missing from the app bundle");
        return empty;
    }
    // The object is never freed, so string views into it stay valid after a lookup returns.
    loaded.store(made.release(), std::memory_order_release);
    return *loaded.load(std::memory_order_acquire);
}

std::string_view syllableOf(std::uint32_t code)
{
    const Tables& table = tables();
    if (code >= kLevel2First && code <= kLevel2Last) {
        const std::uint16_t index = table.level2[code - kLevel2First];
        return index == kNoEntry ? std::string_view() : std::string_view(table.syllables[index]);
    }
    // Finds the first run that starts after the code, then steps back to the one that may hold it.
    // With runs 10-12 and 15-20, code 13 steps back to 10-12 and gives nothing, because 13 is past
    // 12.
    auto run = std::upper_bound(table.level1.begin(), table.level1.end(), code,
        [](std::uint32_t value, const Run& candidate) { return value < candidate.first; });
    if (run == table.level1.begin())
        return {};
    --run;
    return code <= run->last ? std::string_view(table.syllables[run->syllable]) : std::string_view();
}

} // namespace

std::string pinyinFromZonePositionCode(std::uint32_t code)
{
    return std::string(syllableOf(code));
}

void appendPinyinOfZonePositionCode(std::string& out, std::uint32_t code)
{
    out.append(syllableOf(code));
}

char pinyinFirstLetter(char16_t ideograph)
{
    if (ideograph < kFirstIdeograph || ideograph > kLastIdeograph)
        return 0;
    const Tables& table = tables();
    const size_t index = ideograph - kFirstIdeograph;
    return index < table.initials.size() ? table.initials[index] : 0;
}

std::string_view pinyinFirstLetters()
{
    return tables().initials;
}
