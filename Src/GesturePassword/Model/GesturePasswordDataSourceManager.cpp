/*
 * Keeps one gesture record per login name in a cached array of one-key dictionaries and writes the
 * whole array back on a change. Readers go through record(), which looks up the element of the
 * name that is current at that moment. Writers build a complete replacement record and hand it to
 * putRecord(), so a field they want to keep must be copied from the old record first. The cache
 * array_ is the shared state; it is filled on demand by gestureDataArray() and dropped by reset().
 */
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/GesturePassword/Model/GesturePasswordStore.h"

#include <algorithm>

using platform::Value;

GesturePasswordDataSourceManager& GesturePasswordDataSourceManager::sharedInstance()
{
    static GesturePasswordDataSourceManager* instance = new GesturePasswordDataSourceManager();
    return *instance;
}

// Empties the cache and leaves the file alone. A reference obtained earlier from
// gestureDataArray() dangles after this call.
void GesturePasswordDataSourceManager::reset()
{
    array_.reset();
}

std::string GesturePasswordDataSourceManager::userNameKey() const
{
    // The texts "null" and "(null)" count as no name, so they share the empty key with a missing
    // name.
    const std::string name = Config::currentConfig().username();
    if (name == "null" || name == "(null)")
        return {};
    return name;
}

const Value& GesturePasswordDataSourceManager::gestureDataArray()
{
    // A failed read or a root that is not an array counts as an empty list, and that result is
    // cached too, until reset().
    if (!array_) {
        auto read = GesturePasswordStore().readGestureDataFromFile();
        array_ = read && read->isArray() ? *read : Value::array();
    }
    return *array_;
}

std::optional<Value> GesturePasswordDataSourceManager::getGestureDic()
{
    const std::string key = userNameKey();
    for (const auto& element : gestureDataArray().arrayItems()) {
        // An empty dictionary has no first entry, so begin() must not be dereferenced for it.
        if (!element.isDictionary() || element.dictionaryItems().empty())
            continue;
        // Comparing the first key is enough because putRecord() writes elements with exactly one
        // key.
        if (element.dictionaryItems().begin()->first == key)
            return element;
    }
    return std::nullopt;
}

Value GesturePasswordDataSourceManager::record()
{
    auto element = getGestureDic();
    // A default Value stands for "no record"; getGesturePassword() and isExistCurrentGestureData()
    // recognise it by isDictionary() being false.
    if (!element)
        return Value();
    return element->dictionaryItems().begin()->second;
}

void GesturePasswordDataSourceManager::putRecord(Value record)
{
    // Called for its side effect: array_ must be loaded before it is dereferenced below, and the
    // records of other names must be there to be written back.
    gestureDataArray();
    const std::string key = userNameKey();
    auto& items = array_->mutableArray();
    // Removes every element under this key, so duplicates collapse into the one appended below.
    // Other names keep their order.
    items.erase(std::remove_if(items.begin(), items.end(),
                    [&](const Value& element) {
                        return element.isDictionary() && !element.dictionaryItems().empty()
                            && element.dictionaryItems().begin()->first == key;
                    }),
        items.end());
    Value element = Value::dictionary();
    element.set(key, std::move(record));
    items.push_back(std::move(element));
    GesturePasswordStore().writeGestureData(*array_);
}

// Reads a flag stored as text, the form the update methods write ("1" or "0"), or as a number. A
// value of another type counts as false.
bool GesturePasswordDataSourceManager::flagOf(const Value& value)
{
    if (value.isString())
        return Value(value.string()).boolValue();
    return value.isNumber() && value.boolValue();
}

std::string GesturePasswordDataSourceManager::digestOfPattern(const std::string& patternText)
{
    // The device id is part of the hashed text, so a stored digest stops matching when that id
    // changes.
    return MD5EncodedString(patternText + InsureValidate::keychainDevice());
}

bool GesturePasswordDataSourceManager::isRawPattern(const std::string& stored)
{
    // An MD5 text has 32 characters, so the length limit alone keeps a digest from being taken for
    // a raw pattern. "1478" passes; "14a8" fails on the letter.
    return !stored.empty() && stored.size() <= 9
        && std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool GesturePasswordDataSourceManager::patternMatches(
    const std::string& stored, const std::string& patternText)
{
    // A cleared gesture is stored as an empty password; without this test it would match an empty
    // drawing.
    if (stored.empty() || patternText.empty())
        return false;
    if (isRawPattern(stored))
        return stored == patternText;
    return stored == digestOfPattern(patternText);
}

void GesturePasswordDataSourceManager::storeGesturePasswordDocuments(const GesturePasswordDTO& dto)
{
    // Replaces the whole record and takes both flags from the DTO, without looking at an earlier
    // record.
    putRecord(Value::dictionary({ { "password", Value(digestOfPattern(dto.password)) },
        { "isStartLock", Value(dto.isStartLock) }, { "isShowGesture", Value(dto.isShowGesture) } }));
}

void GesturePasswordDataSourceManager::updateGesturePassword(const std::string& patternText)
{
    // Placeholder texts are refused before hashing, because their digest could not be told from
    // that of a real pattern later.
    if (patternText.empty() || patternText == "null" || patternText == "(null)")
        return;
    // putRecord() replaces the record as a whole, so both flags are carried over here, normalised
    // to "1" or "0".
    const Value old = record();
    putRecord(Value::dictionary({ { "password", Value(digestOfPattern(patternText)) },
        { "isStartLock", Value(flagOf(old["isStartLock"]) ? "1" : "0") },
        { "isShowGesture", Value(flagOf(old["isShowGesture"]) ? "1" : "0") } }));
}

void GesturePasswordDataSourceManager::updataIsShowGesture(const std::string& value)
{
    const Value old = record();
    // The password is copied as stored, whether digest or raw. Hashing it again would make
    // patternMatches() fail for the right drawing.
    putRecord(Value::dictionary({ { "password", Value(platform::stringOnly(old, "password")) },
        { "isStartLock", Value(flagOf(old["isStartLock"]) ? "1" : "0") },
        { "isShowGesture", Value(value) } }));
}

void GesturePasswordDataSourceManager::deleteGestureData()
{
    const Value old = record();
    // Clears the password but keeps the record, so isExistCurrentGestureData() stays true and both
    // flags survive. Without an earlier record this creates one.
    putRecord(Value::dictionary(
        { { "password", Value("") }, { "isStartLock", Value(flagOf(old["isStartLock"]) ? "1" : "0") },
            { "isShowGesture", Value(flagOf(old["isShowGesture"]) ? "1" : "0") } }));
}

void GesturePasswordDataSourceManager::closeGesture()
{
    // Unlike deleteGestureData(), this ignores the old flags: the lock goes off and the trace
    // setting returns to shown.
    putRecord(Value::dictionary(
        { { "password", Value("") }, { "isStartLock", Value("0") }, { "isShowGesture", Value("1") } }));
}

std::optional<std::string> GesturePasswordDataSourceManager::getGesturePassword()
{
    const Value r = record();
    if (!r.isDictionary())
        return std::nullopt;
    // An empty result means that a record exists but its password is cleared or not text; having
    // no record at all gives nullopt above.
    const Value& password = r["password"];
    return password.isString() ? password.string() : std::string();
}

bool GesturePasswordDataSourceManager::getStartLock()
{
    return flagOf(record()["isStartLock"]);
}

bool GesturePasswordDataSourceManager::getShowGesture()
{
    return flagOf(record()["isShowGesture"]);
}

bool GesturePasswordDataSourceManager::isExistCurrentGestureData()
{
    return record().isDictionary();
}
