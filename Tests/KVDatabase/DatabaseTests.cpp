/*
 * Runs the database layer against a real SQLite file. DatabaseManager is the single shared
 * manager; it hands out a queue, and the queue runs each unit of work on its own worker thread.
 * Data-access objects ask for that queue at each use, which is how a closed database gets
 * reopened. Every test starts without a manager and counts log lines to see how often the database
 * was opened or closed. Releasing the manager stands for ending the app, and the next request for
 * launching it again.
 */
#include "KVCommonLibs/KVShared/Database/DAO.h"
#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Testing/PlatformTest.h"
#include "PlumoraCommonLibs/Database/PlumoraDAO.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

using platform::FileManager;
using platform::Value;

// These texts are compared with whole log messages, so a reworded log line in the manager has to
// be changed here too.
constexpr const char* kOpenedLine = "Open Database OK!";
constexpr const char* kClosedLine = "关闭数据库成功。";
// Logged when a close is requested while the database is not open.
constexpr const char* kNotOpenedLine = "数据库已打开，或打开失败。请求关闭数据库失败。";

// A data-access class as the features write them: statements bound to "?" in one unit of work.
class PhoneNumberTestDAO : public DAO {
public:
    // Two results matter here: inDatabase tells whether the unit ran, executeUpdate whether the
    // statement worked. The second is carried out through the captured flag, which stays false if
    // the unit does not run.
    bool store(const std::string& number, const std::string& attribution)
    {
        bool stored = false;
        auto queue = databaseQueue();
        // The queue is null while the database cannot be opened.
        if (!queue)
            return false;
        (void)queue->inDatabase([&](KVDatabase& database) {
            // The values are bound and not joined into the SQL, so quotes and semicolons in them
            // remain plain text.
            stored = database.executeUpdate(
                "INSERT OR REPLACE INTO info_phonenum(phonenum,attribution,storage_time) VALUES(?,?,?)",
                { number, attribution, "2016-05-04 09:05:03" });
        });
        return stored;
    }
    // Sorting by number gives callers a fixed order to compare with. A failed query and an empty
    // table both yield an empty list.
    std::vector<std::string> attributions()
    {
        std::vector<std::string> found;
        auto queue = databaseQueue();
        if (!queue)
            return found;
        (void)queue->inDatabase([&](KVDatabase& database) {
            auto rows = database.executeQuery("SELECT attribution FROM info_phonenum ORDER BY phonenum");
            // The rows are read inside the unit of work, because they depend on the connection
            // that the queue guards.
            while (rows && rows->next())
                found.push_back(rows->stringForColumn("attribution"));
        });
        return found;
    }
};

// Keeps just the owner, group and other permission bits. A missing item gives 0, which fails a
// comparison with 0700 or 0600 instead of stopping the test.
unsigned databaseTestMode(const std::string& path)
{
    auto attributes = FileManager::attributesOfItem(path);
    return attributes ? (attributes->posixPermissions & 0777) : 0;
}

// Gives each test a fresh manager and a log sink. The manager is shared by the whole process, so
// without the releases one test's connection would carry over into the next.
class DatabaseTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Comes before the sink is added, so that the closing of a manager left from earlier is
        // not counted in this test.
        DatabaseManager::releaseManager();
        sink_ = std::make_shared<platform::Logger::MemorySink>();
        platform::Logger::addSink(sink_);
    }
    void TearDown() override
    {
        // The database is let go while the base fixture's environment still stands; the base class
        // is torn down last.
        DatabaseManager::releaseManager();
        platform::Logger::removeSink(sink_);
        PlatformTest::TearDown();
    }
    // Counts messages with exactly this text that were logged at the verbose level. The same text
    // at another level does not count.
    int lines(const std::string& text) const
    {
        int count = 0;
        for (const auto& message : sink_->messages())
            count += message.message == text
                && message.flag == static_cast<unsigned>(platform::LogFlag::Verbose);
        return count;
    }
    // Reads the creation text that SQLite keeps for each table, in the order in which the tables
    // were made. It needs a database that can be opened, since the queue is used without a null
    // check.
    static std::vector<std::string> tableStatements()
    {
        std::vector<std::string> statements;
        auto queue = DatabaseManager::currentManager()->databaseQueue();
        (void)queue->inDatabase([&](KVDatabase& database) {
            auto rows = database.executeQuery(
                "SELECT sql FROM sqlite_master WHERE type = ? ORDER BY rowid", { "table" });
            while (rows && rows->next())
                statements.push_back(rows->stringForColumn("sql"));
        });
        return statements;
    }
    // Answers whether the statement itself worked. Like tableStatements, it needs a database that
    // can be opened.
    static bool update(const std::string& sql, const std::vector<Value>& arguments)
    {
        bool ok = false;
        (void)DatabaseManager::currentManager()->databaseQueue()->inDatabase(
            [&](KVDatabase& database) { ok = database.executeUpdate(sql, arguments); });
        return ok;
    }
    std::shared_ptr<platform::Logger::MemorySink> sink_;
};

