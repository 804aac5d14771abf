#include "VQX_IOS/qxPerformance/NSURLSessionHook.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_HttpInvokeInfo.h"
#include "VQX_IOS/qxPerformance/URLSessionHookDelegate.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionTask.h"

#include "CollectionSandbox.h"
#include "MonitoringTest.h"

#include <gtest/gtest.h>

namespace {

using platform::net::URLSession;
using platform::net::URLSessionConfiguration;
using platform::net::URLSessionDelegate;
using platform::net::URLSessionTask;
using sandbox::HostRole;

// The app's own delegate: what it was told, with the arguments.
class HookAppDelegate final : public URLSessionDelegate {
public:
    std::vector<std::string> calls;
    std::vector<const URLSessionTask*> tasks;
    std::shared_ptr<const platform::net::URLResponse> response;
    std::string data;
    bool failed = false;
    bool completed = false;

    void didStartTask(URLSession&, const std::shared_ptr<URLSessionTask>& task) override
    {
        calls.push_back("start");
        tasks.push_back(task.get());
    }
    void didReceiveResponse(URLSession&, const std::shared_ptr<URLSessionTask>& task,
        const std::shared_ptr<const platform::net::URLResponse>& received,
        ResponseHandler completion) override
    {
        calls.push_back("response");
        tasks.push_back(task.get());
        response = received;
        completion(ResponseDisposition::Allow);
    }
    void didReceiveData(
        URLSession&, const std::shared_ptr<URLSessionTask>& task, const platform::Data& bytes) override
    {
        calls.push_back("data");
        tasks.push_back(task.get());
        data += platform::stringFromData(bytes);
    }
    void didCompleteWithError(URLSession&, const std::shared_ptr<URLSessionTask>& task,
        const platform::net::URLError* error) override
    {
        calls.push_back("complete");
        tasks.push_back(task.get());
        failed = error != nullptr;
        completed = true;
    }
};

class SessionHookTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        resetCollectionSandbox();
        collectionSandbox().handle(
            HostRole::BackEnd, "GET", "/hook/*", [](const sandbox::SandboxRequest& request) {
                auto reply = request.path == "/hook/missing"
                    ? sandbox::SandboxReply::text("gone", "text/plain", 404)
                    : sandbox::SandboxReply::text("hooked", "text/plain");
                reply.headers.set("Set-Cookie", "session=secret");
                return reply;
            });
        // The shared manager takes the records (its collection hosts are closed).
        qxPfWatchManager::shareInstance().startPfWatch();
    }
    void TearDown() override
    {
        hook_.stopSessionHook();
        qxPfWatchManager::shareInstance().stopPfWatch();
        runMainUntilIdle();
        MonitoringTest::TearDown();
    }
    std::string url(const std::string& path)
    {
        return collectionSandbox().baseURL(HostRole::BackEnd, true) + path;
    }
    // Loads through the session's delegate (no completion block) until the task ends.
    void load(URLSession& session, const std::string& address, HookAppDelegate* app,
        std::shared_ptr<URLSessionTask>* made = nullptr)
    {
        auto task = session.dataTask(platform::net::URLRequest(*platform::net::URL::parse(address)));
        if (made)
            *made = task;
        task->resume();
        runMainUntil(
            [&] { return task->state() == URLSessionTask::State::Completed && (!app || app->completed); });
        runMainUntilIdle();
    }
    static std::shared_ptr<Qx_Pf_HttpInvokeInfo> recordFor(const std::string& address)
    {
        auto& manager = qxPfWatchManager::shareInstance();
        manager.waitUntilFiled();
        for (const auto& record : manager.dmurlWatchRecordsQueue()) {
            auto invoke = std::dynamic_pointer_cast<Qx_Pf_HttpInvokeInfo>(record);
            if (invoke && invoke->url() == address)
                return invoke;
        }
        return nullptr;
    }

    NSURLSessionHook hook_;
};

TEST_F(SessionHookTest, StoppedSessionsKeepTheirDelegates)
{
    auto app = std::make_shared<HookAppDelegate>();
    auto session = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration(), app);
    EXPECT_EQ(session->delegate(), app);
    load(*session, url("/hook/ok?stopped"), app.get());
    EXPECT_EQ(app->data, "hooked");
    EXPECT_FALSE(recordFor(url("/hook/ok?stopped")));
    session->finishTasksAndInvalidate();
}

TEST_F(SessionHookTest, StartedEverySessionsDelegateIsAWrapperThatPassesEverythingOn)
{
    hook_.startSessionHook();
    hook_.startSessionHook(); // idempotent
    EXPECT_TRUE(hook_.isStarted());
    auto app = std::make_shared<HookAppDelegate>();
    auto session = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration(), app);
    auto wrapper = std::dynamic_pointer_cast<URLSessionHookDelegate>(session->delegate());
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->wrappedDelegate(), app);

    std::shared_ptr<URLSessionTask> task;
    std::string address = url("/hook/ok?started");
    load(*session, address, app.get(), &task);
    EXPECT_EQ(app->calls, (std::vector<std::string> { "start", "response", "data", "complete" }));
    for (const auto* seen : app->tasks)
        EXPECT_EQ(seen, task.get()) << "the same task each time";
    EXPECT_EQ(app->response, task->response()) << "the same response";
    EXPECT_EQ(app->data, "hooked");
    EXPECT_FALSE(app->failed);
    auto record = recordFor(address);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->responseCode(), "200");
    EXPECT_EQ(record->responseDataLength(), "6");
    EXPECT_EQ(record->watchTime().size(), 17u);
    EXPECT_LE(std::stod(record->firstPackageTime()), std::stod(record->responseTime()));
    EXPECT_EQ(record->responseHeader(), "") << "2xx keeps no header";

    // A delegate set later is wrapped too.
    auto other = std::make_shared<HookAppDelegate>();
    session->setDelegate(other);
    auto rewrapped = std::dynamic_pointer_cast<URLSessionHookDelegate>(session->delegate());
    ASSERT_TRUE(rewrapped);
    EXPECT_EQ(rewrapped->wrappedDelegate(), other);
    session->finishTasksAndInvalidate();
}

TEST_F(SessionHookTest, NotFoundKeepsTheRedactedHeaderAndFailuresAreQueued)
{
    hook_.startSessionHook();
    // No app delegate: the wrapper answers the response itself and the task goes on.
    auto session = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration());
    ASSERT_TRUE(std::dynamic_pointer_cast<URLSessionHookDelegate>(session->delegate()));
    std::string missing = url("/hook/missing");
    load(*session, missing, nullptr);
    auto record = recordFor(missing);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->responseCode(), "404");
    EXPECT_NE(record->responseHeader().find("Content-Type"), std::string::npos) << record->responseHeader();
    EXPECT_EQ(record->responseHeader().find("secret"), std::string::npos) << "cookies redacted";

    std::string refused = "https://127.0.0.1:1/hook/closed";
    load(*session, refused, nullptr);
    auto failed = recordFor(refused);
    ASSERT_TRUE(failed) << "a failed task is queued with its error";
    EXPECT_EQ(failed->errorCode(), "199");
    EXPECT_EQ(failed->errorName().rfind("错误码:-1004,错误名称:NSURLErrorCannotConnectToHost", 0), 0u)
        << failed->errorName();
    session->finishTasksAndInvalidate();

    hook_.stopSessionHook();
    hook_.stopSessionHook();
    auto app = std::make_shared<HookAppDelegate>();
    auto after = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration(), app);
    EXPECT_EQ(after->delegate(), app) << "stop restores direct delegates";
    after->finishTasksAndInvalidate();
}

} // namespace
