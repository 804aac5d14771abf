/*
 * Exercises UserDefaults, a key-value store backed by a property list file, by setting values,
 * calling synchronize and then reading the file through a second store or directly. Changes stay
 * in memory until synchronize or the end of the store's life, so many tests close a store in an
 * inner scope before they look at the disk. Further tests cover the process-wide standard store as
 * the home moves, failed and skipped writes, threads, and a process that exits without
 * destructors. The fixture resets the standard store around each test, because that store outlives
 * them.
 */
#include "Platform/Foundation/UserDefaults.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Testing/PlatformTest.h"

#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

class UserDefaultsTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        // The base class goes first, so the reset that follows works with the home the test will
        // use. TearDown mirrors this: the reset writes pending changes, so it comes before the
        // base class cleans up.
        PlatformTest::SetUp();
        UserDefaults::resetStandard();
    }
    void TearDown() override
    {
        UserDefaults::resetStandard();
        PlatformTest::TearDown();
    }
    std::string file() const { return home() + "/Library/Preferences/test.plist"; }
    // What is on disk, read without the store.
    Value onDisk() const
    {
        // A missing file and one that does not parse both come back as the null Value.
        auto bytes = FileManager::contentsAtPath(file());
        auto value = bytes ? PropertyList::read(*bytes) : std::nullopt;
        return value ? *value : Value();
    }
};