TEST_F(DatabaseTest, FirstManagerMakesTheOwnerOnlyFolderAndFile)
{
    const std::string folder = platform::Home::library() + "/Caches/__KV_Storage__";
    // Shows that the folder found below was made by the manager and was not there before.
    ASSERT_FALSE(FileManager::fileExists(folder));
    auto manager = DatabaseManager::currentManager();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->isDatabaseOpened());
    EXPECT_EQ(manager->writablePath(), folder + "/vez_tessaro_Wallet.sqlite");
    EXPECT_TRUE(FileManager::isDirectory(folder));
    EXPECT_EQ(databaseTestMode(folder), 0700u);
    EXPECT_TRUE(FileManager::fileExists(manager->writablePath()));
    EXPECT_EQ(databaseTestMode(manager->writablePath()), 0600u);
    EXPECT_EQ(lines(kOpenedLine), 1);
    // Prepared statements are cached from the start.
    bool caching = false;
    ASSERT_TRUE(manager->databaseQueue()->inDatabase([&](KVDatabase& database) {
        // Caching is already on although the test did not ask for it, and a single query is enough
        // to put a statement into the cache.
        caching = database.shouldCacheStatements();
        (void)database.executeQuery("SELECT 1 AS one");
        EXPECT_GT(database.cachedStatementCount(), 0u);
    }));
    EXPECT_TRUE(caching);
    // A second request returns the same manager and does not open anything again.
    EXPECT_EQ(DatabaseManager::currentManager(), manager);
}

TEST_F(DatabaseTest, CommonTablesHoldTheirStatementsVerbatim)
{
    ASSERT_TRUE(PlumoraDAO::createTablesNeeded());
    const std::vector<std::string> expected(
        PlumoraDAO::kCreateStatements.begin(), PlumoraDAO::kCreateStatements.end());
    // SQLite keeps the text after "CREATE TABLE", without "IF NOT EXISTS".
    std::vector<std::string> stored;
    for (const auto& statement : expected) {
        std::string kept = statement;
        // "IF NOT EXISTS " has 14 characters with its closing blank. Every statement must contain
        // it: find would otherwise return npos, and erase throws for a position past the end.
        kept.erase(kept.find("IF NOT EXISTS "), 14);
        stored.push_back(kept);
    }
    // The whole lists are compared, so an additional table or another order of creation fails as
    // well.
    EXPECT_EQ(tableStatements(), stored);
    // The comparison above takes its expectation from the same constants. Spelling one statement
    // out here catches a change to the constant itself.
    EXPECT_EQ(std::string(PlumoraDAO::kCreateStatements[3]),
        "CREATE TABLE IF NOT EXISTS message_records(messageID INTEGER NOT NULL,accountNO TEXT NOT "
        "NULL,messageInfo TEXT "
        "NOT NULL,timestamp Double,PRIMARY KEY(messageID,accountNO))");
    for (const char* table :
        { "info_phonenum", "info_change_username", "transfer_history_record", "message_records" })
        EXPECT_TRUE(DAO::isExistDB(table)) << table;
    // isExistDB answers for a table name. A name with quotes in it is looked up as a name like any
    // other and matches nothing.
    EXPECT_FALSE(DAO::isExistDB("info_gesture"));
    EXPECT_FALSE(DAO::isExistDB("x' OR '1'='1"));
    EXPECT_FALSE(DAO::isExistDB(""));
}

