/*
 * Exercises the SQL store by itself, then the static resource role that serves packages out of a
 * running server's store. The store tests define the same accounts table under a name, write
 * through execute or a transaction callback, and read back with query or queryRow to see what was
 * really kept. The callback's return value decides between commit and rollback, and much of the
 * checking turns on that. The last test writes a package straight into the store and calls the
 * reply functions directly, so stored state can be compared with the answers built from it.
 */
#include "Sandbox/Backend/Static/StaticResourceRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include "Platform/Foundation/Value.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using platform::Value;
using sandbox::SandboxStore;

// The default on balance_fen lets a test insert a name alone and still read a balance of 0. SQLite
// fills id by itself because it is an INTEGER PRIMARY KEY.
constexpr const char* kStoreTestTables
    = "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, name TEXT, "
      "balance_fen INTEGER NOT NULL DEFAULT 0, photo BLOB);";

TEST(SandboxStoreTest, RolesDefineTablesOnceAndResetEmptiesThemButKeepsThem)
{
    SandboxStore store;
    std::string error;
    ASSERT_TRUE(store.defineTables("accounts", kStoreTestTables, &error)) << error;
    EXPECT_TRUE(store.hasTables("accounts"));
    // True here means only that the name is already defined. The second text is not judged, so a
    // changed schema under an old name would go unnoticed.
    EXPECT_TRUE(store.defineTables("accounts", "this is not SQL")) << "a defined name is kept as it is";
    EXPECT_FALSE(store.defineTables("broken", "CREATE TABLE (", &error));
    EXPECT_FALSE(store.hasTables("broken"));

    // The blob begins with a zero byte, so a store that handled it as a C string would lose all of
    // it.
    ASSERT_TRUE(store.execute("INSERT INTO accounts (name, balance_fen, photo) VALUES (?, ?, ?)",
        { "张三", 12345, Value(platform::Data { 0, 1, 2 }) }));
    Value row = store.queryRow("SELECT * FROM accounts WHERE name = ?", { "张三" });
    EXPECT_EQ(row["balance_fen"].integerValue(), 12345);
    EXPECT_EQ(row["photo"].data(), (platform::Data { 0, 1, 2 }));
    EXPECT_TRUE(row["id"].isInteger());

    // No defineTables call follows the reset, so the query and the insert below work only if the
    // store restores the table itself.
    store.reset();
    EXPECT_TRUE(store.query("SELECT * FROM accounts").empty());
    EXPECT_TRUE(store.execute("INSERT INTO accounts (name) VALUES (?)", { "李四" }))
        << "the table is made again";
}

TEST(SandboxStoreTest, ValuesAreBoundNeverPastedAndTransactionsRollBack)
{
    SandboxStore store;
    ASSERT_TRUE(store.defineTables("accounts", kStoreTestTables));
    // Pasted between quotes, this text would close the literal at x and run the DROP as a second
    // statement. Bound to the placeholder, it comes back character for character.
    const std::string hostile = "x'); DROP TABLE accounts; --";
    ASSERT_TRUE(store.execute("INSERT INTO accounts (name) VALUES (?)", { hostile }));
    EXPECT_EQ(store.queryRow("SELECT name FROM accounts")["name"], Value(hostile));

    // The update itself succeeds, and only the false returned afterwards undoes it, so the balance
    // is still the default 0.
    EXPECT_FALSE(store.transaction([](SandboxStore& s) {
        EXPECT_TRUE(s.execute("UPDATE accounts SET balance_fen = 100"));
        return false;
    }));
    EXPECT_EQ(store.queryRow("SELECT balance_fen FROM accounts")["balance_fen"].integerValue(), 0);
    EXPECT_TRUE(store.transaction(
        [](SandboxStore& s) { return s.execute("UPDATE accounts SET balance_fen = 100"); }));
    EXPECT_EQ(store.queryRow("SELECT balance_fen FROM accounts")["balance_fen"].integerValue(), 100);

    // A failed query and one that matches no rows both return an empty result. The error text is
    // what tells them apart.
    std::string error;
    EXPECT_TRUE(store.query("SELECT * FROM nowhere", {}, &error).empty());
    EXPECT_FALSE(error.empty());

    // Worker threads share the store.
    std::vector<std::thread> workers;
    // The balance stands at 100 and 4 threads add 1 in 50 transactions each, so 100 + 200 = 300.
    // The workers ignore what transaction returns, so a lost or refused update shows up only as a
    // smaller sum.
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&store] {
            for (int i = 0; i < 50; ++i)
                store.transaction([](SandboxStore& s) {
                    return s.execute("UPDATE accounts SET balance_fen = balance_fen + 1");
                });
        });
    }
    // The joins must come before the read, or it could see a partial sum, and before the store
    // goes out of scope while threads still hold a reference to it.
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(store.queryRow("SELECT balance_fen FROM accounts")["balance_fen"].integerValue(), 300);
}

