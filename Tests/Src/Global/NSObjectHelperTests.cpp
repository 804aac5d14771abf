/*
 * Checks properties_aps(), which turns a KVPropertyObject into a dictionary by walking its
 * declared properties. Each test pairs declared class names with values in a freely filled record
 * and compares the dictionary that comes out. The declared class decides what happens: nested
 * objects become dictionaries, interface classes are left out, and a missing or unknown class is
 * left out with a log line. The tests' own classes are known by name through the ClassRegistry, so
 * the fixture registers them before each test and removes them afterwards.
 */
#include "Src/Global/Dto2Dictionary/NSObject+Helper.h"

#include "Platform/Foundation/ClassRegistry.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/UI/View.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::Value;

// A record whose declarations and values a test sets freely.
class Record : public KVPropertyObject {
public:
    // Kept as a list beside the map, because the map sorts by name and would lose the declaration
    // order that the result has to follow.
    std::vector<KVPropertyDeclaration> declarations;
    std::map<std::string, KVPropertyValue> values;

    void declare(std::string name, std::string className, KVPropertyValue value = {})
    {
        // The name is copied here and moved only in the next statement; moving it first would
        // leave the declaration with a name that no longer matches its value.
        declarations.push_back({ name, std::move(className) });
        values[std::move(name)] = std::move(value);
    }
    std::vector<KVPropertyDeclaration> declaredProperties() const override { return declarations; }
    KVPropertyValue valueForProperty(const std::string& name) const override
    {
        // A name without a value answers an empty KVPropertyValue; looking it up with operator[]
        // is not possible in a const method.
        auto found = values.find(name);
        return found == values.end() ? KVPropertyValue {} : found->second;
    }
};

// Adds nothing to Record, but gives nested objects a class that can be registered under its own
// name.
class CardRecord : public Record { };
class HeaderView : public platform::ui::View {
public:
    HeaderView()
        : View({})
    {
    }
};

class PropertiesApsTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The two names go in under different bases, CardRecord as a property object and
        // HeaderView as a view, which is how one can be described and the other left out.
        platform::ClassRegistry::registerClass<KVPropertyObject>(
            "CardRecord", [] { return std::make_shared<CardRecord>(); });
        platform::ClassRegistry::registerClass<platform::ui::View>(
            "HeaderView", [] { return std::make_shared<HeaderView>(); });
        log_ = std::make_shared<platform::Logger::MemorySink>();
        platform::Logger::addSink(log_);
    }
    void TearDown() override
    {
        // The logger and the registry are shared by the whole process, so the sink and both names
        // would otherwise reach into later tests.
        platform::Logger::removeSink(log_);
        platform::ClassRegistry::unregisterClass("CardRecord");
        platform::ClassRegistry::unregisterClass("HeaderView");
        PlatformTest::TearDown();
    }
    std::vector<std::string> verboseMessages() const
    {
        std::vector<std::string> texts;
        for (const auto& message : log_->messages()) {
            // Compared for equality and not by mask, so a message counts only if Verbose is its
            // one flag.
            if (message.flag == static_cast<unsigned>(platform::LogFlag::Verbose))
                texts.push_back(message.message);
        }
        return texts;
    }
    std::shared_ptr<platform::Logger::MemorySink> log_;
};