// The four statements commit together, but one that fails is undone alone: the others are made and
// kept on disk.
TEST_F(DatabaseTest, ACommonTableThatCannotBeMadeLeavesTheOthersMade)
{
    // An index of the third table's name: its CREATE fails, IF NOT EXISTS or not.
    ASSERT_TRUE(update("CREATE TABLE other(x)", {}));
    // SQLite does not allow a table and an index to share a name, and IF NOT EXISTS skips the
    // creation only for an existing table or view.
    ASSERT_TRUE(update("CREATE INDEX transfer_history_record ON other(x)", {}));
    EXPECT_FALSE(PlumoraDAO::createTablesNeeded());
    // Read again through a new connection: what was committed.
    DatabaseManager::releaseManager();
    for (const char* table : { "info_phonenum", "info_change_username", "message_records" })
        EXPECT_TRUE(DAO::isExistDB(table)) << table;
    // The index of that name exists, but isExistDB counts tables alone.
    EXPECT_FALSE(DAO::isExistDB("transfer_history_record"));
    // The index is still in the way, so a repeated call fails again, while the tables already made
    // are kept.
    EXPECT_FALSE(PlumoraDAO::createTablesNeeded()) << "the same again";
    EXPECT_TRUE(DAO::isExistDB("message_records"));
}

TEST_F(DatabaseTest, ASecondLaunchKeepsRowsAndForeignLayouts)
{
    // A table of another layout made before the first launch is left as it is.
    auto manager = DatabaseManager::currentManager();
    // CREATE TABLE IF NOT EXISTS goes by the name alone. It succeeds without comparing columns, so
    // the two columns made here survive.
    ASSERT_TRUE(update("CREATE TABLE info_change_username(user_id TEXT, extra INTEGER)", {}));
    EXPECT_TRUE(PlumoraDAO::createTablesNeeded());
    PhoneNumberTestDAO dao;
    ASSERT_TRUE(dao.store("13800000000", "移动 北京"));
    // A text that would end the statement if it were pasted into the SQL. It has to come back
    // unchanged after the relaunch.
    ASSERT_TRUE(dao.store("13900000000", "it's \"quoted\"; DROP TABLE info_phonenum;--"));
    // Gives up the test's own reference, so that this variable does not keep the old manager alive
    // across the release.
    manager.reset();

    DatabaseManager::releaseManager();
    EXPECT_EQ(lines(kClosedLine), 1);
    EXPECT_TRUE(PlumoraDAO::createTablesNeeded());
    // The first opening and the one caused by createTablesNeeded after the release.
    EXPECT_EQ(lines(kOpenedLine), 2);
    PhoneNumberTestDAO later;
    EXPECT_EQ(later.attributions(),
        (std::vector<std::string> { "移动 北京", "it's \"quoted\"; DROP TABLE info_phonenum;--" }));
    // The foreign table was made first, so it comes first in creation order.
    EXPECT_EQ(tableStatements()[0], "CREATE TABLE info_change_username(user_id TEXT, extra INTEGER)");
}

