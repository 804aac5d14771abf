/*
 * Builds small zip archives with the sandbox's writer and unpacks them with KVZipArchive, checking
 * the result on disk as well as the return value. One part covers what must come out right:
 * contents, folders, cleaned-up names and time stamps. The rest covers refusals: names that leave
 * the target folder, links, packages over a size or ratio limit, and damaged bytes. Archives lie
 * in the test's home and unpack into its pkg folder, so an entry that climbs one level too far
 * shows up as a file in the home.
 */
#include "StaticCacheTestSupport.h"

#include "Src/H5StaticCache/KVZipArchive.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace statictest {
namespace {

using Entry = sandbox::StaticArchive::Entry;

class KVZipArchiveTest : public platform::testing::PlatformTest {
protected:
    // The counter gives each archive its own path, so a test that writes several in a loop does
    // not overwrite an earlier one. A failed write is recorded as a test failure, but the path is
    // still returned.
    std::string archive(const std::vector<Entry>& entries)
    {
        const std::string path = home() + "/p" + std::to_string(counter_++) + ".zip";
        EXPECT_TRUE(sandbox::StaticArchive::write(entries, path));
        return path;
    }
    // With compressed set to false the bytes go in as they are, which lets a test find and change
    // a known content byte inside the archive.
    static Entry file(std::string name, std::string content, bool compressed = true)
    {
        return Entry { std::move(name), platform::dataFromString(content), Entry::Kind::File, compressed };
    }
    // Only names the folder. Tests that need something in it beforehand create it themselves; the
    // others leave that to the extraction.
    std::string folder() const { return home() + "/pkg"; }
    int counter_ = 0;
};

TEST_F(KVZipArchiveTest, ExtractsFilesAndFoldersWithTheirTimesReplacingOldFiles)
{
    ASSERT_TRUE(platform::FileManager::createDirectory(folder()));
    ASSERT_TRUE(platform::FileManager::writeAtomically(folder() + "/index.html", std::string_view("old")));
    // The names are untidy on purpose: the backslash must act as a separator and "./css//a.css"
    // must land at css/a.css. No entry exists for css, so its folder has to come from the file's
    // own path.
    const std::string zip = archive({ file("index.html", "new"), Entry { "img/", {}, Entry::Kind::Folder },
        file("img\\logo.png", "png", false), file("./css//a.css", "css"), file("empty.txt", "") });
    ASSERT_TRUE(KVZipArchive::canOpen(zip));
    std::string error;
    ASSERT_TRUE(KVZipArchive::unzipFileAtPath(zip, folder(), &error)) << error;
    EXPECT_EQ(
        platform::FileManager::contentsAtPath(folder() + "/index.html"), platform::dataFromString("new"));
    EXPECT_EQ(
        platform::FileManager::contentsAtPath(folder() + "/img/logo.png"), platform::dataFromString("png"));
    EXPECT_EQ(
        platform::FileManager::contentsAtPath(folder() + "/css/a.css"), platform::dataFromString("css"));
    EXPECT_TRUE(platform::FileManager::fileExists(folder() + "/empty.txt"));

    std::tm stored {};
    // std::tm counts years from 1900 and months from 0, hence the two subtractions.
    stored.tm_year = sandbox::StaticArchive::kYear - 1900;
    stored.tm_mon = sandbox::StaticArchive::kMonth - 1;
    stored.tm_mday = sandbox::StaticArchive::kDay;
    stored.tm_hour = sandbox::StaticArchive::kHour;
    stored.tm_min = sandbox::StaticArchive::kMinute;
    // Minus one lets mktime work out whether daylight saving applied on that date. Zip times are
    // local and carry no zone, and they step by two seconds, hence the tolerance of 2.0 below.
    stored.tm_isdst = -1;
    auto date = platform::FileManager::modificationDate(folder() + "/index.html");
    ASSERT_TRUE(date);
    EXPECT_NEAR(date->timeIntervalSince1970(), static_cast<double>(std::mktime(&stored)), 2.0);
}

TEST_F(KVZipArchiveTest, RefusedEntriesFailTheExtractionAndWriteNothingOutside)
{
    struct Case {
        const char* name;
        Entry entry;
    };
    // In "a/../../escape.txt" the first ".." only undoes "a" and the second leaves pkg, so the
    // target would be escape.txt in the home. Looking at the start of the name alone would miss
    // it.
    const Case cases[] = {
        { "parent", file("../escape.txt", "x") },
        { "nested parent", file("a/../../escape.txt", "x") },
        { "backslash parent", file("a\\..\\..\\escape.txt", "x") },
        { "absolute", file("/tmp/escape.txt", "x") },
        { "drive", file("C:/escape.txt", "x") },
        { "link", Entry { "link", platform::dataFromString("/etc/passwd"), Entry::Kind::Symlink } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)platform::FileManager::removeItem(folder());
        // The spoiled entry sits between two good ones, so a missing after.html shows that the
        // extraction stopped there and did not just skip one entry.
        const std::string zip = archive({ file("first.html", "ok"), c.entry, file("after.html", "late") });
        std::string error;
        EXPECT_FALSE(KVZipArchive::unzipFileAtPath(zip, folder(), &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(platform::FileManager::fileExists(home() + "/escape.txt"));
        EXPECT_FALSE(platform::FileManager::fileExists(folder() + "/link"));
        EXPECT_FALSE(platform::FileManager::fileExists(folder() + "/after.html"))
            << "extraction stops at the refusal";
    }
}

TEST_F(KVZipArchiveTest, ALinkAlreadyInTheFolderIsNeverWrittenThrough)
{
    ASSERT_TRUE(platform::FileManager::createDirectory(folder()));
    ASSERT_TRUE(platform::FileManager::writeAtomically(home() + "/outside.txt", std::string_view("outside")));
    ASSERT_TRUE(platform::FileManager::createDirectory(home() + "/outdir"));
    std::filesystem::create_symlink(home() + "/outside.txt", folder() + "/page.html");
    std::filesystem::create_directory_symlink(home() + "/outdir", folder() + "/dir");

    // A link at the place of the file itself is replaced: page.html ends up with the new text
    // while the link's old target keeps its own.
    ASSERT_TRUE(KVZipArchive::unzipFileAtPath(archive({ file("page.html", "mine") }), folder()));
    EXPECT_EQ(
        platform::FileManager::contentsAtPath(home() + "/outside.txt"), platform::dataFromString("outside"));
    EXPECT_EQ(
        platform::FileManager::contentsAtPath(folder() + "/page.html"), platform::dataFromString("mine"));

    // Here the link is a parent folder of the entry. Following it would put x.html into outdir, so
    // the whole extraction has to fail.
    EXPECT_FALSE(KVZipArchive::unzipFileAtPath(archive({ file("dir/x.html", "x") }), folder()));
    EXPECT_FALSE(platform::FileManager::fileExists(home() + "/outdir/x.html"));
}

// Bytes that do not pack: the ratio stays near one, so only the size limits can refuse them.
std::string zipNoise(std::size_t size, unsigned seed)
{
    std::string out(size, '\0');
    unsigned state = seed * 2654435761u + 1;
    for (auto& c : out) {
        // Unsigned arithmetic wraps by definition, so a seed gives the same bytes on each run. The
        // top byte is taken because the low bits of such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return out;
}

TEST_F(KVZipArchiveTest, AZipBombIsRefusedBeforeItFillsTheDisk)
{
    // 48 MB of zeros pack into about 48 KB: a thousand to one.
    const std::string zip = archive({ file("index.html", "<html>ok</html>"),
        file("bomb.bin", std::string(48u * 1024 * 1024, '\0')), file("after.html", "late") });
    // Makes sure the archive really is small: 48 MB out of less than 512 KB is a ratio above 96,
    // so the refusal is not about the archive's own size.
    ASSERT_LT(std::filesystem::file_size(zip), 512u * 1024);
    std::string error;
    EXPECT_FALSE(KVZipArchive::unzipFileAtPath(zip, folder(), &error));
    EXPECT_NE(error.find("bomb.bin"), std::string::npos) << error;
    // Refused by the sizes it declares, before any entry is written.
    std::uintmax_t written = 0;
    std::error_code ignored;
    // With the error code passed in, a folder that was never created gives an empty loop instead
    // of an exception, and written stays 0.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder(), ignored))
        if (entry.is_regular_file())
            written += entry.file_size();
    EXPECT_EQ(written, 0u) << "nothing of the package is on disk";
}

TEST_F(KVZipArchiveTest, EachLimitRefusesThePackageOnItsOwn)
{
    KVZipArchive::Limits small;
    small.maxEntryBytes = 4000;
    small.maxTotalBytes = 10000;
    small.maxRatio = 20;
    small.ratioFloorBytes = 2000;
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        const char* reason; // empty: the archive passes
    };
    // Each failing case breaks one limit and keeps the others. Three entries of 3500 pass the
    // entry limit of 4000 but add up to 10500, over 10000. The 3900 zeros fit both sizes and fail
    // on the ratio, while 1900 zeros stay below the floor of 2000 where the ratio starts to count.
    const Case cases[] = {
        { "within every limit", { file("a.bin", zipNoise(3000, 1)), file("b.bin", zipNoise(3000, 2)) }, "" },
        { "one entry too large", { file("a.bin", zipNoise(3000, 1)), file("big.bin", zipNoise(4001, 3)) },
            "entry larger than 4000" },
        { "the total too large",
            { file("a.bin", zipNoise(3500, 1)), file("b.bin", zipNoise(3500, 2)),
                file("c.bin", zipNoise(3500, 4)) },
            "more than 10000 bytes" },
        { "packs too tightly", { file("zeros.bin", std::string(3900, '\0')) }, "times its size" },
        { "small and tight is harmless", { file("zeros.bin", std::string(1900, '\0')) }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)platform::FileManager::removeItem(folder());
        std::string error;
        const bool ok = KVZipArchive::unzipFileAtPath(archive(c.entries), folder(), small, &error);
        EXPECT_EQ(ok, std::string(c.reason).empty()) << error;
        // Searching for an empty reason finds it at position 0, so this line also holds for the
        // cases that pass.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(KVZipArchiveTest, DamagedOrMissingArchivesFail)
{
    EXPECT_FALSE(KVZipArchive::canOpen(home() + "/none.zip"));
    EXPECT_FALSE(KVZipArchive::unzipFileAtPath(home() + "/none.zip", folder()));

    const std::string content(4000, 'a');
    const std::string zip = archive({ file("page.html", content, false) });
    // The offset used below is 30 for the header, 9 for the length of "page.html" and 100 into the
    // content. A longer name or a compressed entry would make it point elsewhere.
    auto bytes = *platform::FileManager::contentsAtPath(zip);
    // Stored data starts after the 30-byte local header and the name: change a byte of it.
    bytes[30 + 9 + 100] ^= 0xFF;
    ASSERT_TRUE(platform::FileManager::writeAtomically(zip, bytes));
    // The directory of the archive is intact, so opening succeeds and the damage only comes out
    // when the entry's content is checked.
    EXPECT_TRUE(KVZipArchive::canOpen(zip));
    std::string error;
    EXPECT_FALSE(KVZipArchive::unzipFileAtPath(zip, folder(), &error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_FALSE(platform::FileManager::fileExists(folder() + "/page.html"))
        << "a bad entry is not put in place";

    const std::string text = home() + "/text.zip";
    ASSERT_TRUE(platform::FileManager::writeAtomically(text, std::string_view("not a zip")));
    EXPECT_FALSE(KVZipArchive::canOpen(text));
}

} // namespace
} // namespace statictest
