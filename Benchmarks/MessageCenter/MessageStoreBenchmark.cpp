// 1,000 fetched messages into the message store (its batch: one transaction on the database queue, each
// record copied unread, written as JSON and timed from its pubtime) against raw sqlite3 inserts of the
// same rows (the JSON texts and times made beforehand) in one transaction. Prints a ratio= line: the
// store's wall time over the raw calls', measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"
#include "Platform/Foundation/Home.h"
#include "PlumoraCommonLibs/Database/PlumoraDAO.h"
#include "Src/MessageCenter/Model/MessageDAO.h"
#include "Src/MessageCenter/Model/MessageDataManager.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kMessages = 1000;
constexpr const char* kAccount = "8800000001";

const std::string& benchmarkHome()
{
    static const std::string home = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "wallet-msgbench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        platform::Home::setRoot(pattern);
        return pattern;
    }();
    return home;
}

const std::vector<platform::Value>& fetched()
{
    static const std::vector<platform::Value> list = [] {
        std::vector<platform::Value> made;
        for (int i = 0; i < kMessages; ++i)
            made.push_back(platform::Value::dictionary({ { "messageid", i + 1 },
                { "pubtime", "2026-12-" + std::to_string(10 + i % 7) + " 09:08:07.0" },
                { "title", "账户通知" + std::to_string(i) }, { "message", "您的转账已到账" },
                { "opttype", "1" }, { "optcontent", "" }, { "messagetitle", "转账到账" },
                { "messagecontent", "您好，您的转账已到账。" } }));
        return made;
    }();
    return list;
}

void clearMessages(KVDatabaseQueue& queue)
{
    (void)queue.inDatabase(
        [](KVDatabase& database) { (void)database.executeUpdate("DELETE FROM message_records"); });
}

void StoreBatch1000(benchmark::State& state)
{
    benchmarkHome();
    if (!PlumoraDAO::createTablesNeeded())
        std::abort();
    auto& store = MessageDataManager::sharedInstance();
    for (auto _ : state) {
        state.PauseTiming();
        clearMessages(*DatabaseManager::currentManager()->databaseQueue());
        store.clearDataInMemory();
        state.ResumeTiming();
        store.addMessageArray(fetched(), kAccount);
    }
}
BENCHMARK(StoreBatch1000)->UseRealTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

void RawInserts1000(benchmark::State& state)
{
    const std::string path = benchmarkHome() + "/raw.sqlite";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        std::abort();
    for (const char* statement : PlumoraDAO::kCreateStatements)
        sqlite3_exec(db, statement, nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
        "insert into message_records(messageID,accountNO,messageInfo,timestamp) values(?,?,?,?);", -1,
        &insert, nullptr);
    std::vector<std::string> texts;
    std::vector<double> times;
    for (const auto& record : fetched()) {
        platform::Value unread = record;
        unread.set("isRead", "NO");
        texts.push_back(unread.toJSON());
        times.push_back(MessageDAO::timestampOf(record));
    }
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM message_records", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN EXCLUSIVE TRANSACTION", nullptr, nullptr, nullptr);
        for (int i = 0; i < kMessages; ++i) {
            sqlite3_bind_int64(insert, 1, i + 1);
            sqlite3_bind_text(insert, 2, kAccount, -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, texts[static_cast<std::size_t>(i)].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 4, times[static_cast<std::size_t>(i)]);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT TRANSACTION", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_close_v2(db);
}
BENCHMARK(RawInserts1000)->UseRealTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RunTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.times("StoreBatch1000");
    auto anchor = reporter.times("RawInserts1000");
    if (ours && anchor && anchor->real > 0)
        std::printf(
            "1000 fetched messages into the store over raw sqlite3 inserts: ratio=%.3f (%.3f ms, %.3f ms)\n",
            ours->real / anchor->real, ours->real * 1e3, anchor->real * 1e3);
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(benchmarkHome(), ignored);
    return 0;
}