// A cached statement holds its bound values and its position in the rows. If the inner query took
// the outer one's statement, binding it anew would lose the outer loop's place.
TEST_F(DatabaseTest, StatementsAreCachedAndANestedQueryOfTheSameTextHasItsOwn)
{
    ASSERT_TRUE(PlumoraDAO::createTablesNeeded());
    PhoneNumberTestDAO dao;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(dao.store(std::to_string(i), "a" + std::to_string(i)));
    std::vector<std::string> pairs;
    std::size_t cachedBefore = 0;
    std::size_t cachedAfter = 0;
    ASSERT_TRUE(DatabaseManager::currentManager()->databaseQueue()->inDatabase([&](KVDatabase& database) {
        const char* select
            = "SELECT phonenum, attribution FROM info_phonenum WHERE phonenum >= ? ORDER BY phonenum";
        auto outer = database.executeQuery(select, { "0" });
        // Taken once the outer statement exists, so that any further cache entry must come from
        // the nested queries.
        cachedBefore = database.cachedStatementCount();
        while (outer && outer->next()) {
            // The same text while the outer rows are still being read.
            auto inner = database.executeQuery(select, { outer->stringForColumn("phonenum") });
            // With the rows "0", "1" and "2", the inner query finds those from the current number
            // on: 3, then 2, then 1.
            int rows = 0;
            while (inner && inner->next())
                ++rows;
            pairs.push_back(outer->stringForColumn("attribution") + ":" + std::to_string(rows));
        }
        // Three nested runs have added nothing to the cache.
        cachedAfter = database.cachedStatementCount();
        // Values that are neither text, number nor data are refused, not pasted as text.
        EXPECT_FALSE(database.executeUpdate(
            "UPDATE info_phonenum SET attribution = ? WHERE phonenum = ?", { Value::array({ "x" }), "0" }));
    }));
    EXPECT_EQ(pairs, (std::vector<std::string> { "a0:3", "a1:2", "a2:1" }));
    EXPECT_EQ(cachedAfter, cachedBefore);
    // "a0" is still there, so the refused update changed nothing.
    EXPECT_EQ(dao.attributions(), (std::vector<std::string> { "a0", "a1", "a2" }));
}

TEST_F(DatabaseTest, CompositeKeysTakeARowOncePerAccount)
{
    ASSERT_TRUE(PlumoraDAO::createTablesNeeded());
    const std::string message
        = "INSERT INTO message_records(messageID,accountNO,messageInfo,timestamp) VALUES(?,?,?,?)";
    // The key is messageID together with accountNO: 7 is taken once for A001 and once for A002,
    // and the second 7 for A001 is refused even though its other values are new.
    EXPECT_TRUE(update(message, { 7, "A001", "{\"title\":\"one\"}", 1462352703.5 }));
    EXPECT_TRUE(update(message, { 7, "A002", "{\"title\":\"one\"}", 1462352703.5 }));
    EXPECT_FALSE(update(message, { 7, "A001", "{\"title\":\"again\"}", 1462352704.0 }));
    // An explicit empty Value is accepted for the timestamp, which may be NULL. That differs from
    // leaving an argument out, which is refused below.
    EXPECT_TRUE(update(message, { 8, "A001", "{}", Value() }));
    const std::string transfer
        = "INSERT INTO transfer_history_record(accountNO,cardNO,finishTime) VALUES(?,?,?)";
    // Here the key is the account with the card. finishTime is not part of it, so a new time does
    // not make "A001", "6222" a new row.
    EXPECT_TRUE(update(transfer, { "A001", "6222", "t1" }));
    EXPECT_TRUE(update(transfer, { "A001", "6223", "t1" }));
    EXPECT_FALSE(update(transfer, { "A001", "6222", "t2" }));
    // A missing value is refused rather than bound as NULL.
    EXPECT_FALSE(update(transfer, { "A009", "6222" }));

    // A count of -1 cannot come from the query, so it would show that the unit did not run.
    long long count = -1;
    double timestamp = 0;
    (void)DatabaseManager::currentManager()->databaseQueue()->inDatabase([&](KVDatabase& database) {
        auto rows = database.executeQuery(
            "SELECT count(*) AS n, max(timestamp) AS t FROM message_records WHERE messageID = ?", { 7 });
        // A failed ASSERT returns from the lambda and not from the test; the checks after the unit
        // still run and then fail on the starting values.
        ASSERT_TRUE(rows && rows->next());
        count = rows->longLongIntForColumn("n");
        timestamp = rows->doubleForColumn("t");
        // Without GROUP BY an aggregate query gives exactly one row.
        EXPECT_FALSE(rows->next());
    });
    EXPECT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(timestamp, 1462352703.5);
}

