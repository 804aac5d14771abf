/*
 * Exercises the file functions on real files below the test's home folder: making folders, atomic
 * writes, reading, listing, copying, moving, removing and attributes. The fixture turns short
 * relative names into full paths and supplies small helpers to write, read and look up a mode.
 * Many tests first bring about a state and then check both the result of a call and what is on
 * disk afterwards, since a refused operation must also leave the existing items alone. Splitting
 * paths is tested apart, as it works on text and needs no files.
 */
#include "Platform/Foundation/FileManager.h"

#include "Platform/Testing/PlatformTest.h"

#include <cmath>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

class FileManagerTest : public testing::PlatformTest {
protected:
    std::string path(const std::string& relative) const { return home() + "/" + relative; }
    // Returns nothing because ASSERT_TRUE leaves the function with a plain return. A failure ends
    // this helper but not the test that called it, which goes on to its own checks.
    void writeFile(const std::string& relative, std::string_view text)
    {
        ASSERT_TRUE(FileManager::writeAtomically(path(relative), text));
    }
    // A failed read gives a marker text, so it shows up as a readable mismatch and stays distinct
    // from an empty file, which gives "".
    std::string readText(const std::string& relative) const
    {
        auto data = FileManager::contentsAtPath(path(relative));
        return data ? stringFromData(*data) : "<unreadable>";
    }
    // Asks the system directly, so the modes set by FileManager are not checked by FileManager
    // itself. The mask 07777 keeps the permission, set-id and sticky bits; 0xFFFF lies above it
    // and so cannot equal a real mode.
    unsigned modeOf(const std::string& relative) const
    {
        struct stat info { };
        return ::stat(path(relative).c_str(), &info) == 0 ? (info.st_mode & 07777) : 0xFFFF;
    }
};

TEST_F(FileManagerTest, CreatesMissingParentsEachWithTheGivenMode)
{
    ASSERT_TRUE(FileManager::createDirectory(path("a/b/c"), true, 0700));
    EXPECT_TRUE(FileManager::isDirectory(path("a/b/c")));
    EXPECT_EQ(modeOf("a"), 0700u);
    EXPECT_EQ(modeOf("a/b"), 0700u);
    EXPECT_EQ(modeOf("a/b/c"), 0700u);
    EXPECT_TRUE(FileManager::createDirectory(path("a/b/c"))) << "an existing folder is success";
}

TEST_F(FileManagerTest, CreateDirectoryFailsWithoutIntermediatesOrOverAFile)
{
    // The folder "x" does not exist and may not be made, so the call has to fail with a message
    // and leave nothing behind.
    auto withoutParents = FileManager::createDirectory(path("x/y"), false);
    EXPECT_FALSE(withoutParents);
    EXPECT_FALSE(withoutParents.message.empty());
    EXPECT_FALSE(FileManager::fileExists(path("x/y")));

    writeFile("file", "text");
    auto overFile = FileManager::createDirectory(path("file"));
    EXPECT_FALSE(overFile);
    EXPECT_NE(overFile.message.find("file"), std::string::npos);
    // Here the parent exists but is a regular file, so no folder can be made below it, even with
    // intermediates allowed.
    EXPECT_FALSE(FileManager::createDirectory(path("file/below")));
}

TEST_F(FileManagerTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryFile)
{
    // The first text is longer than the second on purpose: writing over it in place without
    // cutting the file would leave the end of the old text.
    writeFile("note.txt", "first version, rather long");
    writeFile("note.txt", "second");
    EXPECT_EQ(readText("note.txt"), "second");
    auto names = FileManager::contentsOfDirectory(home());
    ASSERT_TRUE(names);
    std::vector<std::string> files;
    for (const auto& name : *names) {
        // Folders in the home are passed over and only files are collected, so a temporary file
        // left by either write would appear as a second name.
        if (!FileManager::isDirectory(path(name)))
            files.push_back(name);
    }
    EXPECT_EQ(files, std::vector<std::string> { "note.txt" });
}

TEST_F(FileManagerTest, AtomicWriteSetsTheModeAndFailsWhenTheFolderIsMissing)
{
    ASSERT_TRUE(FileManager::writeAtomically(path("secret"), dataFromString("s"), 0600));
    EXPECT_EQ(modeOf("secret"), 0600u);

    // The folder is not made on demand: the write fails, and its message has to name the path that
    // was asked for.
    auto result = FileManager::writeAtomically(path("missing/file"), std::string_view("x"));
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find("missing/file"), std::string::npos);
}