TEST_F(UserDefaultsTest, TypedValuesReadBackAsStored)
{
    UserDefaults defaults(file());
    Data bytes { 0, 1, 2 };
    // Half a second has an exact binary form, so the date can be compared for equality further
    // down without a tolerance.
    Date when = Date::fromTimeIntervalSince1970(1'600'000'000.5);
    defaults.setObject("王小明", "username");
    defaults.setInteger(42, "count");
    defaults.setDouble(2.5, "ratio");
    defaults.setBool(true, "isShowNewGuide");
    defaults.setObject(bytes, "blob");
    defaults.setObject(when, "when");
    defaults.setObject(Value::array({ "a", 1 }), "list");
    defaults.setObject(Value::dictionary({ { "k", "v" } }), "map");

    EXPECT_EQ(defaults.stringForKey("username"), "王小明");
    EXPECT_EQ(defaults.integerForKey("count"), 42);
    EXPECT_DOUBLE_EQ(defaults.doubleForKey("ratio"), 2.5);
    EXPECT_TRUE(defaults.boolForKey("isShowNewGuide"));
    EXPECT_EQ(defaults.dataForKey("blob"), bytes);
    EXPECT_EQ(defaults.objectForKey("when").date(), when);
    ASSERT_EQ(defaults.arrayForKey("list").size(), 2u);
    EXPECT_EQ(defaults.arrayForKey("list")[1].integerValue(), 1);
    EXPECT_EQ(defaults.dictionaryForKey("map").get("k").string(), "v");
}

TEST_F(UserDefaultsTest, ReadsOfMissingKeysOrOtherKindsGiveSafeDefaults)
{
    UserDefaults defaults(file());
    // Text converts by its leading digits: "12abc" reads as 12, while "hello" has none and reads
    // as 0.
    defaults.setObject("12abc", "numericText");
    defaults.setObject("hello", "text");
    defaults.setInteger(7, "number");
    defaults.setDouble(0.25, "fraction");
    defaults.setBool(true, "flag");

    EXPECT_TRUE(defaults.objectForKey("missing").isNull());
    EXPECT_EQ(defaults.stringForKey("missing"), "");
    EXPECT_EQ(defaults.integerForKey("missing"), 0);
    EXPECT_FALSE(defaults.boolForKey("missing"));
    // Numbers read as text the way the platform prints them; numeric text reads as a number.
    EXPECT_EQ(defaults.stringForKey("number"), "7");
    EXPECT_EQ(defaults.stringForKey("fraction"), "0.25");
    // A stored true reads as the text "1", not "true".
    EXPECT_EQ(defaults.stringForKey("flag"), "1");
    EXPECT_EQ(defaults.integerForKey("numericText"), 12);
    EXPECT_EQ(defaults.integerForKey("text"), 0);
    // Containers and data never come from other kinds.
    EXPECT_TRUE(defaults.dataForKey("text").empty());
    // The number 7 is not wrapped into a list of one element; a value of another kind gives an
    // empty container.
    EXPECT_TRUE(defaults.arrayForKey("number").empty());
    EXPECT_TRUE(defaults.dictionaryForKey("text").empty());
}

TEST_F(UserDefaultsTest, RegisteredDefaultsSitUnderStoredValuesAndAreNeverWritten)
{
    {
        UserDefaults defaults(file());
        defaults.registerDefaults({ { "UserAgent", "Wallet/1" }, { "isOpen5015fix", true } });
        EXPECT_EQ(defaults.stringForKey("UserAgent"), "Wallet/1");
        defaults.setObject("mine", "UserAgent");
        EXPECT_EQ(defaults.stringForKey("UserAgent"), "mine");
        // "UserAgent" is both registered and stored but counts once, so together with
        // "isOpen5015fix" there are two entries.
        EXPECT_EQ(defaults.dictionaryRepresentation().size(), 2u);
        // Removal takes away the stored "mine" only; the registered "Wallet/1" beneath it shows
        // again.
        defaults.removeObjectForKey("UserAgent");
        EXPECT_EQ(defaults.stringForKey("UserAgent"), "Wallet/1");
        // A stored value that must reach the file. Finding it there later proves that the file was
        // written, so the absence of the registered keys means they were left out.
        defaults.setObject("kept", "other");
        ASSERT_TRUE(defaults.synchronize());
    }
    Value disk = onDisk();
    EXPECT_EQ(disk["other"].string(), "kept");
    EXPECT_FALSE(disk.contains("UserAgent"));
    EXPECT_FALSE(disk.contains("isOpen5015fix"));

    // Registered defaults belong to the store object they were given to, so a new store over the
    // same file knows nothing of "UserAgent".
    UserDefaults next(file());
    EXPECT_TRUE(next.objectForKey("UserAgent").isNull());
    EXPECT_EQ(next.stringForKey("other"), "kept");
}

TEST_F(UserDefaultsTest, ASecondStartSeesWhatTheFirstStored)
{
    Value nested = Value::dictionary({ { "ids", Value::array({ 1, 2, 3 }) }, { "name", "x" } });
    {
        UserDefaults first(file());
        first.setObject("sys-head-url", "sysHeadId");
        first.setObject(nested, "queue");
        first.setObject(Data { 9, 8 }, "archived");
        ASSERT_TRUE(first.synchronize());
        EXPECT_TRUE(FileManager::fileExists(file()));
    }
    UserDefaults second(file());
    EXPECT_EQ(second.stringForKey("sysHeadId"), "sys-head-url");
    EXPECT_EQ(second.objectForKey("queue"), nested);
    EXPECT_EQ(second.dataForKey("archived"), (Data { 9, 8 }));
}

TEST_F(UserDefaultsTest, ADateKeepsItsFractionOfASecondOnDiskAndAnXMLFileStillReads)
{
    const Date when = Date::fromTimeIntervalSince1970(1'600'000'000.25);
    {
        UserDefaults first(file());
        first.setObject(when, "when");
        ASSERT_TRUE(first.synchronize());
    }
    // Doubles near 1.6 billion are about 2.4e-7 apart, so a tolerance of 1e-5 allows for rounding
    // but would still catch a lost quarter of a second.
    EXPECT_NEAR(
        UserDefaults(file()).objectForKey("when").date().timeIntervalSince1970(), 1'600'000'000.25, 1e-5);
    // A file an older build wrote as XML.
    ASSERT_TRUE(FileManager::writeAtomically(
        file(), PropertyList::write(Value::dictionary({ { "name", "x" } }), PropertyList::Format::XML)));
    UserDefaults older(file());
    EXPECT_EQ(older.stringForKey("name"), "x");
    // Changing one key writes the whole dictionary, so "name", which was loaded from the XML file,
    // must still be there afterwards.
    older.setInteger(1, "n");
    ASSERT_TRUE(older.synchronize());
    EXPECT_EQ(onDisk()["name"], Value("x"));
    EXPECT_EQ(onDisk()["n"].integerValue(), 1);
}

TEST_F(UserDefaultsTest, PendingChangesAreWrittenWhenTheStoreGoesAway)
{
    {
        UserDefaults defaults(file());
        defaults.setBool(true, "written-late");
        EXPECT_FALSE(FileManager::fileExists(file())) << "nothing is written before synchronize or the end";
    }
    // This store can see the value only if the destructor of the first one wrote it.
    EXPECT_TRUE(UserDefaults(file()).boolForKey("written-late"));
}

TEST_F(UserDefaultsTest, StoringTheNullObjectRemovesTheKey)
{
    UserDefaults defaults(file());
    defaults.setObject("x", "key");
    defaults.setObject(Value(), "key");
    EXPECT_TRUE(defaults.objectForKey("key").isNull());
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_FALSE(onDisk().contains("key"));
}

TEST_F(UserDefaultsTest, AnUnreadableFileGivesAnEmptyStoreThatCanBeWrittenAgain)
{
    ASSERT_TRUE(FileManager::writeAtomically(file(), std::string_view("this is no property list")));
    // Text that does not parse must not stop the store from opening: it starts empty, and the next
    // synchronize replaces the text with a proper list.
    UserDefaults defaults(file());
    EXPECT_TRUE(defaults.dictionaryRepresentation().empty());
    defaults.setInteger(5, "n");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(onDisk()["n"].integerValue(), 5);
}

TEST_F(UserDefaultsTest, AFailedWriteKeepsTheChangesPending)
{
    // A regular file stands where the path needs a folder, so the write below it has to fail.
    ASSERT_TRUE(FileManager::writeAtomically(home() + "/blocker", std::string_view("a file, not a folder")));
    std::string path = home() + "/blocker/prefs.plist";
    UserDefaults defaults(path);
    defaults.setInteger(1, "n");
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_EQ(defaults.integerForKey("n"), 1);
    // With the blocker gone the same store can write, and no value is set again: the change was
    // kept from the failed attempt. The write also creates the missing folder.
    ASSERT_TRUE(FileManager::removeItem(home() + "/blocker"));
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(path).integerForKey("n"), 1);
}

TEST_F(UserDefaultsTest, TheStandardStoreLivesInTheHomesPreferences)
{
    // The standard store is one object for the whole process. The reference taken here stays valid
    // through the resets below, which change what it holds and where it writes, not its address.
    UserDefaults& standard = UserDefaults::standard();
    EXPECT_EQ(&standard, &UserDefaults::standard());
    EXPECT_EQ(standard.path(), Home::preferences() + "/com.wallet.client.plist");
    standard.setObject("first home", "where");

    // Resetting writes what was pending and reads the store of the new home.
    std::string firstPath = standard.path();
    // "where" is still unsaved when the home changes. It must land in the file of the first home,
    // not in the new one, which is why firstPath was copied beforehand.
    Home::setRoot(home() + "/second");
    UserDefaults::resetStandard();
    EXPECT_TRUE(standard.objectForKey("where").isNull());
    EXPECT_EQ(standard.path(), home() + "/second/Library/Preferences/com.wallet.client.plist");
    EXPECT_EQ(UserDefaults(firstPath).stringForKey("where"), "first home");

    // Going back loads the first file again, so the value returns from disk.
    Home::setRoot(home());
    UserDefaults::resetStandard();
    EXPECT_EQ(standard.stringForKey("where"), "first home");
}

TEST_F(UserDefaultsTest, TheStandardStoreFollowsANewHomeWithoutAReset)
{
    UserDefaults& standard = UserDefaults::standard();
    standard.registerDefaults({ { "registered", "kept" } });
    standard.setObject("first home", "where");
    const std::string firstPath = standard.path();

    const std::string second = home() + "/second";
    Home::setRoot(second);
    // No reset was called: the first use after the move already answers for the new home.
    EXPECT_EQ(standard.path(), second + "/Library/Preferences/com.wallet.client.plist");
    EXPECT_TRUE(standard.objectForKey("where").isNull()) << "the new home's file holds nothing yet";
    EXPECT_EQ(standard.stringForKey("registered"), "kept") << "registered defaults belong to the process";
    // What was pending went to the home it was made in.
    EXPECT_EQ(UserDefaults(firstPath).stringForKey("where"), "first home");

    // The same key now has a value per home; writing the second must leave the first file as it
    // was.
    standard.setObject("second home", "where");
    ASSERT_TRUE(standard.synchronize());
    EXPECT_EQ(UserDefaults(standard.path()).stringForKey("where"), "second home");
    EXPECT_EQ(UserDefaults(firstPath).stringForKey("where"), "first home");
}

TEST_F(UserDefaultsTest, PendingChangesOfARemovedHomeDoNotBringItBack)
{
    const std::string gone = home() + "/gone";
    Home::setRoot(gone);
    UserDefaults& standard = UserDefaults::standard();
    standard.setObject("lost", "pending");
    // Makes sure the folder really existed, so that removing it next is a real loss and not a step
    // without effect.
    ASSERT_TRUE(FileManager::isDirectory(gone + "/Library/Preferences"));
    std::filesystem::remove_all(gone);

    // The sink collects messages from here to the end of the test. It must be empty after the
    // store leaves the removed home, and hold exactly one message after the failed synchronize.
    auto log = std::make_shared<Logger::MemorySink>();
    Logger::addSink(log);
    Home::setRoot(home());
    // This read makes the store follow the home back. The unsaved "lost" is dropped, since its
    // folder no longer exists.
    EXPECT_TRUE(standard.objectForKey("pending").isNull());
    EXPECT_FALSE(std::filesystem::exists(gone)) << "the removed home stays removed";
    EXPECT_TRUE(log->messages().empty()) << "leaving a removed home is no fault";

    // A removed home under a store that did not follow yet: synchronize fails instead of making it.
    Home::setRoot(gone);
    // Using the store here moves it to the home again before the folder is removed, so synchronize
    // meets a path that vanished beneath it.
    standard.setObject("again", "pending");
    std::filesystem::remove_all(gone);
    EXPECT_FALSE(standard.synchronize());
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(log->messages().size(), 1u) << "a failed synchronize says why";
    Logger::removeSink(log);
    // Puts the fixture's home back, so that the reset in TearDown does not work on the removed
    // one.
    Home::setRoot(home());
}

TEST_F(UserDefaultsTest, ConcurrentWritersAndReadersLoseNothing)
{
    UserDefaults defaults(file());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&defaults, t] {
            for (int i = 0; i < 200; ++i) {
                // The thread number is part of the key, so no thread overwrites another's value: 4
                // threads with 200 keys each give 800 entries, the last being "t3-199". A lost
                // write would show as a smaller count.
                defaults.setInteger(i, "t" + std::to_string(t) + "-" + std::to_string(i));
                (void)defaults.integerForKey("t0-0");
                // Each thread synchronizes at 0, 50, 100 and 150, so files are written while other
                // threads are still setting values.
                if (i % 50 == 0)
                    (void)defaults.synchronize();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Covers the values set after the last synchronize inside the threads.
    ASSERT_TRUE(defaults.synchronize());
    UserDefaults reread(file());
    EXPECT_EQ(reread.dictionaryRepresentation().size(), 800u);
    EXPECT_EQ(reread.integerForKey("t3-199"), 199);
}

// A write that would put the same bytes into the same file is left out; every other one is made, so
// after synchronize answers true a new store over the file reads exactly what was set.
TEST_F(UserDefaultsTest, AWriteOfTheBytesOnDiskIsLeftOutAndNoOtherIs)
{
    // What happens to the file between the store's first synchronize and its second, when it sets
    // `again` once more: whether the second writes, and what a new store reads then.
    struct Case {
        const char* name;
        // Runs after the first synchronize, while the store under test is still alive and
        // remembers what it wrote.
        std::function<void(const std::string& path)> between;
        Value again;
        bool writes;
        Value readBack;
    };
    // The store has written n = 1 before each case. Setting 1 again may be skipped only while the
    // file still holds those bytes: once another store has put 7 there, the same 1 must be
    // written. Comparing with the store's own memory alone would miss that.
    const Case cases[] = {
        { "the same value again", [](const std::string&) {}, Value(1), false, Value(1) },
        { "another value", [](const std::string&) {}, Value(2), true, Value(2) },
        { "another store wrote the file",
            [](const std::string& path) {
                UserDefaults other(path);
                other.setInteger(7, "n");
                ASSERT_TRUE(other.synchronize());
            },
            Value(1), true, Value(1) },
        { "the file was removed", [](const std::string& path) { ASSERT_TRUE(FileManager::removeItem(path)); },
            Value(1), true, Value(1) },
        { "the file was rewritten in place",
            [](const std::string& path) {
                ASSERT_TRUE(FileManager::writeAtomically(path + ".new", std::string_view("short")));
                // Copying over the existing file changes its content but keeps its identity,
                // unlike an atomic write, which puts a new file under the name. A check of the
                // file's identity alone would not notice this change.
                std::filesystem::copy_file(
                    path + ".new", path, std::filesystem::copy_options::overwrite_existing);
                std::filesystem::remove(path + ".new");
            },
            Value(1), true, Value(1) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts without a file, so nothing from the case before can be loaded.
        std::filesystem::remove(file());
        UserDefaults defaults(file());
        defaults.setInteger(1, "n");
        defaults.setObject("kept", "other");
        ASSERT_TRUE(defaults.synchronize());
        c.between(file());
        // A second name for the file as it is now: a write makes a new file, so the names part.
        const std::string witness = file() + ".witness";
        std::filesystem::remove(witness);
        const bool present = FileManager::fileExists(file());
        if (present)
            std::filesystem::create_hard_link(file(), witness);
        defaults.setObject(c.again, "n");
        EXPECT_TRUE(defaults.synchronize());
        // Both names lead to one file until a write replaces the first; then the witness alone
        // keeps the old file. With no file present there was nothing to link, and the case counts
        // as rewritten.
        const bool rewritten = !present || !std::filesystem::equivalent(file(), witness);
        EXPECT_EQ(rewritten, c.writes);
        UserDefaults reread(file());
        EXPECT_EQ(reread.objectForKey("n"), c.readBack);
        EXPECT_EQ(reread.stringForKey("other"), "kept");
        std::filesystem::remove(witness);
    }
}

// A write syncs the file's bytes before they take its name, and leaves the folder unsynced; what
// synchronize wrote is in the file for the next reader even when the process dies at once after it.
TEST_F(UserDefaultsTest, AWriteSyncsItsBytesOnceAndSurvivesTheProcessDyingRightAfter)
{
    struct Case {
        const char* name;
        std::function<void(UserDefaults&)> change;
        // How many file syncs the synchronize after the change must make; 0 means the write was
        // left out.
        std::uint64_t syncs;
    };
    // The order matters, because the cases run on one store and build on each other: n becomes 1,
    // then 2, then is removed. Removing it first would change nothing and give 0 instead of 1.
    const Case cases[] = {
        { "a first value", [](UserDefaults& d) { d.setInteger(1, "n"); }, 1 },
        { "another value", [](UserDefaults& d) { d.setInteger(2, "n"); }, 1 },
        { "a removed key", [](UserDefaults& d) { d.removeObjectForKey("n"); }, 1 },
        { "nothing changed", [](UserDefaults&) {}, 0 },
        { "the value the file holds", [](UserDefaults& d) { d.setObject("kept", "other"); }, 0 },
    };
    {
        UserDefaults defaults(file());
        defaults.setObject("kept", "other");
        ASSERT_TRUE(defaults.synchronize());
        for (const auto& c : cases) {
            c.change(defaults);
            // The counter keeps running across writes, so the difference around one synchronize is
            // compared, not its value.
            const std::uint64_t before = FileManager::syncsMade();
            EXPECT_TRUE(defaults.synchronize()) << c.name;
            EXPECT_EQ(FileManager::syncsMade() - before, c.syncs) << c.name;
        }
    }

    // The earlier store is closed by now, so the child does not inherit one with its own state and
    // opens the file afresh.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Loads what the parent wrote, which is why "other" must survive the child's write.
        UserDefaults defaults(file());
        defaults.setObject("after the crash", "left");
        // Dies with its store alive: nothing but synchronize itself put the value in the file.
        ::_exit(defaults.synchronize() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    UserDefaults reread(file());
    EXPECT_EQ(reread.stringForKey("left"), "after the crash");
    EXPECT_EQ(reread.stringForKey("other"), "kept");
}

TEST_F(UserDefaultsTest, AValueSetAndSetBackBeforeSynchronizeLeavesTheFileAsItWas)
{
    UserDefaults defaults(file());
    defaults.setInteger(1, "n");
    ASSERT_TRUE(defaults.synchronize());
    const std::string witness = file() + ".witness";
    std::filesystem::create_hard_link(file(), witness);
    // What counts is the content at synchronize, not the number of changes: n goes from 1 to 2, is
    // removed and comes back as 1, which gives the bytes already on disk.
    defaults.setInteger(2, "n");
    defaults.removeObjectForKey("n");
    defaults.setInteger(1, "n");
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_TRUE(std::filesystem::equivalent(file(), witness)) << "the same bytes are not written again";
    // A change after the skipped write is still written.
    defaults.setInteger(3, "n");
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_FALSE(std::filesystem::equivalent(file(), witness));
    EXPECT_EQ(UserDefaults(file()).integerForKey("n"), 3);
}

TEST_F(UserDefaultsTest, AFailedWriteAfterAWrittenOneStillReportsFalse)
{
    // The store's file is a folder's name once the first write is done: the same bytes cannot be
    // taken as written, the next write fails and says so.
    std::string path = home() + "/prefs/p.plist";
    {
        UserDefaults defaults(path);
        defaults.setInteger(1, "n");
        ASSERT_TRUE(defaults.synchronize());
        ASSERT_TRUE(FileManager::removeItem(home() + "/prefs"));
        ASSERT_TRUE(
            FileManager::writeAtomically(home() + "/prefs", std::string_view("a file, not a folder")));
        // Sets the value that was written last. Had the store trusted its memory, it would skip
        // the write and answer true, although its file is gone.
        defaults.setInteger(1, "n");
        EXPECT_FALSE(defaults.synchronize());
        ASSERT_TRUE(FileManager::removeItem(home() + "/prefs"));
        // Nothing is set in between, so this success shows that the failed change was still
        // pending.
        EXPECT_TRUE(defaults.synchronize());
    }
    EXPECT_EQ(UserDefaults(path).integerForKey("n"), 1);
}

TEST_F(UserDefaultsTest, AHostilePreferencesFileCountsAsAbsent)
{
    // A 53-byte binary list whose only key is UTF-16 "a" followed by NUL: the library asserts on it.
    const Data hostile { 'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xD1, 1, 2, 0x62, 0, 'a', 0, 0, 0x51, 'x', 8,
        11, 16, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        18 };
    ASSERT_EQ(hostile.size(), 53u);
    std::filesystem::create_directories(home() + "/Library/Preferences");
    ASSERT_TRUE(FileManager::writeAtomically(file(), hostile).ok);

    auto log = std::make_shared<Logger::MemorySink>();
    // Added before the store is made, so that a message logged while the file is loaded is caught.
    Logger::addSink(log);
    {
        UserDefaults defaults(file());
        EXPECT_TRUE(defaults.objectForKey("a").isNull());
        defaults.setObject("fresh", "after");
        EXPECT_TRUE(defaults.synchronize());
    }
    Logger::removeSink(log);
    // The refusal is logged once, even though the store is then read, changed and synchronized.
    ASSERT_EQ(log->messages().size(), 1u);
    EXPECT_NE(log->lines()[0].find("NUL"), std::string::npos) << log->lines()[0];
    EXPECT_EQ(onDisk()["after"], Value("fresh")) << "the next write replaces the refused file";
}

} // namespace
} // namespace platform
