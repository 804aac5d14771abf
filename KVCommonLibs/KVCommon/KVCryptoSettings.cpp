/*
 * Holds one process-wide salt and vector behind a single mutex. The getters return copies made
 * under the lock, so a later set does not change a value a caller already has.
 */
#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"

#include <mutex>

namespace {

constexpr const char* kDefaultSalt = "qd731648";
const platform::Data kDefaultDESVector { 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08 };

struct Values {
    std::mutex mutex;
    std::string salt = kDefaultSalt;
    platform::Data vector = kDefaultDESVector;
};

// The instance is created on the first call, and the language makes that creation thread-safe.
Values& values()
{
    static Values instance;
    return instance;
}

} // namespace

std::string KVCryptoSettings::pbeSalt()
{
    std::lock_guard lock(values().mutex);
    return values().salt;
}

void KVCryptoSettings::setPBESalt(std::string salt)
{
    std::lock_guard lock(values().mutex);
    values().salt = std::move(salt);
}

platform::Data KVCryptoSettings::desInitializationVector()
{
    std::lock_guard lock(values().mutex);
    return values().vector;
}

void KVCryptoSettings::setDESInitializationVector(platform::Data vector)
{
    // The cipher needs exactly one block; a shorter value is filled with zero bytes, a longer one cut.
    vector.resize(8, 0);
    // The vector is brought to 8 bytes before the lock is taken, so readers never see another
    // length: 3 bytes gain 5 zero bytes, and 10 lose the last 2.
    std::lock_guard lock(values().mutex);
    values().vector = std::move(vector);
}

void KVCryptoSettings::reset()
{
    // Both values change under one lock, so no other call runs between the two assignments.
    std::lock_guard lock(values().mutex);
    values().salt = kDefaultSalt;
    values().vector = kDefaultDESVector;
}
