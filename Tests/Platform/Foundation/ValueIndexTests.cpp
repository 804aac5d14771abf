// The hash index of big dictionaries: look-ups must answer exactly as the ordered scan does through
// every kind of write, and copies must stay independent.
#include "Platform/Foundation/Value.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

using platform::Value;

namespace {

// The dictionary must hold exactly the model's keys and values, in the order given.
void expectSame(const Value::Dictionary& dictionary, const std::map<std::string, int>& model,
    const std::vector<std::string>& order, const std::string& when)
{
    ASSERT_EQ(dictionary.size(), model.size()) << when;
    ASSERT_EQ(dictionary.keys(), order) << when;
    for (const auto& [key, number] : model) {
        const Value* found = dictionary.find(key);
        ASSERT_NE(found, nullptr) << when << ": " << key;
        EXPECT_EQ(found->integerValue(), number) << when << ": " << key;
    }
    EXPECT_EQ(dictionary.isIndexed(), dictionary.size() > Value::Dictionary::kIndexThreshold) << when;
}

TEST(ValueIndexTests, RandomWritesAgreeWithAModel)
{
    // Also with room reserved beforehand, as a parsed object has: its index is then sized for it.
    for (const std::size_t room : { std::size_t { 0 }, std::size_t { 400 } }) {
        std::mt19937 random(20240611);
        Value::Dictionary dictionary;
        dictionary.reserve(room);
        std::map<std::string, int> model;
        std::vector<std::string> order;
        for (int step = 0; step < 6000; ++step) {
            // Few enough distinct keys that replacements and removals of present keys are common, and the
            // size wanders up and down across the index threshold.
            const int range = step < 3000 ? 300 : 24;
            std::string key = "k" + std::to_string(random() % range);
            const int action = static_cast<int>(random() % 10);
            if (action < 6) {
                dictionary.set(key, step);
                if (!model.count(key))
                    order.push_back(key);
                model[key] = step;
            } else {
                bool removed = dictionary.remove(key);
                EXPECT_EQ(removed, model.erase(key) == 1) << key;
                std::erase(order, key);
            }
            EXPECT_EQ(dictionary.contains("absent" + key), false);
            if (step % 500 == 0)
                expectSame(dictionary, model, order,
                    "room " + std::to_string(room) + ", step " + std::to_string(step));
        }
        expectSame(dictionary, model, order, "room " + std::to_string(room) + ", the end");
        dictionary.clear();
        EXPECT_FALSE(dictionary.isIndexed());
        EXPECT_EQ(dictionary.find("k1"), nullptr);
    }
}

TEST(ValueIndexTests, ReplacingKeepsThePlaceAndTheIndex)
{
    Value value = Value::dictionary();
    for (int i = 0; i < 40; ++i)
        value.set("key" + std::to_string(i), i);
    ASSERT_TRUE(value.dictionaryItems().isIndexed());
    value.set("key7", "seven");
    EXPECT_EQ(value["key7"], Value("seven"));
    EXPECT_EQ(value.dictionaryItems().keys()[7], "key7");
    EXPECT_EQ(value.size(), 40u);
    // Removing shifts the later entries: each must still be found at its new place.
    ASSERT_TRUE(value.remove("key0"));
    for (int i = 1; i < 40; ++i)
        EXPECT_EQ(value["key" + std::to_string(i)].description(), i == 7 ? "seven" : std::to_string(i)) << i;
    EXPECT_FALSE(value.contains("key0"));
    EXPECT_EQ(value.dictionaryItems().keys().front(), "key1");
}

TEST(ValueIndexTests, CopiesOnWriteStayIndependent)
{
    Value original = Value::dictionary();
    for (int i = 0; i < 100; ++i)
        original.set("n" + std::to_string(i), i);
    Value copy = original;
    ASSERT_TRUE(copy.sharesPayloadWith(original));
    copy.set("n5", "changed");
    copy.set("added", true);
    copy.remove("n50");
    EXPECT_FALSE(copy.sharesPayloadWith(original));

    EXPECT_EQ(original.size(), 100u);
    EXPECT_EQ(original["n5"], Value(5));
    EXPECT_EQ(original["n50"], Value(50));
    EXPECT_FALSE(original.contains("added"));

    EXPECT_EQ(copy.size(), 100u);
    EXPECT_EQ(copy["n5"], Value("changed"));
    EXPECT_FALSE(copy.contains("n50"));
    EXPECT_EQ(copy["n99"], Value(99));
    EXPECT_EQ(copy["added"], Value(true));

    // A dictionary copied as a whole carries a working index.
    Value::Dictionary plain = original.dictionaryItems();
    EXPECT_TRUE(plain.isIndexed());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(plain.get("n" + std::to_string(i)), Value(i));
    Value::Dictionary assigned;
    assigned = plain;
    assigned.set("n0", -1);
    EXPECT_EQ(assigned.get("n0"), Value(-1));
    EXPECT_EQ(plain.get("n0"), Value(0));
    Value::Dictionary moved = std::move(assigned);
    EXPECT_EQ(moved.get("n99"), Value(99));
    EXPECT_EQ(moved.get("n0"), Value(-1));
}

TEST(ValueIndexTests, BigParsedObjectsKeepOrderLastDuplicateAndEquality)
{
    std::string text = "{";
    for (int i = 0; i < 1000; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k3\":\"again\"}";
    auto parsed = Value::fromJSON(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->size(), 1000u);
    EXPECT_EQ((*parsed)["k3"], Value("again"));
    EXPECT_EQ(parsed->dictionaryItems().keys()[3], "k3");
    EXPECT_EQ((*parsed)["k999"], Value(999));

    // Equality ignores order, also past the threshold.
    Value reversed = Value::dictionary();
    const auto keys = parsed->dictionaryItems().keys();
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        reversed.set(*it, (*parsed)[*it]);
    EXPECT_EQ(reversed, *parsed);
    reversed.set("k10", 11);
    EXPECT_NE(reversed, *parsed);
}

} // namespace

// A dictionary made at once from a reader's entries must hold exactly what `set` one after another
// leaves, below and past the index threshold: the first place of a key, the last value given to it.
TEST(ValueIndexTests, EntriesAtOnceAgreeWithSetOneAfterAnother)
{
    std::mt19937 random(77);
    for (const int count : { 0, 1, 5, 16, 17, 40, 3000 }) {
        for (const int keyRange : { 3, 30, 100000 }) {
            SCOPED_TRACE(std::to_string(count) + " entries over " + std::to_string(keyRange) + " keys");
            std::vector<Value::Entry> entries;
            Value::Dictionary bySet;
            for (int i = 0; i < count; ++i) {
                std::string key = "e" + std::to_string(random() % static_cast<unsigned>(keyRange));
                entries.emplace_back(key, Value(i));
                bySet.set(key, i);
            }
            const Value::Dictionary atOnce = Value::Dictionary::fromEntries(std::move(entries));
            ASSERT_EQ(atOnce.keys(), bySet.keys());
            EXPECT_EQ(atOnce.isIndexed(), atOnce.size() > Value::Dictionary::kIndexThreshold);
            for (const auto& [key, value] : bySet) {
                const Value* found = atOnce.find(key);
                ASSERT_NE(found, nullptr) << key;
                EXPECT_EQ(*found, value) << key;
            }
            EXPECT_EQ(atOnce.find("absent"), nullptr);
            // It stays an ordinary dictionary for later writes.
            Value::Dictionary written = atOnce;
            written.set("later", true);
            EXPECT_EQ(written.keys().back(), "later");
            EXPECT_TRUE(written.get("later").boolValue());
        }
    }
}

// An object read from JSON must hold exactly what `set` one after another leaves, below and past the
// index threshold, with keys repeated (also so often that fewer than the threshold remain), values of
// every kind and a repeat whose first value was a container.
TEST(ValueIndexTests, ParsedObjectsAgreeWithSetOneAfterAnother)
{
    std::mt19937 random(4242);
    const std::vector<std::pair<std::string, Value>> kinds = {
        { "\"short\"", Value("short") },
        { "\"a text longer than fits in place\"", Value("a text longer than fits in place") },
        { "-17", Value(-17) },
        { "18446744073709551615", Value(18446744073709551615.0) },
        { "2.5", Value(2.5) },
        { "true", Value(true) },
        { "false", Value(false) },
        { "null", Value() },
        { "[1,{\"in\":2}]", Value::array({ 1, Value::dictionary({ { "in", 2 } }) }) },
        { "{\"x\":[]}", Value::dictionary({ { "x", Value::array() } }) },
    };
    for (const int count : { 0, 1, 16, 17, 18, 40, 3000 }) {
        for (const int keyRange : { 2, 16, 17, 100000 }) {
            SCOPED_TRACE(std::to_string(count) + " entries over " + std::to_string(keyRange) + " keys");
            std::string text = "{";
            Value::Dictionary bySet;
            for (int i = 0; i < count; ++i) {
                const std::string key = "key" + std::to_string(random() % static_cast<unsigned>(keyRange));
                const auto& [json, value] = kinds[random() % kinds.size()];
                text += (i > 0 ? ",\"" : "\"") + key + "\":" + json;
                bySet.set(key, value);
            }
            text += "}";
            std::string error;
            const auto parsed = Value::fromJSON(text, &error);
            ASSERT_TRUE(parsed.has_value()) << error;
            const Value::Dictionary& read = parsed->dictionaryItems();
            ASSERT_EQ(read.keys(), bySet.keys());
            EXPECT_EQ(read.isIndexed(), read.size() > Value::Dictionary::kIndexThreshold);
            for (const auto& [key, value] : bySet) {
                const Value* found = read.find(key);
                ASSERT_NE(found, nullptr) << key;
                EXPECT_EQ(*found, value) << key;
            }
            EXPECT_EQ(read.find("key"), nullptr);
            EXPECT_EQ(read.find("absent"), nullptr);
            // It stays an ordinary dictionary for later writes.
            Value written = *parsed;
            written.set("key0", "again");
            written.remove("key1");
            written.set("later", true);
            EXPECT_EQ(written["later"], Value(true));
            EXPECT_EQ(written["key0"], Value("again"));
            EXPECT_FALSE(written.contains("key1"));
            EXPECT_EQ(written.dictionaryItems().keys().back(), "later");
        }
    }
}

// Look-ups in indexes of many sizes: each slot keeps fewer bits of its key's hash as the table grows, so
// every present key must be found and no absent one, at each size.
TEST(ValueIndexTests, EveryTableSizeFindsItsKeys)
{
    for (const int count : { 17, 33, 64, 65, 1000, 40000, 140000 }) {
        std::string text = "{";
        for (int i = 0; i < count; ++i)
            text += (i > 0 ? ",\"n" : "\"n") + std::to_string(i) + "\":" + std::to_string(i);
        const auto parsed = Value::fromJSON(text + "}");
        ASSERT_TRUE(parsed.has_value()) << count;
        Value::Dictionary bySet;
        for (int i = 0; i < count; ++i)
            bySet.set("n" + std::to_string(i), i);
        const Value::Dictionary* both[] = { &parsed->dictionaryItems(), &bySet };
        for (const Value::Dictionary* dictionary : both) {
            int wrong = 0;
            for (int i = 0; i < count; ++i) {
                const Value* found = dictionary->find("n" + std::to_string(i));
                wrong += found == nullptr || found->integerValue() != i ? 1 : 0;
                wrong += dictionary->contains("m" + std::to_string(i)) ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0) << count << (dictionary == &bySet ? " by set" : " parsed");
        }
    }
}
