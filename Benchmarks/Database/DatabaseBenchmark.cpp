// What the database queue costs over SQLite itself: 1,000 inserts into info_phonenum through the one
// serial queue of DatabaseManager, once as 1,000 units of work (each an autocommitted insert, as the
// data-access classes store a row) and once as one unit holding all 1,000 in a transaction, against raw
// sqlite3 calls doing the same on another file of the same schema (one prepared statement, reused). The
// queue's work runs on its own thread, so times are wall-clock. At the end the run prints `ratio=` lines:
// the queue's time over the raw calls' time, measured in the same run (1 means no overhead). The
// autocommitted runs wait for the disk at every insert, so they run longer to even out its noise.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"
#include "Platform/Foundation/Home.h"
#include "PlumoraCommonLibs/Database/PlumoraDAO.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kRows = 1000;
constexpr const char* kInsert = "INSERT INTO info_phonenum(phonenum,attribution,storage_time) VALUES(?,?,?)";

const std::string& benchmarkHome()
{
    static const std::string home = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "wallet-dbbench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        platform::Home::setRoot(pattern);
        return pattern;
    }();
    return home;
}

std::string phoneNumber(int i)
{
    return std::to_string(13800000000LL + i);
}

std::shared_ptr<KVDatabaseQueue> managerQueue()
{
    benchmarkHome();
    if (!PlumoraDAO::createTablesNeeded())
        std::abort();
    return DatabaseManager::currentManager()->databaseQueue();
}

void clearQueueTable(KVDatabaseQueue& queue)
{
    (void)queue.inDatabase(
        [](KVDatabase& database) { (void)database.executeUpdate("DELETE FROM info_phonenum"); });
}

void QueueInsertsOneUnitEach(benchmark::State& state)
{
    auto queue = managerQueue();
    for (auto _ : state) {
        state.PauseTiming();
        clearQueueTable(*queue);
        state.ResumeTiming();
        for (int i = 0; i < kRows; ++i) {
            (void)queue->inDatabase([i](KVDatabase& database) {
                (void)database.executeUpdate(kInsert, { phoneNumber(i), "移动 北京", "2016-05-04 09:05:03" });
            });
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(QueueInsertsOneUnitEach)->UseRealTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

// The same without waiting for the disk (synchronous off on both sides): what is left is the queue's own
// cost per unit of work, the hop to its thread and back.
void QueueInsertsOneUnitEachNoDiskWait(benchmark::State& state)
{
    auto queue = managerQueue();
    (void)queue->inDatabase(
        [](KVDatabase& database) { (void)database.executeUpdate("PRAGMA synchronous = OFF"); });
    for (auto _ : state) {
        state.PauseTiming();
        clearQueueTable(*queue);
        state.ResumeTiming();
        for (int i = 0; i < kRows; ++i) {
            (void)queue->inDatabase([i](KVDatabase& database) {
                (void)database.executeUpdate(kInsert, { phoneNumber(i), "移动 北京", "2016-05-04 09:05:03" });
            });
        }
    }
    (void)queue->inDatabase(
        [](KVDatabase& database) { (void)database.executeUpdate("PRAGMA synchronous = FULL"); });
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(QueueInsertsOneUnitEachNoDiskWait)->UseRealTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

void QueueInsertsAllInOneUnit(benchmark::State& state)
{
    auto queue = managerQueue();
    for (auto _ : state) {
        state.PauseTiming();
        clearQueueTable(*queue);
        state.ResumeTiming();
        (void)queue->inTransaction([](KVDatabase& database, bool&) {
            for (int i = 0; i < kRows; ++i)
                (void)database.executeUpdate(kInsert, { phoneNumber(i), "移动 北京", "2016-05-04 09:05:03" });
        });
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(QueueInsertsAllInOneUnit)->UseRealTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

// The anchor: the same schema and statements on a file of its own, straight through sqlite3.
class RawDatabase {
public:
    RawDatabase()
    {
        const std::string path = benchmarkHome() + "/raw.sqlite";
        if (sqlite3_open_v2(path.c_str(), &db_,
                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
            != SQLITE_OK)
            std::abort();
        for (const char* statement : PlumoraDAO::kCreateStatements)
            sqlite3_exec(db_, statement, nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr);
    }
    ~RawDatabase()
    {
        sqlite3_finalize(insert_);
        sqlite3_close_v2(db_);
    }
    void clear() { sqlite3_exec(db_, "DELETE FROM info_phonenum", nullptr, nullptr, nullptr); }
    void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    void insert(int i)
    {
        const std::string number = phoneNumber(i);
        sqlite3_bind_text(insert_, 1, number.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 2, "移动 北京", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 3, "2016-05-04 09:05:03", -1, SQLITE_TRANSIENT);
        sqlite3_step(insert_);
        sqlite3_reset(insert_);
        sqlite3_clear_bindings(insert_);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

void RawInsertsEach(benchmark::State& state)
{
    RawDatabase raw;
    for (auto _ : state) {
        state.PauseTiming();
        raw.clear();
        state.ResumeTiming();
        for (int i = 0; i < kRows; ++i)
            raw.insert(i);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(RawInsertsEach)->UseRealTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

void RawInsertsEachNoDiskWait(benchmark::State& state)
{
    RawDatabase raw;
    raw.exec("PRAGMA synchronous = OFF");
    for (auto _ : state) {
        state.PauseTiming();
        raw.clear();
        state.ResumeTiming();
        for (int i = 0; i < kRows; ++i)
            raw.insert(i);
    }
    raw.exec("PRAGMA synchronous = FULL");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(RawInsertsEachNoDiskWait)->UseRealTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

void RawInsertsInOneTransaction(benchmark::State& state)
{
    RawDatabase raw;
    for (auto _ : state) {
        state.PauseTiming();
        raw.clear();
        state.ResumeTiming();
        raw.exec("BEGIN EXCLUSIVE TRANSACTION");
        for (int i = 0; i < kRows; ++i)
            raw.insert(i);
        raw.exec("COMMIT TRANSACTION");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(RawInsertsInOneTransaction)->UseRealTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

// The queue's wall time over the raw calls': 1 is no overhead, below 1 faster.
void printDatabaseRatio(
    const RunTimesReporter& reporter, const char* what, const std::string& ours, const std::string& anchor)
{
    auto a = reporter.times(ours);
    auto b = reporter.times(anchor);
    if (!a || !b || b->real <= 0)
        return;
    std::printf("%s: %s / %s ratio=%.2f\n", what, ours.c_str(), anchor.c_str(), a->real / b->real);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printDatabaseRatio(reporter, "1,000 inserts, a unit of work each (wall time)", "QueueInsertsOneUnitEach",
        "RawInsertsEach");
    printDatabaseRatio(reporter, "1,000 inserts, a unit of work each, no disk wait (wall time)",
        "QueueInsertsOneUnitEachNoDiskWait", "RawInsertsEachNoDiskWait");
    printDatabaseRatio(reporter, "1,000 inserts in one unit of work (wall time)", "QueueInsertsAllInOneUnit",
        "RawInsertsInOneTransaction");
    DatabaseManager::releaseManager();
    std::error_code ignored;
    std::filesystem::remove_all(benchmarkHome(), ignored);
    benchmark::Shutdown();
    return 0;
}
