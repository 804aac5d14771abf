/*
 * Stores secrets in one encrypted file that is read, changed and rewritten whole by each
 * operation. A write takes the process-wide lock, decrypts and parses the file into a list of
 * items, edits the list, then serializes, seals and atomically replaces the file. Reading follows
 * the first half of that path and changes nothing on disk. The helpers report failures through a
 * status or an empty optional, which the public methods turn into a Result. Loading and saving do
 * not lock, so their callers must hold the mutex across both steps.
 */
#include "Platform/Foundation/Keychain.h"

#include "Platform/Foundation/Cipher.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/SecureRandom.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// On disk the store is these four bytes, then the nonce, then the sealed bytes. Changing them
// makes existing stores fail to decrypt, and the next write would set those aside.
constexpr std::uint8_t kMagic[4] = { 'W', 'K', 'C', '1' };
constexpr std::size_t kKeySize = Cipher::kGCMKeySize;
constexpr std::size_t kNonceSize = Cipher::kGCMNonceSize;
constexpr std::size_t kTagSize = Cipher::kGCMTagSize;

struct Item {
    std::string service;
    std::string account;
    Data secret;
};

// The items count only when status is kSuccess. An empty list with kSuccess is a valid store, as
// on first use.
struct Store {
    std::vector<Item> items;
    int status = Keychain::kSuccess;
    std::string message;
};

// One lock for every keychain object: two objects may name the same folder.
std::mutex& keychainMutex()
{
    // Allocated once and never destroyed, so it can still be locked while static objects are torn
    // down at exit. It is not recursive: code that holds it must not call a public operation.
    static auto* mutex = new std::mutex;
    return *mutex;
}

// Key bytes that are wiped when they go out of scope.
struct Key {
    std::uint8_t bytes[kKeySize] = {};
    ~Key() { Cipher::cleanse(bytes, sizeof bytes); }
};

