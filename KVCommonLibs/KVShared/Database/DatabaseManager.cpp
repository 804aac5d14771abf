#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"

#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Logger.h"

namespace {

constexpr unsigned kStorageFolderMode = 0700;

struct ManagerSlot {
    std::mutex mutex; // the class lock: creation and allocation
    std::shared_ptr<DatabaseManager> manager;
};

// Never destroyed: the manager lives to the end of the process and is not closed at exit (the file is
// consistent after every unit of work), so no queue thread or log line runs during static destruction.
ManagerSlot& managerSlot()
{
    static auto* slot = new ManagerSlot();
    return *slot;
}

} // namespace

std::string DatabaseManager::storageFolderPath()
{
    return platform::Home::library() + "/Caches/" + kStorageFolderName;
}

std::string DatabaseManager::databaseFileName()
{
    const platform::Value value = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleName");
    std::string name = value.isNull() ? std::string("(null)") : value.description();
    // The bundle name becomes part of a path: it must stay one file name in the storage folder.
    for (char& c : name) {
        if (c == '/' || c == '\0')
            c = '_';
    }
    std::string fileName = kFileNameFormat;
    fileName.replace(fileName.find("%@"), 2, name);
    return fileName;
}

std::shared_ptr<DatabaseManager> DatabaseManager::currentManager()
{
    auto& slot = managerSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.manager) {
        slot.manager = std::shared_ptr<DatabaseManager>(new DatabaseManager());
        slot.manager->init();
    }
    return slot.manager;
}

std::shared_ptr<DatabaseManager> DatabaseManager::allocate()
{
    auto& slot = managerSlot();
    std::lock_guard lock(slot.mutex);
    if (slot.manager)
        return nullptr;
    slot.manager = std::shared_ptr<DatabaseManager>(new DatabaseManager());
    slot.manager->init();
    return slot.manager;
}

void DatabaseManager::releaseManager()
{
    std::shared_ptr<DatabaseManager> released;
    {
        auto& slot = managerSlot();
        std::lock_guard lock(slot.mutex);
        released = std::move(slot.manager);
    }
    // Disposed of (and the database closed) outside the class lock.
}

DatabaseManager::DatabaseManager() = default;

DatabaseManager::~DatabaseManager()
{
    closeDataBase();
}

void DatabaseManager::init()
{
    using platform::FileManager;
    const std::string folder = storageFolderPath();
    if (!FileManager::isDirectory(folder))
        (void)FileManager::createDirectory(folder, true, kStorageFolderMode);
    // Owner-only even when an earlier version made it wider.
    if (auto attributes = FileManager::attributesOfItem(folder); attributes
        && attributes->kind == FileManager::Attributes::Kind::Directory
        && (attributes->posixPermissions & 0777) != kStorageFolderMode)
        (void)FileManager::setPosixPermissions(folder, kStorageFolderMode);
    {
        std::lock_guard lock(mutex_);
        isDataBaseOpened_ = false;
        writablePath_ = folder + "/" + databaseFileName();
    }
    openDataBase();
}

bool DatabaseManager::isDatabaseOpened() const
{
    std::lock_guard lock(mutex_);
    return isDataBaseOpened_;
}

std::string DatabaseManager::writablePath() const
{
    std::lock_guard lock(mutex_);
    return writablePath_;
}

std::shared_ptr<KVDatabaseQueue> DatabaseManager::databaseQueue() const
{
    std::lock_guard lock(mutex_);
    return databaseQueue_;
}

void DatabaseManager::openDataBase()
{
    std::shared_ptr<KVDatabaseQueue> queue;
    std::shared_ptr<KVDatabaseQueue> replaced;
    {
        std::lock_guard lock(mutex_);
        queue = KVDatabaseQueue::create(writablePath_);
        replaced = std::move(databaseQueue_);
        databaseQueue_ = queue;
        isDataBaseOpened_ = queue != nullptr;
    }
    // An earlier queue still open would be a second connection to the file.
    if (replaced && replaced != queue)
        replaced->close();
    if (!queue)
        return;
    PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "Open Database OK!");
    (void)queue->inDatabase([](KVDatabase& database) { database.setShouldCacheStatements(true); });
}

void DatabaseManager::closeDataBase()
{
    std::shared_ptr<KVDatabaseQueue> queue;
    {
        std::lock_guard lock(mutex_);
        if (isDataBaseOpened_) {
            queue = databaseQueue_;
            isDataBaseOpened_ = false;
        }
    }
    if (!queue) {
        PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "数据库已打开，或打开失败。请求关闭数据库失败。");
        return;
    }
    queue->close();
    PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "关闭数据库成功。");
}

std::shared_ptr<KVDatabaseQueue> DatabaseManager::openedDatabaseQueue()
{
    // One thread at a time repairs a closed database, so two callers never open two connections.
    std::lock_guard repair(repairMutex_);
    if (!isDatabaseOpened())
        openDataBase();
    return databaseQueue();
}
