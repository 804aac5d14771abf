#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A persistent store of small settings: keys to property-list values (texts, numbers, bools, data,
// dates, arrays, dictionaries). Stored values sit over a layer of registered defaults, which are
// never written to disk. Changes are kept in memory and written atomically to the property-list
// file (binary; an XML one is read too) by synchronize(), and also when the store is destroyed or the
// standard store is reset; the file's bytes are on disk before they replace the old ones, but a crash
// of the system may take back the latest write. A write that would put the bytes the file already
// holds is left out.
// Null values inside arrays and dictionaries have no property-list form and are not stored.
// Typed reads never fail: a missing key or a value of another kind answers a safe default.
// Thread-safe.
class UserDefaults {
public:
    // The app's store, <home>/Library/Preferences/<bundle identifier>.plist (the identifier of the
    // main bundle, or "com.wallet.client"), read when first used. It follows the home folder: after
    // Home::setRoot it reads the new home's file at its next use. Changes still pending then go to the
    // old home's file while that home is there; a removed home is not made again.
    static UserDefaults& standard();
    // Writes pending changes of the standard store, forgets its values and registered defaults, and
    // reads it again from the current home folder. For tests; references to the standard store stay
    // valid.
    static void resetStandard();

    // A store kept in the property-list file at `path`, read now.
    explicit UserDefaults(std::string path);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The stored value, else the registered default, else the null object.
    Value objectForKey(std::string_view key) const;
    // A text, or a number's text (integers plainly, doubles as %@ prints them); else empty.
    std::string stringForKey(std::string_view key) const;
    // Numbers and numeric texts convert; anything else is 0 / false.
    long integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    Data dataForKey(std::string_view key) const;
    Value::Array arrayForKey(std::string_view key) const;
    Value::Dictionary dictionaryForKey(std::string_view key) const;

    // Storing the null object removes the key.
    void setObject(Value value, std::string_view key);
    void setInteger(long value, std::string_view key);
    void setDouble(double value, std::string_view key);
    void setBool(bool value, std::string_view key);
    void removeObjectForKey(std::string_view key);

    // Values that answer for keys that hold nothing stored; merged into the registered ones.
    void registerDefaults(const Value::Dictionary& defaults);
    // The registered defaults overlaid with the stored values.
    Value::Dictionary dictionaryRepresentation() const;

    // Writes pending changes now; false when the file could not be written (the changes stay pending).
    // The standard store writes only into its home's existing preferences folder.
    bool synchronize();

    std::string path() const;

private:
    struct State;
    UserDefaults();
    std::unique_ptr<State> state_;
};

} // namespace platform