Keychain::Result failure(int status, std::string message)
{
    Keychain::Result result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

// Appends a length as four bytes, lowest first, whatever the machine's byte order: 300 is 0x12C
// and becomes 2C 01 00 00. The length must fit in 32 bits.
void putLength(Data& out, std::size_t length)
{
    auto value = static_cast<std::uint32_t>(length);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putBytes(Data& out, const std::uint8_t* bytes, std::size_t size)
{
    putLength(out, size);
    out.insert(out.end(), bytes, bytes + size);
}

// Writes the item count, then service, account and secret for each item, each behind its own
// length. One item with three one-byte fields takes 4 + 3 * 5 = 19 bytes, and an empty list takes
// 4. deserialize must read the same order.
Data serialize(const std::vector<Item>& items)
{
    Data out;
    putLength(out, items.size());
    for (const Item& item : items) {
        putBytes(out, reinterpret_cast<const std::uint8_t*>(item.service.data()), item.service.size());
        putBytes(out, reinterpret_cast<const std::uint8_t*>(item.account.data()), item.account.size());
        putBytes(out, item.secret.data(), item.secret.size());
    }
    return out;
}

// A cursor over serialized bytes that refuses to read past the end. It keeps a reference, so the
// data must outlive it. pos_ never exceeds the size, which keeps the subtractions below from
// wrapping.
class Reader {
public:
    explicit Reader(const Data& data)
        : data_(data)
    {
    }
    bool length(std::uint32_t& value)
    {
        if (data_.size() - pos_ < 4)
            return false;
        // Builds the number from the highest byte down, the reverse of putLength: 2C 01 00 00
        // gives 0x12C, or 300.
        value = 0;
        for (int k = 3; k >= 0; --k)
            value = value << 8 | data_[pos_ + static_cast<std::size_t>(k)];
        pos_ += 4;
        return true;
    }
    bool bytes(Data& out)
    {
        std::uint32_t size = 0;
        // Compares the size with what is left instead of adding it to pos_, so a huge stored
        // length cannot overflow. With 10 bytes left, a length of 11 fails.
        if (!length(size) || data_.size() - pos_ < size)
            return false;
        out.assign(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
            data_.begin() + static_cast<std::ptrdiff_t>(pos_ + size));
        pos_ += size;
        return true;
    }
    bool text(std::string& out)
    {
        Data raw;
        if (!bytes(raw))
            return false;
        out.assign(raw.begin(), raw.end());
        return true;
    }
    bool atEnd() const { return pos_ == data_.size(); }

private:
    const Data& data_;
    std::size_t pos_ = 0;
};

std::optional<std::vector<Item>> deserialize(const Data& plain)
{
    Reader reader(plain);
    std::uint32_t count = 0;
    if (!reader.length(count))
        return std::nullopt;
    // No space is reserved from the stored count: a count that is too large simply fails at the
    // first item that is not there.
    std::vector<Item> items;
    for (std::uint32_t i = 0; i < count; ++i) {
        Item item;
        if (!reader.text(item.service) || !reader.text(item.account) || !reader.bytes(item.secret))
            return std::nullopt;
        items.push_back(std::move(item));
    }
    // Leftover bytes mean that the count and the contents disagree, so the whole list is refused
    // rather than partly accepted.
    if (!reader.atEnd())
        return std::nullopt;
    return items;
}

// The magic header is authenticated with the sealed bytes, so a file of another format never opens.
std::optional<Data> encrypt(const Key& key, const Data& plain)
{
    // A fresh nonce for each save is essential: GCM loses its protection when a nonce repeats
    // under the same key, and the key stays the same between saves.
    Data nonce = SecureRandom::bytes(kNonceSize);
    if (nonce.size() != kNonceSize)
        return std::nullopt;
    const Data header(kMagic, kMagic + sizeof kMagic);
    auto sealed = Cipher::seal(key.bytes, nonce.data(), header, plain);
    if (!sealed)
        return std::nullopt;
    Data out = header;
    out.insert(out.end(), nonce.begin(), nonce.end());
    out.insert(out.end(), sealed->begin(), sealed->end());
    return out;
}

std::optional<Data> decrypt(const Key& key, const Data& sealed)
{
    // The size check comes first, so that the comparison stays within the buffer and the length
    // passed to open cannot wrap below zero. That length still includes the tag.
    if (sealed.size() < sizeof kMagic + kNonceSize + kTagSize
        || std::memcmp(sealed.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const std::uint8_t* nonce = sealed.data() + sizeof kMagic;
    const std::uint8_t* cipher = nonce + kNonceSize;
    const Data header(kMagic, kMagic + sizeof kMagic);
    return Cipher::open(key.bytes, nonce, header, cipher, sealed.size() - sizeof kMagic - kNonceSize);
}

// Accepts only a file of exactly kKeySize bytes, so a truncated key is treated like a missing one.
// The temporary buffer is wiped on both paths, and key is untouched on failure.
bool readKey(const std::string& path, Key& key)
{
    std::optional<Data> bytes = FileManager::contentsAtPath(path);
    if (!bytes || bytes->size() != kKeySize) {
        if (bytes)
            Cipher::cleanse(bytes->data(), bytes->size());
        return false;
    }
    std::memcpy(key.bytes, bytes->data(), kKeySize);
    Cipher::cleanse(bytes->data(), bytes->size());
    return true;
}

// Makes a new key file readable by the owner only. It is created exclusively with that mode, so
// the key is never readable by others, not even for a moment.
bool makeKey(const std::string& path, Key& key, std::string& message)
{
    if (!SecureRandom::fill(key.bytes, kKeySize)) {
        message = "no randomness for the keychain key";
        return false;
    }
    // The key is written under this name and renamed when complete, so a failed write never leaves
    // a partial key at the real path. A leftover from an interrupted run is deleted first, because
    // O_EXCL would refuse it.
    std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        message = "keychain key " + path + ": " + std::strerror(errno);
        return false;
    }
    // fchmod sets the exact mode, as the umask may have cleared bits at creation. fsync comes
    // before the rename, so the final name is not given to bytes that have yet to reach the disk.
    bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, key.bytes, kKeySize) == static_cast<ssize_t>(kKeySize)
        && ::fsync(fd) == 0;
    // close is the left operand so that it runs even after a failed write; the other order would
    // leak the descriptor.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        message = "keychain key " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Reads and decrypts the store without changing anything on disk. No store file means an empty
// store and success, even without a key; a store file whose key cannot be read gives kAuthFailed.
Store load(const std::string& folder)
{
    Store store;
    std::string storePath = folder + "/" + Keychain::kStoreFileName;
    if (!FileManager::fileExists(storePath))
        return store;
    Key key;
    if (!readKey(folder + "/" + Keychain::kKeyFileName, key)) {
        store.status = Keychain::kAuthFailed;
        store.message = "the keychain key is missing or damaged";
        return store;
    }
    std::string error;
    std::optional<Data> sealed = FileManager::contentsAtPath(storePath, &error);
    if (!sealed) {
        store.status = Keychain::kIO;
        store.message = error;
        return store;
    }
    std::optional<Data> plain = decrypt(key, *sealed);
    std::optional<std::vector<Item>> items = plain ? deserialize(*plain) : std::nullopt;
    // The parsed items hold their own copies, so the plain buffer can be wiped here, whether or
    // not parsing succeeded.
    if (plain)
        Cipher::cleanse(plain->data(), plain->size());
    if (!items) {
        store.status = Keychain::kAuthFailed;
        store.message = "the keychain file does not decrypt";
        return store;
    }
    store.items = std::move(*items);
    return store;
}

// Loads the store for a change. An unreadable store is set aside so the keychain can work again.
Store loadForWrite(const std::string& folder)
{
    Store store = load(folder);
    // Only kAuthFailed leads to a new store. A read error is passed on, so a file that may be
    // readable later is neither moved nor replaced.
    if (store.status != Keychain::kAuthFailed)
        return store;
    std::string storePath = folder + "/" + Keychain::kStoreFileName;
    ::rename(storePath.c_str(), (storePath + ".damaged").c_str());
    Key key;
    std::string keyPath = folder + "/" + Keychain::kKeyFileName;
    // The key is set aside only if it is unreadable itself. A good key stays in place, and save
    // uses it again for the new store.
    if (FileManager::fileExists(keyPath) && !readKey(keyPath, key))
        ::rename(keyPath.c_str(), (keyPath + ".damaged").c_str());
    return Store {};
}

Keychain::Result save(const std::string& folder, const std::vector<Item>& items)
{
    if (auto made = FileManager::createDirectory(folder, true, 0700); !made)
        return failure(Keychain::kIO, made.message);
    Key key;
    std::string keyPath = folder + "/" + Keychain::kKeyFileName;
    // Covers the first write as well as a key that was lost or damaged. The new key is on disk
    // before any store sealed with it, since a store without its key could not be opened.
    if (!readKey(keyPath, key)) {
        std::string message;
        if (!makeKey(keyPath, key, message))
            return failure(Keychain::kIO, message);
    }
    Data plain = serialize(items);
    std::optional<Data> sealed = encrypt(key, plain);
    // Wiped before the result is checked, so the serialized secrets do not stay in this buffer
    // when sealing fails.
    Cipher::cleanse(plain.data(), plain.size());
    if (!sealed)
        return failure(Keychain::kIO, "keychain encryption failed");
    if (auto written = FileManager::writeAtomically(folder + "/" + Keychain::kStoreFileName, *sealed, 0600);
        !written)
        return failure(Keychain::kIO, written.message);
    return {};
}

// Both names must match exactly. At most one item should match, since store appends only when this
// finds nothing; the end iterator means none.
std::vector<Item>::iterator findItem(
    std::vector<Item>& items, const std::string& service, const std::string& account)
{
    return std::find_if(items.begin(), items.end(),
        [&](const Item& item) { return item.service == service && item.account == account; });
}

bool validName(const std::string& service, const std::string& account)
{
    return !service.empty() && !account.empty();
}

enum class Write { Add, Update, AddOrUpdate };

Keychain::Result store(const std::string& folder, const std::string& service, const std::string& account,
    const Data& secret, Write mode)
{
    if (!validName(service, account))
        return failure(Keychain::kParam, "a keychain item needs a service and an account");
    // Held from load to save. Otherwise two writers could start from the same list, and the later
    // save would drop the other's item.
    std::lock_guard lock(keychainMutex());
    Store current = loadForWrite(folder);
    if (current.status != Keychain::kSuccess)
        return failure(current.status, current.message);
    auto found = findItem(current.items, service, account);
    if (found != current.items.end()) {
        // The refusals return before save, so the item list on disk is not rewritten by a failed
        // add or update.
        if (mode == Write::Add)
            return failure(Keychain::kDuplicateItem, "the item already exists");
        found->secret = secret;
    } else {
        if (mode == Write::Update)
            return failure(Keychain::kItemNotFound, "the item could not be found");
        current.items.push_back({ service, account, secret });
    }
    return save(folder, current.items);
}

} // namespace

Keychain& Keychain::standard()
{
    static Keychain* keychain = new Keychain();
    return *keychain;
}

Keychain::Keychain(std::string folder)
    : folder_(std::move(folder))
{
}

std::string Keychain::folder() const
{
    // An empty folder_ means the current home's keychain, so changing the home root moves later
    // calls to another store.
    return folder_.empty() ? Home::library() + "/Keychain" : folder_;
}

Keychain::Result Keychain::add(const std::string& service, const std::string& account, const Data& secret)
{
    return store(folder(), service, account, secret, Write::Add);
}

Keychain::Result Keychain::update(const std::string& service, const std::string& account, const Data& secret)
{
    return store(folder(), service, account, secret, Write::Update);
}

Keychain::Result Keychain::addOrUpdate(
    const std::string& service, const std::string& account, const Data& secret)
{
    return store(folder(), service, account, secret, Write::AddOrUpdate);
}

Keychain::Result Keychain::read(const std::string& service, const std::string& account) const
{
    if (!validName(service, account))
        return failure(kParam, "a keychain item needs a service and an account");
    std::lock_guard lock(keychainMutex());
    // Uses load rather than loadForWrite, so reading a damaged store reports the failure and
    // leaves the files where they are.
    Store current = load(folder());
    if (current.status != kSuccess)
        return failure(current.status, current.message);
    auto found = findItem(current.items, service, account);
    if (found == current.items.end())
        return failure(kItemNotFound, "the item could not be found");
    Result result;
    result.data = found->secret;
    return result;
}

Keychain::Result Keychain::remove(const std::string& service, const std::string& account)
{
    if (!validName(service, account))
        return failure(kParam, "a keychain item needs a service and an account");
    std::lock_guard lock(keychainMutex());
    // Looked up once for both load and save. If the home root changed in between, a second lookup
    // could write these items into another home's keychain.
    std::string where = folder();
    Store current = loadForWrite(where);
    if (current.status != kSuccess)
        return failure(current.status, current.message);
    auto found = findItem(current.items, service, account);
    if (found == current.items.end())
        return failure(kItemNotFound, "the item could not be found");
    current.items.erase(found);
    // Removing the last item still writes a store, one with a count of zero; the file and the key
    // remain.
    return save(where, current.items);
}

Keychain::Result Keychain::removeAll(const std::string& service)
{
    if (service.empty())
        return failure(kParam, "a service is needed");
    std::lock_guard lock(keychainMutex());
    std::string where = folder();
    Store current = loadForWrite(where);
    if (current.status != kSuccess)
        return failure(current.status, current.message);
    // Erases in one pass and counts the matches. With none, the method returns before save and the
    // file is not rewritten.
    std::size_t removed
        = std::erase_if(current.items, [&](const Item& item) { return item.service == service; });
    if (removed == 0)
        return failure(kItemNotFound, "the service has no items");
    return save(where, current.items);
}

} // namespace platform
