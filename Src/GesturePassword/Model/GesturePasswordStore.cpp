/*
 * Describes the gesture file once, by its name, key account and older keys, and passes that
 * description to the shared kvPass functions for key lookup, writing and reading. Nothing is held
 * between calls, so the device identifiers are fetched anew each time.
 */
#include "Src/GesturePassword/Model/GesturePasswordStore.h"

#include "KVCommonLibs/KVFoundation/RSA/KVRSAKeyPaths.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Device/Device.h"

namespace {

// Older versions encrypted the file under the keychain device id, and before that under the vendor
// identifier.
KVPassKeyedFile gestureKeyedFile()
{
    // One description for all three operations keeps them on the same file name and keychain
    // account.
    return { GesturePasswordStore::kFileName, GesturePasswordStore::kKeyAccount, "Gesture-data",
        "Gesture-data",
        { InsureValidate::keychainDevice(), platform::device::Device::current().identifierForVendor() } };
}

} // namespace

std::string GesturePasswordStore::gestureFilePath()
{
    return KVPassDirectoryPath() + "/" + kFileName;
}

std::optional<std::string> GesturePasswordStore::gestureFileKey()
{
    return kvPassFileKey(gestureKeyedFile());
}

void GesturePasswordStore::writeGestureData(const platform::Value& records)
{
    (void)kvPassWriteKeyedJSON(records, gestureKeyedFile());
}

std::optional<platform::Value> GesturePasswordStore::readGestureDataFromFile()
{
    return kvPassReadKeyedJSON(gestureKeyedFile());
}