TEST_F(FileManagerTest, EachSyncLevelWritesTheSameWholeFileAndSyncsOnlyWhatItSays)
{
    struct Case {
        const char* name;
        FileManager::Sync sync;
        std::uint64_t syncs; // the file's and the folder's
    };
    const Case cases[] = {
        { "file and folder", FileManager::Sync::FileAndFolder, 2 },
        { "file", FileManager::Sync::File, 1 },
        { "none", FileManager::Sync::None, 0 },
    };
    for (const Case& test : cases) {
        const std::string file = path(std::string("synced-") + test.name);
        // The first write leaves a longer file with mode 0644, so the second one has to replace
        // both the contents and the mode at every sync level.
        ASSERT_TRUE(
            FileManager::writeAtomically(file, std::string_view("a first, longer text"), 0644, test.sync));
        // The counter is a running total, so only the difference counts. It is read after the
        // first write to keep that write's syncs out.
        const std::uint64_t before = FileManager::syncsMade();
        ASSERT_TRUE(FileManager::writeAtomically(file, dataFromString("second"), 0600, test.sync))
            << test.name;
        EXPECT_EQ(FileManager::syncsMade() - before, test.syncs) << test.name;
        auto contents = FileManager::contentsAtPath(file);
        EXPECT_EQ(contents ? stringFromData(*contents) : "<unreadable>", "second") << test.name;
        auto attributes = FileManager::attributesOfItem(file);
        ASSERT_TRUE(attributes) << test.name;
        EXPECT_EQ(attributes->posixPermissions, 0600u) << test.name;
    }
    // No temporary file is left beside them.
    auto names = FileManager::contentsOfDirectory(home());
    ASSERT_TRUE(names);
    for (const auto& name : *names)
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    EXPECT_FALSE(FileManager::writeAtomically(
        path("missing/file"), std::string_view("x"), 0644, FileManager::Sync::None))
        << "a write without syncs still fails where there is no folder";
}

TEST_F(FileManagerTest, AFailedWriteKeepsTheOldTarget)
{
    // The target is a folder with something in it, which a file cannot replace. The write must
    // fail and the folder must keep its contents.
    ASSERT_TRUE(FileManager::createDirectory(path("target/inside")));
    EXPECT_FALSE(FileManager::writeAtomically(path("target"), std::string_view("x")));
    EXPECT_TRUE(FileManager::isDirectory(path("target/inside")));
}

