#pragma once

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Testing/PlatformTest.h"
#include "Sandbox/Backend/Static/StaticResourceRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/H5StaticCache/KVCacheFileManager.h"
#include "Src/H5StaticCache/KVDownloadService.h"
#include "Src/H5StaticCache/KVH5CacheDataHelper.h"
#include "Src/H5StaticCache/KVStaticDownloadManager.h"
#include "Src/H5StaticCache/Model/KVStaticResourceDTO.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <ostream>
#include <string>

namespace platform {
// Failures print values as JSON.
inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << value.toJSON();
}
} // namespace platform

namespace statictest {

// One sandbox for the whole program; each test resets its store and installs the static role again.
inline sandbox::SandboxServer& server()
{
    static std::unique_ptr<sandbox::SandboxServer> instance = [] {
        auto made = std::make_unique<sandbox::SandboxServer>();
        std::string error;
        if (!made->start(&error))
            ADD_FAILURE() << "sandbox did not start: " << error;
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { made->trustedAuthority() });
        return made;
    }();
    return *instance;
}

inline sandbox::SandboxStore& store()
{
    return server().store();
}

inline void setCacheSwitch(const std::string& status)
{
    auto switches = std::make_shared<QavSwitchDTO>();
    auto entry = std::make_shared<AppsSwitch>();
    entry->setModuleStatus(status);
    switches->setHtmlCacheDto(entry);
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(switches);
}

// A fresh home, a fresh store with the static role, the client's static base on the sandbox's https
// port, Wi-Fi, and an index that reads the new home's files.
class StaticCacheTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        server().clearFaults();
        server().clearLog();
        resetSandbox();
        KVNetworkSettings::reset();
        KVNetworkSettings::setStaticBaseURL(server().baseURL(sandbox::HostRole::StaticResources, true));
        platform::net::Reachability::shared().setStatus(
            platform::net::Reachability::Status::ReachableViaWiFi);
        runMainUntilIdle();
        KVStaticDownloadManager::releaseCurrent();
        KVH5CacheDataHelper::sharedInstance().reload();
        changes_ = 0;
        changedToken_ = platform::NotificationCenter::defaultCenter().addObserver(
            KVH5CacheDataHelper::kStaticResourceChangedNotification, nullptr,
            [this](const platform::Notification&) { changes_++; });
    }
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(changedToken_);
        KVStaticDownloadManager::releaseCurrent();
        drain(*KVH5CacheDataHelper::workQueue());
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        platform::net::Reachability::shared().setStatus(std::nullopt);
        KVNetworkSettings::reset();
        PlatformTest::TearDown();
    }

    // A fresh store with only the static role answering: a test's overrides from before are gone.
    static void resetSandbox()
    {
        store().reset();
        server().resetHandlers();
    }

    // A package on the host with a page address and a few files (one in a sub-folder, one binary).
    static void addPackage(const std::string& sourceId, const std::string& version, const std::string& page,
        const std::string& packageType = "0", const std::string& downLimit = "")
    {
        sandbox::StaticResourceRole::Package package;
        package.sourceId = sourceId;
        package.maxVersion = version;
        package.packageType = packageType;
        package.downLimit = downLimit;
        package.urls = { page };
        ASSERT_TRUE(sandbox::StaticResourceRole::putPackage(store(), package));
        ASSERT_TRUE(sandbox::StaticResourceRole::putFile(
            store(), sourceId, "index.html", "<html>" + sourceId + " v" + version + "</html>"));
        ASSERT_TRUE(
            sandbox::StaticResourceRole::putFile(store(), sourceId, "js/app.js", "var v = " + version + ";"));
        ASSERT_TRUE(sandbox::StaticResourceRole::putFile(
            store(), sourceId, "logo.png", platform::Data { 0x89, 'P', 'N', 'G', 0, 1, 2, 255 }));
    }

    // One run of the update, as a launch starts it, until it ended or nothing more happens.
    void runUpdate()
    {
        KVStaticDownloadManager::create("test")->start();
        settle();
    }
    // Lets every request, download and retry due within a minute happen.
    void settle()
    {
        runMainUntil([] { return KVStaticDownloadManager::current() == nullptr; }, 60);
        drain(*KVH5CacheDataHelper::workQueue());
        runMainUntilIdle();
    }
    // A new launch: the index is read again from the files.
    void relaunch() { KVH5CacheDataHelper::sharedInstance().reload(); }

    static std::string root() { return KVCacheFileManager::rootPath(); }
    static std::string fileText(const std::string& path)
    {
        auto bytes = platform::FileManager::contentsAtPath(path);
        return bytes ? platform::stringFromData(*bytes) : std::string("<missing>");
    }
    static platform::Value resourceInfo()
    {
        auto object = KVCacheFileManager::readObjectFromFile(root() + "/resourceInfo.json");
        return object ? *object : platform::Value();
    }
    static platform::Value localRecord(const std::string& sourceId)
    {
        const platform::Value index = resourceInfo();
        for (const auto& item : index.arrayItems()) {
            if (item["sourceId"].string() == sourceId)
                return item;
        }
        return platform::Value();
    }
    static std::size_t count(const std::string& path)
    {
        return server().receivedRequests(sandbox::HostRole::StaticResources, path).size();
    }
    static std::size_t archiveCount(const std::string& sourceId)
    {
        std::size_t n = 0;
        for (const auto& request : server().receivedRequests()) {
            if (request.role == sandbox::HostRole::StaticResources
                && request.path.rfind(
                       std::string(sandbox::StaticResourceRole::kArchivePrefix) + sourceId + "/", 0)
                    == 0)
                n++;
        }
        return n;
    }
    static std::string infoPath(const std::string& sourceId, const std::string& localVersion)
    {
        return std::string(sandbox::StaticResourceRole::kInfoPrefix) + sourceId + "_" + localVersion
            + sandbox::StaticResourceRole::kInfoSuffix;
    }

    std::atomic<int> changes_ { 0 };
    platform::ObserverToken changedToken_;
};

} // namespace statictest