TEST(SandboxStoreTest, ATransactionInsideAnotherCommitsWithItAndUndoesOnlyItself)
{
    SandboxStore store;
    ASSERT_TRUE(store.defineTables("accounts", kStoreTestTables));
    // Ordering by id gives insertion order, so the comparisons below check the sequence as well as
    // which rows survived.
    auto names = [&] {
        std::vector<std::string> found;
        for (const auto& row : store.query("SELECT name FROM accounts ORDER BY id"))
            found.push_back(row["name"].string());
        return found;
    };
    auto insert = [](SandboxStore& s, const char* name) {
        return s.execute("INSERT INTO accounts(name) VALUES(?)", { Value(name) });
    };
    EXPECT_TRUE(store.transaction([&](SandboxStore& s) {
        EXPECT_TRUE(insert(s, "outer"));
        EXPECT_TRUE(s.transaction([&](SandboxStore& inner) { return insert(inner, "kept"); }));
        // The inner false removes only "undone". The outer transaction stays open, which is why
        // "after" can still be added and "outer" and "kept" survive.
        EXPECT_FALSE(s.transaction([&](SandboxStore& inner) {
            EXPECT_TRUE(insert(inner, "undone"));
            return false;
        }));
        EXPECT_TRUE(s.transaction([&](SandboxStore& inner) { return insert(inner, "after"); }));
        return true;
    }));
    EXPECT_EQ(names(), (std::vector<std::string> { "outer", "kept", "after" }));

    // An outer transaction that gives up takes its inner ones with it.
    EXPECT_FALSE(store.transaction([&](SandboxStore& s) {
        // The inner call reports success, yet its row lasts only if the outer callback also
        // returns true.
        EXPECT_TRUE(s.transaction([&](SandboxStore& inner) { return insert(inner, "gone"); }));
        return false;
    }));
    EXPECT_EQ(names().size(), 3u);
    // A new top-level transaction has to work after the nested rollback, which shows that no
    // half-open state was left behind.
    EXPECT_TRUE(store.transaction([&](SandboxStore& s) { return insert(s, "later"); }));
    EXPECT_EQ(names().back(), "later");
}

TEST(SandboxStoreTest, AFileStoreKeepsItsRowsUntilReset)
{
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const auto path = (std::filesystem::temp_directory_path()
        / ("sandbox-store-test-" + std::to_string(::getpid()) + ".sqlite"))
                          .string();
    {
        // The inner scope destroys this store before the next one opens the same path, so the row
        // read there must come from the file.
        SandboxStore store(path);
        ASSERT_TRUE(store.defineTables("accounts", kStoreTestTables));
        ASSERT_TRUE(store.execute("INSERT INTO accounts (name) VALUES (?)", { "kept" }));
    }
    {
        SandboxStore store(path);
        // Read before defineTables is called on this store, so both the table and its row were
        // already in the file.
        EXPECT_EQ(store.queryRow("SELECT name FROM accounts")["name"], Value("kept"));
        ASSERT_TRUE(store.defineTables("accounts", kStoreTestTables));
        store.reset();
        EXPECT_TRUE(store.query("SELECT * FROM accounts").empty());
    }
    std::filesystem::remove(path);
}

