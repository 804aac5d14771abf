#pragma once

#include <memory>
#include <mutex>
#include <string>

class KVDatabaseQueue;

// The one manager of the app's SQLite file <Library>/Caches/__KV_Storage__/vez_tessaro_<CFBundleName>.sqlite
// (folder and file owner-only): it opens the file, keeps the one serial database queue over it and
// closes it. One manager per process, made on first use under a lock, so concurrent first calls make
// one. Thread-safe.
class DatabaseManager : public std::enable_shared_from_this<DatabaseManager> {
public:
    static constexpr const char* kStorageFolderName = "__KV_Storage__";
    static constexpr const char* kFileNameFormat = "vez_tessaro_%@.sqlite";

    // The one manager, made (and the file opened) on first use.
    static std::shared_ptr<DatabaseManager> currentManager();
    // Drops the one manager; disposing of it closes the database. The next currentManager makes a new
    // one, which opens the file again.
    static void releaseManager();
    // A new manager while none exists (it becomes the one manager); nothing while one exists.
    static std::shared_ptr<DatabaseManager> allocate();
    // Copying the manager yields the manager itself.
    std::shared_ptr<DatabaseManager> copy() { return shared_from_this(); }

    ~DatabaseManager();
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    bool isDatabaseOpened() const;
    // Makes a new queue over the file, replacing any earlier one; logs "Open Database OK!" and switches on
    // the caching of prepared statements when it opened.
    void openDataBase();
    // Closes the queue's connection ("关闭数据库成功。"), or only logs
    // "数据库已打开，或打开失败。请求关闭数据库失败。" when it was not open.
    void closeDataBase();
    // The current queue after opening the file again when it is closed (the lazy repair of DAO).
    std::shared_ptr<KVDatabaseQueue> openedDatabaseQueue();

    std::string writablePath() const;
    std::shared_ptr<KVDatabaseQueue> databaseQueue() const;

    // The folder and file name the manager uses.
    static std::string storageFolderPath();
    static std::string databaseFileName();

private:
    DatabaseManager();
    void init();

    std::mutex repairMutex_;
    mutable std::mutex mutex_;
    bool isDataBaseOpened_ = false;
    std::string writablePath_;
    std::shared_ptr<KVDatabaseQueue> databaseQueue_;
};
