#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/GesturePassword/Model/GesturePasswordDTO.h"

#include <optional>
#include <string>

// The gesture-lock settings of the stored login name (`Config` username): lock on, trace shown and
// the pattern digest, one record per name, all kept in the encrypted gesture file. The array is read
// once per process; every change puts the user's record last and rewrites the file. Main thread.
class GesturePasswordDataSourceManager {
public:
    static GesturePasswordDataSourceManager& sharedInstance();

    void storeGesturePasswordDocuments(const GesturePasswordDTO& dto);
    void updateGesturePassword(const std::string& patternText);
    void updataIsShowGesture(const std::string& value);
    void deleteGestureData();
    void closeGesture();

    // The stored "password" text, none without a record.
    std::optional<std::string> getGesturePassword();
    bool getStartLock();
    bool getShowGesture();
    bool isExistCurrentGestureData();

    std::optional<platform::Value> getGestureDic();
    std::string userNameKey() const;
    const platform::Value& gestureDataArray();

    // The digest of a pattern text on this device: upper-case MD5 of the text and the keychain id.
    static std::string digestOfPattern(const std::string& patternText);
    // An older version stored the bare pattern: at most 9 characters, all digits.
    static bool isRawPattern(const std::string& stored);
    // Whether a drawn pattern matches the stored value (raw or digest).
    static bool patternMatches(const std::string& stored, const std::string& patternText);

    // A new process: the array is read from the file again on next use.
    void reset();

private:
    GesturePasswordDataSourceManager() = default;
    platform::Value record();
    void putRecord(platform::Value record);
    static bool flagOf(const platform::Value& value);

    std::optional<platform::Value> array_;
};
