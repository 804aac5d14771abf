#pragma once

#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "CollectionSandbox.h"
#include "MonitoringTest.h"

#include <string>

// A monitoring test on the shared performance manager, with a fresh collection sandbox: the manager
// started against the sandbox's sampling reply, and the filing of its records waited out.
class SharedWatchManagerTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        resetCollectionSandbox();
    }
    // The shared manager, its sampling reply from the sandbox.
    qxPfWatchManager& started(const std::string& reply)
    {
        VQXIOSSettings::shared().setPerformanceHost(collectionBase());
        sandbox::CollectionRole::setSamplingConfig(collectionSandbox().store(), "", reply);
        auto& manager = qxPfWatchManager::shareInstance();
        manager.setVQXServer(1);
        manager.startPfWatch();
        settle();
        return manager;
    }
    // Three rounds of the manager's filing queue and the main loop: what it files, it has filed.
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            qxPfWatchManager::shareInstance().waitUntilFiled();
            runMainUntilIdle();
        }
    }
};
