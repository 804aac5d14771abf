#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "KVCommonLibs/KVCommon/DTO/KVPageDTO.h"
#include "KVCommonLibs/KVFoundation/Model/KVBaseModel.h"
#include "Platform/Foundation/ClassRegistry.h"
#include "Platform/Foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <thread>

using platform::Value;

namespace {

class UserDTO : public CommonDTO {
public:
    std::string userId = "initial";
    std::string amount;
    Value cards;
    void encodeFromDictionary(const Value& dictionary) override
    {
        CommonDTO::encodeFromDictionary(dictionary);
        readString(dictionary, "userId", userId);
        readString(dictionary, "amount", amount);
        readValue(dictionary, "cards", cards);
    }
};

TEST(CommonDTOTest, EncodeStringFromDictionary)
{
    struct Case {
        Value dictionary;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        { Value::dictionary({ { "amount", 1200 } }), "1200" },
        { Value::dictionary({ { "amount", "1200" } }), "1200" },
        { Value::dictionary({ { "amount", true } }), "1" },
        { Value::dictionary({ { "amount", "null" } }), "null" },
        { Value::dictionary({ { "amount", Value::array({ 1 }) } }), std::nullopt },
        { Value::dictionary({ { "amount", nullptr } }), std::nullopt },
        { Value::dictionary(), std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeStringFromDictionary(c.dictionary, "amount"), c.expected) << c.dictionary.toJSON();
    EXPECT_TRUE(EncodeArrayFromDictionary(Value::dictionary({ { "a", Value::array({}) } }), "a"));
    EXPECT_FALSE(EncodeArrayFromDictionary(Value::dictionary({ { "a", "x" } }), "a"));
}

TEST(CommonDTOTest, NullLikeValuesLeaveFieldsUnchanged)
{
    for (const Value& nullLike : { Value("null"), Value("(null)"), Value() }) {
        auto record
            = CommonDTO::dtoFromDic<UserDTO>(Value::dictionary({ { "userId", nullLike }, { "amount", 5 } }));
        EXPECT_EQ(record->userId, "initial");
        EXPECT_EQ(record->amount, "5");
    }
    auto filled = CommonDTO::dtoFromDic<UserDTO>(
        Value::dictionary({ { "userId", "u1" }, { "cards", Value::array({ 1 }) } }));
    EXPECT_EQ(filled->userId, "u1");
    EXPECT_EQ(filled->cards, Value::array({ 1 }));

    KVPageDTO page;
    page.encodeFromDictionary(Value::dictionary({ { "pageSize", 9 } }));
    EXPECT_EQ(page.pageSize(), 0);
}

class CardModel : public KVBaseModel {
public:
    Value number;

protected:
    bool respondsToSetter(const std::string& setter) const override { return setter == "setNumber:"; }
    bool setValueForSetter(const std::string& setter, const Value& value) override
    {
        if (setter != "setNumber:")
            return false;
        number = value;
        return true;
    }
};
REGISTER_CLASS(KVBaseModel, CardModel);

class PersonModel : public KVBaseModel {
public:
    Value name = "unset";
    Value city;
    std::vector<std::shared_ptr<CardModel>> cards;
    bool mapped = false;
    std::vector<bool> setterOnMainThread;

    Value attributeMapDictionary() const override
    {
        if (!mapped)
            return {};
        return Value::dictionary({ { "name", "info.name" }, { "city", "info.address.city" },
            { "cards", Value::dictionary({ { kClassKey, "CardModel" }, { kPathKey, "wallet.cards" } }) } });
    }

protected:
    bool respondsToSetter(const std::string& setter) const override
    {
        return setter == "setName:" || setter == "setCity:" || setter == "setCards:";
    }
    bool setValueForSetter(const std::string& setter, const Value& value) override
    {
        setterOnMainThread.push_back(platform::RunLoop::main().isCurrent());
        if (setter == "setName:")
            name = value;
        else if (setter == "setCity:")
            city = value;
        else
            return false;
        return true;
    }
    bool setModelsForSetter(
        const std::string& setter, std::vector<std::shared_ptr<KVBaseModel>> models) override
    {
        if (setter != "setCards:")
            return false;
        cards.clear();
        for (auto& model : models)
            cards.push_back(std::dynamic_pointer_cast<CardModel>(model));
        return true;
    }
};

TEST(KVBaseModelTest, IdentityMapSetsKnownPropertiesOnly)
{
    auto person = KVBaseModel::initWithDataDic<PersonModel>(
        Value::dictionary({ { "name", "a" }, { "unknown", "b" } }));
    EXPECT_EQ(person->name, Value("a"));
    person->setAttributes(Value::dictionary({ { "name", nullptr } }));
    EXPECT_TRUE(person->name.isNull()) << "the null marker clears the property";
    EXPECT_EQ(KVBaseModel::setterSeletorWithAttibuteName("userName"), "setUserName:");
}

TEST(KVBaseModelTest, KeyPathsAndListMappings)
{
    auto person = std::make_shared<PersonModel>();
    person->mapped = true;
    person->setAttributes(Value::dictionary({
        { "info", Value::dictionary({ { "name", "li" } }) },
        { "wallet",
            Value::dictionary({ { "cards",
                Value::array(
                    { Value::dictionary({ { "number", "1" } }), Value::dictionary({ { "number", "2" } }),
                        Value::dictionary({ { "number", "3" } }) }) } }) },
    }));
    EXPECT_EQ(person->name, Value("li"));
    EXPECT_TRUE(person->city.isNull()) << "a missing key path leaves it absent";
    ASSERT_EQ(person->cards.size(), 3u);
    EXPECT_EQ(person->cards[0]->number, Value("1"));
    EXPECT_EQ(person->cards[2]->number, Value("3"));

    person->setAttributes(
        Value::dictionary({ { "wallet", Value::dictionary({ { "cards", Value::array({}) } }) } }));
    EXPECT_TRUE(person->cards.empty());
}

TEST(KVBaseModelTest, SettersRunOnTheMainThreadWhateverThreadFills)
{
    auto person = std::make_shared<PersonModel>();
    std::thread filler([&] { person->setAttributes(Value::dictionary({ { "name", "from thread" } })); });
    // The main loop serves the filler's setter calls while it waits.
    bool finished = false;
    while (!finished) {
        platform::RunLoop::main().runPending();
        finished = person->name == Value("from thread");
    }
    filler.join();
    ASSERT_EQ(person->setterOnMainThread.size(), 1u);
    EXPECT_TRUE(person->setterOnMainThread[0]);
}

} // namespace