TEST_F(PropertiesApsTest, ValuesAsTheyAreNestedObjectsAsDictionariesInDeclarationOrder)
{
    auto card = std::make_shared<CardRecord>();
    card->declare("cardNo", "NSString", Value("6222 0000"));
    card->declare("balance", "NSDecimalNumber", Value(1250));

    Record user;
    user.declare("userName", "NSMutableString", Value("王小明"));
    user.declare("tags", "NSArray", Value::array({ "a", 1 }));
    user.declare("extra", "NSMutableDictionary", Value::dictionary({ { "k", "v" } }));
    user.declare("isVip", "NSNumber", Value(true));
    user.declare("card", "CardRecord", std::shared_ptr<const KVPropertyObject>(card));
    // This property and the next two keep their keys in the result, each with the null object,
    // though one has no text, one holds null itself and one lacks its object.
    user.declare("nickName", "NSString"); // holds nothing
    user.declare("marker", "NSNull", Value()); // the null object
    user.declare("spareCard", "CardRecord"); // no object

    const Value expected = Value::dictionary({
        { "userName", "王小明" },
        { "tags", Value::array({ "a", 1 }) },
        { "extra", Value::dictionary({ { "k", "v" } }) },
        { "isVip", true },
        { "card", Value::dictionary({ { "cardNo", "6222 0000" }, { "balance", 1250 } }) },
        { "nickName", Value() },
        { "marker", Value() },
        { "spareCard", Value() },
    });
    const Value result = properties_aps(user);
    EXPECT_EQ(result, expected) << result.description();
    // The order is collected and compared by itself, so it is checked whether or not the equality
    // of two dictionaries looks at it.
    std::vector<std::string> keys;
    for (const auto& [key, value] : result.dictionaryItems())
        keys.push_back(key);
    EXPECT_EQ(keys,
        (std::vector<std::string> {
            "userName", "tags", "extra", "isVip", "card", "nickName", "marker", "spareCard" }));
    EXPECT_TRUE(verboseMessages().empty());
}

TEST_F(PropertiesApsTest, InterfaceObjectsAreLeftOutAndClasslessPropertiesLogOnce)
{
    Record page;
    page.declare("title", "NSString", Value("转账"));
    // It does hold a value, which shows that the declared class alone is enough to leave it out.
    page.declare("icon", "UIImage", Value("not read"));
    page.declare("button", "UIButton");
    page.declare("controller", "UINavigationController");
    page.declare("header", "HeaderView"); // the app's view, known to the registry as a view
    page.declare("count", ""); // an integer: no class
    page.declare("gadget", "NoSuchClass");

    EXPECT_EQ(properties_aps(page), Value::dictionary({ { "title", "转账" } }));
    // Exactly two lines, in declaration order: the four interface properties are dropped without a
    // message.
    EXPECT_EQ(verboseMessages(),
        (std::vector<std::string> {
            "Exception:property \"count\" is of no class",
            "Exception:property \"gadget\" is of the unknown class NoSuchClass",
        }));
}

TEST_F(PropertiesApsTest, OnlyTheClassesOwnDeclarationsCountAndACycleEndsInTheNullObject)
{
    // A record that declares one property of its own answers that one only.
    Record derived;
    derived.declare("level", "NSString", Value("gold"));
    EXPECT_EQ(properties_aps(derived), Value::dictionary({ { "level", "gold" } }));

    // Two records that point at each other: the object already being described is not entered again.
    auto first = std::make_shared<CardRecord>();
    auto second = std::make_shared<CardRecord>();
    first->declare("name", "NSString", Value("first"));
    first->declare("next", "CardRecord", std::shared_ptr<const KVPropertyObject>(second));
    second->declare("name", "NSString", Value("second"));
    second->declare("next", "CardRecord", std::shared_ptr<const KVPropertyObject>(first));
    // The walk enters first, then second through "next"; there "next" leads back to first, which
    // is still being described, so it becomes the null object and the walk ends.
    const Value result = properties_aps(*first);
    EXPECT_EQ(result,
        Value::dictionary({
            { "name", "first" },
            { "next", Value::dictionary({ { "name", "second" }, { "next", Value() } }) },
        }));
    // Break the cycle so the records go away.
    second->values["next"] = KVPropertyValue {};
}

TEST_F(PropertiesApsTest, AValueWhereAnObjectIsDeclaredGivesTheNullObject)
{
    Record record;
    // The mismatch is tried both ways, a text where an object is declared and an object where a
    // text is declared. Both keys stay in the result.
    record.declare("card", "CardRecord", Value("not an object"));
    record.declare(
        "name", "NSString", std::shared_ptr<const KVPropertyObject>(std::make_shared<CardRecord>()));
    EXPECT_EQ(properties_aps(record), Value::dictionary({ { "card", Value() }, { "name", Value() } }));
}

} // namespace