TEST_F(FileManagerTest, ReadsWholeFilesOfAnySize)
{
    // Large enough to need more than one read through a buffer of ordinary size. The pattern is
    // cut to a byte, so index 8 gives 255 and index 9 gives 286 - 256 = 30; neighbouring bytes
    // differ, and a lost or shifted byte shows.
    Data big(200'000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 31 + 7);
    ASSERT_TRUE(FileManager::writeAtomically(path("big.bin"), big));
    EXPECT_EQ(FileManager::contentsAtPath(path("big.bin")), big);

    writeFile("empty", "");
    auto empty = FileManager::contentsAtPath(path("empty"));
    // An empty file is a successful read of no bytes, unlike the missing file below, which gives
    // no data at all.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    std::string error;
    EXPECT_FALSE(FileManager::contentsAtPath(path("nothing"), &error));
    EXPECT_NE(error.find("nothing"), std::string::npos);
    EXPECT_FALSE(FileManager::contentsAtPath(home(), &error)) << "a folder is no file";
}

TEST_F(FileManagerTest, ListsAFolderSortedAndItsSubpaths)
{
    ASSERT_TRUE(FileManager::createDirectory(path("list/sub")));
    // "b.txt" is written before "a.txt", so the sorted result cannot simply be the order of
    // creation.
    writeFile("list/b.txt", "b");
    writeFile("list/a.txt", "a");
    writeFile("list/sub/c.txt", "c");

    EXPECT_EQ(FileManager::contentsOfDirectory(path("list")),
        (std::vector<std::string> { "a.txt", "b.txt", "sub" }));
    // Subpaths are relative to the listed folder, and the folder "sub" itself is listed ahead of
    // what it holds.
    EXPECT_EQ(FileManager::subpathsOfDirectory(path("list")),
        (std::vector<std::string> { "a.txt", "b.txt", "sub", "sub/c.txt" }));

    std::string error;
    EXPECT_FALSE(FileManager::contentsOfDirectory(path("list/a.txt"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FileManager::contentsOfDirectory(path("none")));
}

TEST_F(FileManagerTest, RemovesTreesAndReportsNothingToRemove)
{
    ASSERT_TRUE(FileManager::createDirectory(path("tree/deep/er")));
    writeFile("tree/deep/er/leaf", "x");
    EXPECT_TRUE(FileManager::removeItem(path("tree")));
    EXPECT_FALSE(FileManager::fileExists(path("tree")));
    // Removing a path that is already gone counts as a failure, so a caller that does not care has
    // to ignore the result.
    EXPECT_FALSE(FileManager::removeItem(path("tree")));
}

TEST_F(FileManagerTest, CopiesTreesButNeverOverAnExistingItem)
{
    ASSERT_TRUE(FileManager::createDirectory(path("src/inner")));
    writeFile("src/inner/f", "payload");
    // "dst" does not exist beforehand, so it becomes the copy itself: "src/inner/f" turns up as
    // "dst/inner/f", and the source stays.
    ASSERT_TRUE(FileManager::copyItem(path("src"), path("dst")));
    EXPECT_EQ(readText("dst/inner/f"), "payload");
    EXPECT_EQ(readText("src/inner/f"), "payload");

    writeFile("other", "keep me");
    EXPECT_FALSE(FileManager::copyItem(path("src/inner/f"), path("other")));
    EXPECT_EQ(readText("other"), "keep me");
    EXPECT_FALSE(FileManager::copyItem(path("absent"), path("new")));
}

TEST_F(FileManagerTest, MovesButNeverOverAnExistingItem)
{
    writeFile("from", "moving");
    ASSERT_TRUE(FileManager::moveItem(path("from"), path("to")));
    EXPECT_FALSE(FileManager::fileExists(path("from")));
    EXPECT_EQ(readText("to"), "moving");

    writeFile("from2", "second");
    // A plain POSIX rename would silently replace the target, so the refusal has to come from
    // moveItem. Both files must keep their text.
    auto result = FileManager::moveItem(path("from2"), path("to"));
    EXPECT_FALSE(result);
    EXPECT_EQ(readText("to"), "moving");
    EXPECT_EQ(readText("from2"), "second");
}

TEST_F(FileManagerTest, SizeAndModificationDateReadAndSet)
{
    writeFile("sized", "12345");
    EXPECT_EQ(FileManager::fileSize(path("sized")), 5u);
    // A missing file gives no size rather than 0, which would look like an empty file.
    EXPECT_FALSE(FileManager::fileSize(path("absent")));

    Date when = Date::fromTimeIntervalSince1970(1'500'000'000.25);
    ASSERT_TRUE(FileManager::setModificationDate(path("sized"), when));
    auto read = FileManager::modificationDate(path("sized"));
    ASSERT_TRUE(read);
    // The date is compared within a millisecond because it passes through the file system's time
    // stamp and back, and may be rounded on the way.
    EXPECT_NEAR(read->timeIntervalSince1970(), when.timeIntervalSince1970(), 1e-3);
    EXPECT_FALSE(FileManager::setModificationDate(path("absent"), when));
}

TEST_F(FileManagerTest, AttributesTellKindSizeModeAndDate)
{
    writeFile("plain", "abc");
    ASSERT_TRUE(FileManager::setPosixPermissions(path("plain"), 0640));
    ASSERT_TRUE(
        FileManager::setModificationDate(path("plain"), Date::fromTimeIntervalSince1970(1'000'000'000)));
    ASSERT_EQ(::symlink(path("plain").c_str(), path("link").c_str()), 0);

    auto plain = FileManager::attributesOfItem(path("plain"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->kind, FileManager::Attributes::Kind::Regular);
    EXPECT_EQ(plain->size, 3u);
    EXPECT_EQ(plain->posixPermissions, 0640u);
    EXPECT_DOUBLE_EQ(plain->modificationDate.timeIntervalSince1970(), 1'000'000'000.0);

    // The link points to a regular file but is reported as a link: attributes describe the item
    // itself and not its target.
    auto link = FileManager::attributesOfItem(path("link"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->kind, FileManager::Attributes::Kind::Symlink);
    auto folder = FileManager::attributesOfItem(home());
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->kind, FileManager::Attributes::Kind::Directory);

    // Starts as true so that the false expected for the link must have been written by the call;
    // the next check needs it turned back to true.
    bool isDirectory = true;
    EXPECT_TRUE(FileManager::fileExists(path("link"), isDirectory));
    EXPECT_FALSE(isDirectory);
    EXPECT_TRUE(FileManager::fileExists(home(), isDirectory));
    EXPECT_TRUE(isDirectory);
    EXPECT_FALSE(FileManager::fileExists(path("absent"), isDirectory));
    EXPECT_FALSE(FileManager::attributesOfItem(path("absent")));
}

TEST(FileManagerPathTest, SplitsPaths)
{
    struct Case {
        const char* path;
        const char* directory;
        const char* last;
    };
    // The edge cases are a file right below the root, whose folder is "/" and not empty, a bare
    // name, whose folder is ".", and a trailing slash, which is dropped before splitting.
    for (const Case& c : { Case { "a/b/c.txt", "a/b", "c.txt" }, Case { "/top", "/", "top" },
             Case { "name", ".", "name" }, Case { "/a/dir/", "/a", "dir" } }) {
        EXPECT_EQ(FileManager::directoryOf(c.path), c.directory) << c.path;
        EXPECT_EQ(FileManager::lastPathComponent(c.path), c.last) << c.path;
    }
}

} // namespace
} // namespace platform
