#include "Platform/Injection/InjectionModule.h"
#include "Platform/Injection/Injector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using platform::Injector;

namespace {

class UserInfoProtocol {
public:
    virtual ~UserInfoProtocol() = default;
    virtual std::string getUserName() const = 0;
};

class RedPaperProtocol {
public:
    virtual ~RedPaperProtocol() = default;
    virtual void setEnv(int env) = 0;
    virtual int env() const = 0;
};

class UnboundProtocol {
public:
    virtual ~UnboundProtocol() = default;
};

class LateProtocol {
public:
    virtual ~LateProtocol() = default;
};

class UserCenter : public UserInfoProtocol {
public:
    explicit UserCenter(std::string name)
        : name_(std::move(name))
    {
    }
    std::string getUserName() const override { return name_; }

private:
    std::string name_;
};

// Every instance shares one environment, as a module's control objects do.
std::atomic<int> sharedEnv { 0 };

class RedPaperControl : public RedPaperProtocol {
public:
    void setEnv(int env) override { sharedEnv = env; }
    int env() const override { return sharedEnv; }
};

std::shared_ptr<UserCenter> startupUser()
{
    static auto user = std::make_shared<UserCenter>("start-up user");
    return user;
}

} // namespace

// Configured before main, as the app's modules are.
INJECTION_MODULE(TestUserInfoModule)
{
    binder.bind<UserInfoProtocol>(startupUser());
}
INJECTION_MODULE(TestRedPaperModule)
{
    binder.bindClass<RedPaperProtocol, RedPaperControl>();
}

class InjectorTests : public ::testing::Test {
protected:
    void TearDown() override { Injector::defaultInjector().reset(); }
};

TEST_F(InjectorTests, ModulesRegisteredBeforeMainConfigureTheDefaultInjector)
{
    auto user = Injector::defaultInjector().getObject<UserInfoProtocol>();
    ASSERT_TRUE(user);
    EXPECT_EQ(user.get(), startupUser().get());
    EXPECT_EQ(user->getUserName(), "start-up user");
}

TEST_F(InjectorTests, NothingBoundGivesEmptyPointer)
{
    EXPECT_EQ(Injector::defaultInjector().getObject<UnboundProtocol>(), nullptr);
    EXPECT_FALSE(Injector::defaultInjector().isBound<UnboundProtocol>());
    Injector fresh;
    EXPECT_EQ(fresh.getObject<UserInfoProtocol>(), nullptr);
}

TEST_F(InjectorTests, BoundClassHandsOutDistinctObjects)
{
    auto& injector = Injector::defaultInjector();
    auto a = injector.getObject<RedPaperProtocol>();
    auto b = injector.getObject<RedPaperProtocol>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    a->setEnv(3);
    EXPECT_EQ(b->env(), 3);
}

TEST_F(InjectorTests, RebindUnbindAndReset)
{
    auto& injector = Injector::defaultInjector();
    auto other = std::make_shared<UserCenter>("test user");
    injector.bind<UserInfoProtocol>(other);
    EXPECT_EQ(injector.getObject<UserInfoProtocol>()->getUserName(), "test user");

    injector.unbind<UserInfoProtocol>();
    EXPECT_EQ(injector.getObject<UserInfoProtocol>(), nullptr);

    injector.bind<UserInfoProtocol>(other);
    injector.bind<UserInfoProtocol>(nullptr);
    EXPECT_FALSE(injector.isBound<UserInfoProtocol>());

    injector.unbindAll();
    EXPECT_EQ(injector.getObject<RedPaperProtocol>(), nullptr);

    injector.reset();
    EXPECT_EQ(injector.getObject<UserInfoProtocol>().get(), startupUser().get());
    EXPECT_TRUE(injector.getObject<RedPaperProtocol>());
}

TEST_F(InjectorTests, ProviderIsAskedEveryTimeAndMayUseTheInjector)
{
    auto& injector = Injector::defaultInjector();
    int calls = 0;
    injector.bindProvider<UserInfoProtocol>([&calls, &injector]() -> std::shared_ptr<UserInfoProtocol> {
        ++calls;
        // A provider that asks the injector again must not deadlock.
        bool redPaper = injector.getObject<RedPaperProtocol>() != nullptr;
        return std::make_shared<UserCenter>(redPaper ? "with red paper" : "alone");
    });
    EXPECT_EQ(injector.getObject<UserInfoProtocol>()->getUserName(), "with red paper");
    injector.getObject<UserInfoProtocol>();
    EXPECT_EQ(calls, 2);
}

TEST_F(InjectorTests, ModuleRegisteredLaterConfiguresAtOnce)
{
    auto& injector = Injector::defaultInjector();
    ASSERT_FALSE(injector.isBound<LateProtocol>());
    auto late = std::make_shared<LateProtocol>();
    // Registered after the default injector is in use; it stays registered for later resets too.
    platform::InjectionModule module(
        "LateModule", [late](Injector& binder) { binder.bind<LateProtocol>(late); });
    EXPECT_EQ(injector.getObject<LateProtocol>().get(), late.get());
    injector.unbindAll();
    injector.reset();
    EXPECT_EQ(injector.getObject<LateProtocol>().get(), late.get());
}

TEST_F(InjectorTests, SeparateInjectorsKeepSeparateBindings)
{
    Injector first;
    Injector second;
    first.bind<UserInfoProtocol>(std::make_shared<UserCenter>("first"));
    EXPECT_EQ(first.getObject<UserInfoProtocol>()->getUserName(), "first");
    EXPECT_EQ(second.getObject<UserInfoProtocol>(), nullptr);
    EXPECT_EQ(Injector::defaultInjector().getObject<UserInfoProtocol>().get(), startupUser().get());
}

TEST_F(InjectorTests, ConcurrentBindingAndLookup)
{
    Injector injector;
    std::atomic<int> found { 0 };
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &injector, &found, &wrong] {
            for (int i = 0; i < 500; ++i) {
                if (t % 2 == 0) {
                    injector.bind<UserInfoProtocol>(std::make_shared<UserCenter>("u"));
                } else if (auto user = injector.getObject<UserInfoProtocol>()) {
                    ++(user->getUserName() == "u" ? found : wrong);
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(injector.getObject<UserInfoProtocol>());
    EXPECT_EQ(injector.getObject<UserInfoProtocol>()->getUserName(), "u");
    EXPECT_EQ(wrong.load(), 0);
}