TEST_F(DatabaseTest, OneManagerWhateverTheThread)
{
    // Every thread writes to its own element and the vector is not resized meanwhile, so no lock
    // is needed. The joins make the writes visible before they are compared.
    std::vector<std::shared_ptr<DatabaseManager>> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = DatabaseManager::currentManager(); });
    for (auto& thread : threads)
        thread.join();
    for (const auto& manager : seen)
        EXPECT_EQ(manager, seen.front());
    // Eight threads asked at the same time, yet the database was opened once.
    EXPECT_EQ(lines(kOpenedLine), 1);
    // While a manager exists, allocate answers null instead of a second one, and copy answers the
    // same object.
    EXPECT_FALSE(DatabaseManager::allocate());
    EXPECT_EQ(seen.front()->copy(), seen.front());

    // With no manager, allocating makes the one manager.
    seen.clear();
    // The eight references in the vector were dropped just before, so none of them holds on to the
    // old manager.
    DatabaseManager::releaseManager();
    auto allocated = DatabaseManager::allocate();
    ASSERT_TRUE(allocated);
    EXPECT_EQ(DatabaseManager::currentManager(), allocated);
}

// Four threads send 25 units each. The units must not overlap, must all run on one worker thread,
// and must be finished when the call returns.
TEST_F(DatabaseTest, UnitsOfWorkRunOneAtATimeOnOneThread)
{
    ASSERT_TRUE(PlumoraDAO::createTablesNeeded());
    auto queue = DatabaseManager::currentManager()->databaseQueue();
    std::mutex mutex;
    std::set<std::thread::id> workers;
    std::atomic<int> inside { 0 };
    std::atomic<int> mostInside { 0 };
    std::vector<std::thread> callers;
    std::atomic<int> done { 0 };
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it; the rest is shared by reference,
        // which holds because the threads are joined before those variables go out of scope.
        callers.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                bool finished = false;
                EXPECT_TRUE(queue->inDatabase([&](KVDatabase& database) {
                    // If two units overlapped, the later one would see 2 here and mostInside would
                    // keep it.
                    const int now = ++inside;
                    mostInside = std::max(mostInside.load(), now);
                    {
                        std::lock_guard lock(mutex);
                        workers.insert(std::this_thread::get_id());
                    }
                    // The keys are 0 to 24, 100 to 124, 200 to 224 and 300 to 324, so no insert
                    // can fail because of a duplicate.
                    EXPECT_TRUE(database.executeUpdate(
                        "INSERT INTO info_phonenum(phonenum,attribution,storage_time) VALUES(?,?,?)",
                        { std::to_string(t * 100 + i), "x", "t" }));
                    --inside;
                    finished = true;
                }));
                // The call returns only once its work is done.
                EXPECT_TRUE(finished);
                ++done;
            }
        });
    }
    for (auto& caller : callers)
        caller.join();
    EXPECT_EQ(done.load(), 100);
    EXPECT_EQ(mostInside.load(), 1);
    // Four threads called but one thread did the work, so units do not run on their callers'
    // threads. It is not the test's own thread either.
    EXPECT_EQ(workers.size(), 1u);
    EXPECT_EQ(workers.count(std::this_thread::get_id()), 0u);
    long long rows = 0;
    (void)queue->inDatabase([&](KVDatabase& database) {
        auto result = database.executeQuery("SELECT count(*) AS n FROM info_phonenum");
        if (result && result->next())
            rows = result->longLongIntForColumn("n");
    });
    EXPECT_EQ(rows, 100);
}

TEST_F(DatabaseTest, ANestedUnitOfWorkIsRefusedNotAwaited)
{
    auto queue = DatabaseManager::currentManager()->databaseQueue();
    bool outerRan = false;
    bool innerRan = false;
    bool nestedAccepted = true;
    EXPECT_TRUE(queue->inDatabase([&](KVDatabase&) {
        // This runs on the worker itself. Waiting for the inner unit would block for good, as the
        // worker could not start it before finishing the outer one, so the queue has to refuse at
        // once.
        nestedAccepted = queue->inDatabase([&](KVDatabase&) { innerRan = true; });
        outerRan = true;
    }));
    EXPECT_TRUE(outerRan);
    EXPECT_FALSE(nestedAccepted);
    EXPECT_FALSE(innerRan);
    // The queue still serves the next unit.
    EXPECT_TRUE(queue->inDatabase([](KVDatabase&) {}));
    // A transaction rolled back leaves nothing behind.
    ASSERT_TRUE(PlumoraDAO::createTablesNeeded());
    // The insert succeeds inside the transaction, but setting the flag undoes it, and
    // inTransaction then answers false.
    EXPECT_FALSE(queue->inTransaction([](KVDatabase& database, bool& rollback) {
        EXPECT_TRUE(database.executeUpdate(
            "INSERT INTO info_phonenum(phonenum,attribution,storage_time) VALUES(?,?,?)", { "1", "a", "t" }));
        rollback = true;
    }));
    EXPECT_TRUE(PhoneNumberTestDAO().attributions().empty());
}