// A checkpoint copies the commits from the log into the file itself: the file alone, copied while the
// store is open, holds every row committed before it, and none of those after it. The store goes on
// after it as before, and its rows stay.
TEST(SandboxStoreTest, ACheckpointPutsTheCommitsSoFarIntoTheFileItself)
{
    namespace fs = std::filesystem;
    const auto folder = fs::temp_directory_path() / ("sandbox-checkpoint-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder may remain from an earlier run. Old rows would spoil the
    // counts, and copy_file throws when its target exists.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto path = (folder / "store.sqlite").string();
    // Only the main database file is copied. The copy has a different name, so SQLite does not
    // find the original's log beside it and sees just what the file holds. Each call needs a new
    // copyName.
    auto namesInFileAlone = [&](const char* copyName) {
        const auto copy = (folder / copyName).string();
        fs::copy_file(path, copy);
        SandboxStore alone(copy);
        std::vector<std::string> names;
        for (const auto& row : alone.query("SELECT name FROM accounts ORDER BY id"))
            names.push_back(row["name"].string());
        return names;
    };
    {
        SandboxStore store(path);
        ASSERT_TRUE(store.defineTables("accounts", kStoreTestTables));
        ASSERT_TRUE(store.execute("INSERT INTO accounts (name) VALUES (?)", { "first" }));
        // One row is committed by a plain execute and this one by a transaction, so the checkpoint
        // is tested on both ways of committing.
        ASSERT_TRUE(store.transaction([](SandboxStore& s) {
            return static_cast<bool>(s.execute("INSERT INTO accounts (name) VALUES (?)", { "second" }));
        }));
        EXPECT_TRUE(namesInFileAlone("before.sqlite").empty()) << "the commits are in the log only";
        store.checkpoint();
        // Written after the checkpoint and before the second copy, this row must be missing from
        // the copy while the open store still counts three.
        ASSERT_TRUE(store.execute("INSERT INTO accounts (name) VALUES (?)", { "after" }));
        EXPECT_EQ(namesInFileAlone("checkpointed.sqlite"), (std::vector<std::string> { "first", "second" }));
        EXPECT_EQ(store.query("SELECT name FROM accounts").size(), 3u);
    }
    SandboxStore reopened(path);
    EXPECT_EQ(reopened.query("SELECT name FROM accounts").size(), 3u);
    fs::remove_all(folder);
}

TEST(StaticResourceRoleTest, ServesListInformationAndArchiveFromTheStore)
{
    sandbox::SandboxServer server;
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    auto& store = server.store();
    sandbox::StaticResourceRole::Package package;
    package.sourceId = "home_v";
    package.maxVersion = "3";
    package.downLimit = "wifi";
    package.urls = { "https://m/home.html" };
    ASSERT_TRUE(sandbox::StaticResourceRole::putPackage(store, package));
    ASSERT_TRUE(sandbox::StaticResourceRole::putFile(store, "home_v", "index.html", "<html/>"));

    sandbox::SandboxRequest request;
    // The name in the path is an identifier, an underscore and a number. Cutting "home_v_0" at its
    // first underscore would look up "home" and miss the package.
    request.path = std::string(sandbox::StaticResourceRole::kInfoPrefix) + "home_v_0"
        + sandbox::StaticResourceRole::kInfoSuffix;
    Value info = *Value::fromJSON(sandbox::StaticResourceRole::infoReply(server, request).body);
    EXPECT_EQ(info["code"], Value("0"));
    EXPECT_EQ(info["data"]["sourceId"], Value("home_v")) << "an identifier with '_' is read whole";
    EXPECT_EQ(info["data"]["maxversion"], Value("3"));
    EXPECT_EQ(info["data"]["downLimit"], Value("wifi"));
    EXPECT_EQ(info["data"]["urlList"],
        Value::array({ Value::dictionary({ { "resourceUrl", "https://m/home.html" } }) }));
    const std::string address = info["data"]["resourceAddress"].string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It stops at the colon and leaves the port open.
    EXPECT_EQ(address.rfind("https://127.0.0.1:", 0), 0u) << address;

    // The archive at that address digests to the served md5Key (lower case), always the same bytes.
    request.path = address.substr(address.find("/static/"));
    // The path is cut from the address just served, dropping scheme, host and port, so the info
    // reply and the archive lookup must agree on its form.
    auto archive = sandbox::StaticResourceRole::archiveReply(store, request);
    EXPECT_EQ(archive.contentType, "application/zip");
    const std::string md5 = sandbox::StaticArchive::md5Hex(platform::dataFromString(archive.body));
    EXPECT_EQ(info["data"]["md5Key"], Value(md5));
    // The digest is reached three ways: from the info reply, from the archive body and from
    // archiveMD5. They agree only if the archive's bytes do not vary between calls.
    EXPECT_EQ(md5, sandbox::StaticResourceRole::archiveMD5(store, "home_v"));
    EXPECT_EQ(info["data"]["packageSize"], Value(std::to_string(archive.body.size())));

    // Switched off and spoiled: the next answers follow.
    ASSERT_TRUE(sandbox::StaticResourceRole::setEnabled(store, "home_v", false));
    // The set value replaces the computed digest in the info reply, so md5Key becomes "bad".
    ASSERT_TRUE(sandbox::StaticResourceRole::setServedMD5(store, "home_v", std::string("bad")));
    // A disabled package stays in the list, marked "0", and its info request is still answered
    // below.
    Value list = *Value::fromJSON(sandbox::StaticResourceRole::listReply(store).body);
    EXPECT_EQ(list["data"][0]["enableRce"], Value("0"));
    request.path = std::string(sandbox::StaticResourceRole::kInfoPrefix) + "home_v_3"
        + sandbox::StaticResourceRole::kInfoSuffix;
    info = *Value::fromJSON(sandbox::StaticResourceRole::infoReply(server, request).body);
    EXPECT_EQ(info["data"]["md5Key"], Value("bad"));
    request.path = std::string(sandbox::StaticResourceRole::kInfoPrefix) + "nothing_0"
        + sandbox::StaticResourceRole::kInfoSuffix;
    // An unknown identifier still gets a JSON body, with code "1" in place of "0".
    info = *Value::fromJSON(sandbox::StaticResourceRole::infoReply(server, request).body);
    EXPECT_EQ(info["code"], Value("1"));
    // Setting a version on an unknown identifier reports failure.
    EXPECT_FALSE(sandbox::StaticResourceRole::setVersion(store, "nothing", "2"));
    server.stop();
}

} // namespace
