/*
 * Checks a process-wide registry that maps a class name and a base type to a factory. Two small
 * hierarchies, with Protocol and Page as bases, show that one name can hold separate factories for
 * unrelated bases. Two classes are registered by namespace-scope objects, and the tests add
 * further names at run time. Since the registry outlives a single test, names added by a test are
 * unregistered again or were never stored.
 */
#include "Platform/Foundation/ClassRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using platform::ClassRegistry;

namespace {

class Protocol {
public:
    virtual ~Protocol() = default;
    virtual std::string name() const = 0;
};

class Page {
public:
    virtual ~Page() = default;
    virtual int kind() const { return 0; }
};

class StaticProtocol : public Protocol {
public:
    std::string name() const override { return "static"; }
};

class StaticPage : public Page {
public:
    int kind() const override { return 7; }
};

// Carries its name as data, so a test can tell which factory, or which thread's factory, built the
// object.
class Named : public Protocol {
public:
    explicit Named(std::string name)
        : name_(std::move(name))
    {
    }
    std::string name() const override { return name_; }

private:
    std::string name_;
};

} // namespace

// Registered before main runs, as the URL-protocol and page classes are.
REGISTER_CLASS(Protocol, StaticProtocol);
// Spells out the registration by hand with its own factory. It needs static storage so that its
// constructor runs during start-up.
static const platform::ClassRegistration<Page> pageRegistration(
    "StaticPage", [] { return std::make_shared<StaticPage>(); });

TEST(ClassRegistryTests, StaticRegistrationHappensBeforeMain)
{
    EXPECT_TRUE(ClassRegistry::isRegistered("StaticProtocol"));
    auto object = ClassRegistry::create<Protocol>("StaticProtocol");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->name(), "static");
    auto page = ClassRegistry::create<Page>("StaticPage");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->kind(), 7);
}

TEST(ClassRegistryTests, UnknownNameOrOtherBaseGivesNothing)
{
    EXPECT_FALSE(ClassRegistry::isRegistered("NoSuchClass"));
    EXPECT_EQ(ClassRegistry::create<Protocol>("NoSuchClass"), nullptr);
    // A name registered under Protocol must come back null for Page; handing it out would give a
    // pointer to an unrelated type.
    EXPECT_EQ(ClassRegistry::create<Page>("StaticProtocol"), nullptr);
    EXPECT_FALSE(ClassRegistry::isRegistered<Page>("StaticProtocol"));
    EXPECT_TRUE(ClassRegistry::isRegistered<Protocol>("StaticProtocol"));
    EXPECT_EQ(ClassRegistry::create<Protocol>(""), nullptr);
}

TEST(ClassRegistryTests, EveryCreateMakesANewObject)
{
    auto a = ClassRegistry::create<Protocol>("StaticProtocol");
    auto b = ClassRegistry::create<Protocol>("StaticProtocol");
    ASSERT_TRUE(a && b);
    // Both objects are still alive here, so different addresses prove that the factory ran twice
    // and nothing was cached.
    EXPECT_NE(a.get(), b.get());
}

TEST(ClassRegistryTests, ReplaceSeveralBasesAndUnregister)
{
    ClassRegistry::registerClass<Protocol>("Twice", [] { return std::make_shared<Named>("first"); });
    // Same name and same base, so this replaces the first factory. The Page entry below has
    // another base and lives beside it.
    ClassRegistry::registerClass<Protocol>("Twice", [] { return std::make_shared<Named>("second"); });
    ClassRegistry::registerClass<Page>("Twice", [] { return std::make_shared<StaticPage>(); });
    EXPECT_EQ(ClassRegistry::create<Protocol>("Twice")->name(), "second");
    EXPECT_EQ(ClassRegistry::create<Page>("Twice")->kind(), 7);
    // One call drops the name for both bases, which is why the second call finds nothing and
    // returns false.
    EXPECT_TRUE(ClassRegistry::unregisterClass("Twice"));
    EXPECT_FALSE(ClassRegistry::unregisterClass("Twice"));
    EXPECT_FALSE(ClassRegistry::isRegistered("Twice"));
    EXPECT_EQ(ClassRegistry::create<Protocol>("Twice"), nullptr);
    EXPECT_TRUE(ClassRegistry::isRegistered("StaticProtocol"));
}

TEST(ClassRegistryTests, EmptyFactoryIsNotRegistered)
{
    ClassRegistry::registerClass<Protocol>("Empty", nullptr);
    EXPECT_FALSE(ClassRegistry::isRegistered("Empty"));
}

TEST(ClassRegistryTests, FactoryMayLookUpOtherClasses)
{
    // The factory calls back into the registry while create is running. This would deadlock if
    // create held a non-recursive lock around the factory call.
    ClassRegistry::registerClass<Protocol>("Outer", [] {
        auto inner = ClassRegistry::create<Protocol>("StaticProtocol");
        return std::make_shared<Named>("outer+" + (inner ? inner->name() : std::string("none")));
    });
    EXPECT_EQ(ClassRegistry::create<Protocol>("Outer")->name(), "outer+static");
    ClassRegistry::unregisterClass("Outer");
}

TEST(ClassRegistryTests, ConcurrentRegistrationAndLookup)
{
    std::atomic<int> made { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is copied because the loop changes it; made may be a reference because the threads are
        // joined before it goes away.
        threads.emplace_back([t, &made] {
            for (int i = 0; i < 200; ++i) {
                // Thread and index make the name unique, such as Concurrent2_17, so no other
                // thread can replace or remove it between the calls below.
                std::string name = "Concurrent" + std::to_string(t) + "_" + std::to_string(i);
                ClassRegistry::registerClass<Protocol>(
                    name, [name] { return std::make_shared<Named>(name); });
                auto object = ClassRegistry::create<Protocol>(name);
                if (object && object->name() == name)
                    ++made;
                ClassRegistry::unregisterClass(name);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // 4 threads times 200 rounds; a lookup that failed or returned another thread's object would
    // leave the count short.
    EXPECT_EQ(made.load(), 800);
    EXPECT_FALSE(ClassRegistry::isRegistered("Concurrent0_0"));
}