TEST_F(DatabaseTest, AfterClosingTheNextQueueRequestReopens)
{
    ASSERT_TRUE(PlumoraDAO::createTablesNeeded());
    PhoneNumberTestDAO first;
    PhoneNumberTestDAO second;
    ASSERT_TRUE(first.store("1", "before"));
    auto manager = DatabaseManager::currentManager();
    // Kept on purpose: while this reference lives, a new queue cannot get the same address, so the
    // comparison of the two pointers below is meaningful.
    auto closedQueue = manager->databaseQueue();
    manager->closeDataBase();
    EXPECT_EQ(lines(kClosedLine), 1);
    EXPECT_FALSE(manager->isDatabaseOpened());
    // A queue that was closed stays closed. Code that keeps one has to ask for a new queue.
    EXPECT_FALSE(closedQueue->inDatabase([](KVDatabase&) {}));
    // Closing twice does no harm: the second request logs that nothing was open and adds no second
    // closing line.
    manager->closeDataBase();
    EXPECT_EQ(lines(kNotOpenedLine), 1);
    EXPECT_EQ(lines(kClosedLine), 1);

    // Asking a data-access object for its queue reopens the database through the same manager; no
    // release is needed.
    auto reopened = first.databaseQueue();
    ASSERT_TRUE(reopened);
    EXPECT_NE(reopened, closedQueue);
    EXPECT_TRUE(manager->isDatabaseOpened());
    EXPECT_EQ(lines(kOpenedLine), 2);
    // Every data-access object then shares the one new queue.
    EXPECT_EQ(second.databaseQueue(), reopened);
    EXPECT_TRUE(second.store("2", "after"));
    // The first object sees the row written before the close as well as the one the second object
    // wrote after it.
    EXPECT_EQ(first.attributions(), (std::vector<std::string> { "before", "after" }));
}

TEST_F(DatabaseTest, AFileThatCannotOpenIsRepairedLazily)
{
    const std::string folder = DatabaseManager::storageFolderPath();
    // A directory at the path of the database file makes opening fail, since SQLite cannot open a
    // directory as a database.
    ASSERT_TRUE(FileManager::createDirectory(folder + "/" + DatabaseManager::databaseFileName()));
    auto manager = DatabaseManager::currentManager();
    // The manager itself is still created; only its database is not open. Users of the queue then
    // get false or null instead of a crash.
    EXPECT_FALSE(manager->isDatabaseOpened());
    EXPECT_FALSE(manager->databaseQueue());
    EXPECT_EQ(lines(kOpenedLine), 0);
    PhoneNumberTestDAO dao;
    EXPECT_FALSE(dao.store("1", "x"));
    EXPECT_FALSE(DAO::isExistDB("info_phonenum"));
    EXPECT_FALSE(PlumoraDAO::createTablesNeeded());

    // With the obstacle gone, the next request for the queue tries again, and the manager and
    // data-access object from before work without being recreated.
    ASSERT_TRUE(FileManager::removeItem(folder + "/" + DatabaseManager::databaseFileName()));
    ASSERT_TRUE(PlumoraDAO::createTablesNeeded());
    EXPECT_TRUE(dao.store("1", "x"));
    EXPECT_TRUE(manager->isDatabaseOpened());
    // The failed attempts logged no opening line, so only the successful one counts.
    EXPECT_EQ(lines(kOpenedLine), 1);
}

} // namespace
