/*
 * Wraps OpenSSL's EVP interface for RSA: it makes key pairs, moves keys between Base64 text, PEM
 * files and parsed key objects, and encrypts, decrypts and verifies with them. A key file is read
 * as a labelled Base64 block, the label is checked against the wanted kind, and the decoded DER
 * becomes a KVRSAKey that owns the library's key. The four cipher methods differ in their OpenSSL
 * operation, chunk size and private-key check, and share rsaBlockWise for the loop. Failures come
 * back as null, an empty optional or false, without OpenSSL's error detail.
 */
#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"

#include "KVCommonLibs/KVFoundation/RSA/KVRSAKeyPaths.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/FileManager.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <functional>

// Owns one EVP_PKEY reference and releases it in the destructor; copying is deleted because two
// owners would release it twice.
struct KVRSAKey::Impl {
    explicit Impl(EVP_PKEY* key)
        : pkey(key)
    {
    }
    ~Impl() { EVP_PKEY_free(pkey); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    EVP_PKEY* pkey = nullptr;
};

KVRSAKey::KVRSAKey(std::unique_ptr<Impl> impl, bool isPrivate)
    : impl_(std::move(impl))
    , isPrivate_(isPrivate)
{
}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
KVRSAKey::~KVRSAKey() = default;

int KVRSAKey::bits() const
{
    return EVP_PKEY_get_bits(impl_->pkey);
}

int KVRSAKey::size() const
{
    return EVP_PKEY_get_size(impl_->pkey);
}

namespace {

constexpr unsigned kKeyFileMode = 0600;
constexpr std::size_t kPEMLineLength = 64;
// The least room PKCS #1 v1.5 padding takes in a block: a 256-byte block carries up to 245 bytes
// of data.
constexpr int kPKCS1Overhead = 11;
constexpr const char* kPublicKeyLabel = "PUBLIC KEY";
constexpr const char* kRSAPublicKeyLabel = "RSA PUBLIC KEY";
constexpr const char* kRSAPrivateKeyLabel = "RSA PRIVATE KEY";

// Takes over pkey in every case: a key of another type is freed here, an RSA key passes to the
// Impl. Callers must not free it and may hand in the null of a failed parse. isPrivate is recorded
// as given, not checked against the key.
std::shared_ptr<const KVRSAKey> rsaKeyFromPKey(EVP_PKEY* pkey, bool isPrivate)
{
    if (!pkey)
        return nullptr;
    if (EVP_PKEY_get_base_id(pkey) != EVP_PKEY_RSA) {
        EVP_PKEY_free(pkey);
        return nullptr;
    }
    return std::make_shared<const KVRSAKey>(std::make_unique<KVRSAKey::Impl>(pkey), isPrivate);
}

std::shared_ptr<const KVRSAKey> rsaPublicKeyFromDER(const platform::Data& der)
{
    if (der.empty())
        return nullptr;
    const unsigned char* cursor = der.data();
    EVP_PKEY* pkey = d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der.size()));
    if (!pkey) {
        // The d2i functions take the cursor by address and may move it, so the second attempt
        // starts at the first byte again. SubjectPublicKeyInfo is tried first, then the bare PKCS
        // #1 form.
        cursor = der.data();
        pkey = d2i_PublicKey(EVP_PKEY_RSA, nullptr, &cursor, static_cast<long>(der.size()));
    }
    return rsaKeyFromPKey(pkey, false);
}

std::shared_ptr<const KVRSAKey> rsaPrivateKeyFromDER(const platform::Data& der)
{
    if (der.empty())
        return nullptr;
    const unsigned char* cursor = der.data();
    // Tells PKCS #1 from PKCS #8 by the DER itself, so the PEM label need not be passed down.
    EVP_PKEY* pkey = d2i_AutoPrivateKey(nullptr, &cursor, static_cast<long>(der.size()));
    return rsaKeyFromPKey(pkey, true);
}

// Drops line breaks, blanks and tabs; any other foreign character stays for the Base64 decoder to
// judge.
std::string rsaBase64WithoutBreaks(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
            result.push_back(c);
    }
    return result;
}

std::optional<platform::Data> rsaDataFromBase64Key(std::string_view base64Key)
{
    return platform::DataEncoding::dataFromBase64(rsaBase64WithoutBreaks(base64Key));
}

std::string rsaPEMText(const std::string& label, const std::string& base64)
{
    std::string text = "-----BEGIN " + label + "-----\n";
    // 100 characters give one line of 64 and one of 36; substr shortens the last line by itself.
    for (std::size_t start = 0; start < base64.size(); start += kPEMLineLength) {
        text += base64.substr(start, kPEMLineLength);
        text += '\n';
    }
    text += "-----END " + label + "-----\n";
    return text;
}

// The text goes into the armour without being decoded, so true means that a file was written, not
// that it holds a key. RSAWrapper parses the key before it saves.
bool rsaWriteKeyFile(const std::string& label, std::string_view base64Key, const std::string& fileName)
{
    const std::string path = KVRSACryptor::keyFilePath(fileName);
    const std::string base64 = rsaBase64WithoutBreaks(base64Key);
    if (path.empty() || base64.empty())
        return false;
    return static_cast<bool>(
        platform::FileManager::writeAtomically(path, rsaPEMText(label, base64), kKeyFileMode));
}

struct RSAPEMBlock {
    std::string label;
    std::string base64;
};

// The first armoured block of a PEM text.
std::optional<RSAPEMBlock> rsaParsePEM(std::string_view text)
{
    constexpr std::string_view begin = "-----BEGIN ";
    constexpr std::string_view dashes = "-----";
    auto start = text.find(begin);
    if (start == std::string_view::npos)
        return std::nullopt;
    start += begin.size();
    auto labelEnd = text.find(dashes, start);
    if (labelEnd == std::string_view::npos)
        return std::nullopt;
    RSAPEMBlock block;
    block.label = std::string(text.substr(start, labelEnd - start));
    const auto bodyStart = labelEnd + dashes.size();
    // The end line must carry the same label as the begin line. Text before and after the block is
    // ignored.
    const std::string end = "-----END " + block.label + "-----";
    auto bodyEnd = text.find(end, bodyStart);
    if (bodyEnd == std::string_view::npos)
        return std::nullopt;
    block.base64 = rsaBase64WithoutBreaks(text.substr(bodyStart, bodyEnd - bodyStart));
    return block;
}

std::optional<RSAPEMBlock> rsaReadKeyFile(const std::string& fileName)
{
    const std::string path = KVRSACryptor::keyFilePath(fileName);
    if (path.empty())
        return std::nullopt;
    auto contents = platform::FileManager::contentsAtPath(path);
    if (!contents)
        return std::nullopt;
    return rsaParsePEM(std::string_view(reinterpret_cast<const char*>(contents->data()), contents->size()));
}

using RSAChunkStep = std::function<int(
    EVP_PKEY_CTX*, unsigned char* out, std::size_t* outSize, const unsigned char* in, std::size_t inSize)>;

// Runs `step` over the input in chunks of `chunkSize`; nothing when the input is empty or any chunk
// fails.
std::optional<platform::Data> rsaBlockWise(const KVRSAKey& key, int padding, const platform::Data& input,
    std::size_t chunkSize, int (*init)(EVP_PKEY_CTX*), const RSAChunkStep& step)
{
    if (input.empty() || chunkSize == 0)
        return std::nullopt;
    const auto keySize = static_cast<std::size_t>(key.size());
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new(key.impl().pkey, nullptr), &EVP_PKEY_CTX_free);
    // The order matters: init fixes which operation the context performs, and OpenSSL accepts the
    // padding setting only after it. The one prepared context then serves every chunk.
    if (!context || init(context.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(context.get(), padding) <= 0)
        return std::nullopt;
    platform::Data result;
    // Room for a full block per chunk. Encrypting 500 bytes under a 2048-bit key with padding 1
    // cuts them into 245, 245 and 10, which become three blocks of 256, 768 bytes in all.
    result.reserve((input.size() / chunkSize + 1) * keySize);
    platform::Data buffer(keySize);
    for (std::size_t offset = 0; offset < input.size(); offset += chunkSize) {
        const std::size_t length = std::min(chunkSize, input.size() - offset);
        // Works in both directions: OpenSSL reads the buffer's capacity from it and writes back
        // the number of bytes made, so it is set anew for each chunk. Decryption can yield less
        // than a block, hence only the produced part is appended.
        std::size_t produced = buffer.size();
        if (step(context.get(), buffer.data(), &produced, input.data() + offset, length) <= 0)
            return std::nullopt;
        result.insert(result.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(produced));
    }
    return result;
}

// A key too small to hold the padding gives 0, which rsaBlockWise answers with nothing.
std::size_t rsaEncryptionChunk(const KVRSAKey& key, int padding)
{
    const int size = key.size();
    const int chunk = padding == KVRSACryptor::kPKCS1Padding ? size - kPKCS1Overhead : size;
    return chunk > 0 ? static_cast<std::size_t>(chunk) : 0;
}

} // namespace

std::string KVRSACryptor::keyFilePath(const std::string& fileName)
{
    // A slash or a parent name could lead out of the key folder, and a NUL would cut the path
    // short in calls that take C strings.
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos
        || fileName.find('\0') != std::string::npos)
        return {};
    // Asking for a path also tries to make the key folder when it is missing, through
    // KVRSAKeyDirectoryPath.
    return KVRSAKeyDirectoryPath() + "/" + fileName;
}

bool KVRSACryptor::generateKeyPairWithKeySize(int keySize, const std::string& baseName)
{
    if (keySize < 512 || keySize > 16384)
        return false;
    const std::string privateName = baseName + ".priv";
    const std::string publicName = baseName + ".pub";
    // Both names are checked before the key is made, so a bad base name costs no generation and
    // writes no file.
    if (keyFilePath(privateName).empty() || keyFilePath(publicName).empty())
        return false;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY* generated = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), keySize) <= 0
        || EVP_PKEY_keygen(context.get(), &generated) <= 0)
        return false;
    // From here on the key is freed on every return.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(generated, &EVP_PKEY_free);
    // The "type-specific" DER forms: PKCS #1 for both halves of an RSA key.
    auto der = [](int (*encode)(const EVP_PKEY*, unsigned char**),
                   const EVP_PKEY* key) -> std::optional<platform::Data> {
        // Given a null pointer, the encoder allocates the output itself, so it must be freed with
        // OpenSSL's own function. The clearing variant also wipes the bytes, which may be a
        // private key.
        unsigned char* bytes = nullptr;
        const int length = encode(key, &bytes);
        if (length <= 0)
            return std::nullopt;
        platform::Data data(bytes, bytes + length);
        OPENSSL_clear_free(bytes, static_cast<std::size_t>(length));
        return data;
    };
    auto privateDER = der(&i2d_PrivateKey, pkey.get());
    auto publicDER = der(&i2d_PublicKey, pkey.get());
    if (!privateDER || !publicDER)
        return false;
    std::string privateBase64 = platform::DataEncoding::base64(*privateDER);
    // The public file is written only after the private one succeeded, and true means that both
    // were written.
    const bool written = rsaWriteKeyFile(kRSAPrivateKeyLabel, privateBase64, privateName)
        && rsaWriteKeyFile(kRSAPublicKeyLabel, platform::DataEncoding::base64(*publicDER), publicName);
    // Runs whether or not the writes succeeded. OPENSSL_cleanse is used because a plain memset
    // just before release may be optimised away.
    OPENSSL_cleanse(privateBase64.data(), privateBase64.size());
    OPENSSL_cleanse(privateDER->data(), privateDER->size());
    return written;
}

bool KVRSACryptor::savePublicKeyBase64(std::string_view base64Key, const std::string& fileName)
{
    return rsaWriteKeyFile(kPublicKeyLabel, base64Key, fileName);
}

bool KVRSACryptor::savePrivateKeyBase64(std::string_view base64Key, const std::string& fileName)
{
    return rsaWriteKeyFile(kRSAPrivateKeyLabel, base64Key, fileName);
}

std::optional<std::string> KVRSACryptor::base64OfKeyFile(const std::string& fileName)
{
    auto block = rsaReadKeyFile(fileName);
    if (!block)
        return std::nullopt;
    return block->base64;
}

std::shared_ptr<const KVRSAKey> KVRSACryptor::publicKeyWithContentsOfFile(const std::string& fileName)
{
    auto block = rsaReadKeyFile(fileName);
    // The label only separates public from private files. Which DER form is inside is found by
    // parsing, so a PKCS #1 key under the "PUBLIC KEY" label still loads.
    if (!block || (block->label != kPublicKeyLabel && block->label != kRSAPublicKeyLabel))
        return nullptr;
    return publicKeyWithBase64(block->base64);
}

std::shared_ptr<const KVRSAKey> KVRSACryptor::privateKeyWithContentsOfFile(const std::string& fileName)
{
    auto block = rsaReadKeyFile(fileName);
    if (!block || (block->label != kRSAPrivateKeyLabel && block->label != "PRIVATE KEY"))
        return nullptr;
    return privateKeyWithBase64(block->base64);
}

std::shared_ptr<const KVRSAKey> KVRSACryptor::publicKeyWithBase64(std::string_view base64Key)
{
    auto der = rsaDataFromBase64Key(base64Key);
    if (!der)
        return nullptr;
    return rsaPublicKeyFromDER(*der);
}

std::shared_ptr<const KVRSAKey> KVRSACryptor::privateKeyWithBase64(std::string_view base64Key)
{
    auto der = rsaDataFromBase64Key(base64Key);
    if (!der)
        return nullptr;
    auto key = rsaPrivateKeyFromDER(*der);
    // The parsed key holds its own copy of the numbers, so the DER bytes can be wiped here, after
    // a failed parse too.
    OPENSSL_cleanse(der->data(), der->size());
    return key;
}

// A private key is accepted as well, since it holds the public half.
std::optional<platform::Data> KVRSACryptor::encryptWithPublicKey(
    const KVRSAKey& key, int padding, const platform::Data& plainData)
{
    return rsaBlockWise(
        key, padding, plainData, rsaEncryptionChunk(key, padding), &EVP_PKEY_encrypt_init, &EVP_PKEY_encrypt);
}

// The result is read back with decryptWithPublicKey. Block type 1 uses fixed filling, so with
// padding 1 the same input and key give the same output.
std::optional<platform::Data> KVRSACryptor::encryptWithPrivateKey(
    const KVRSAKey& key, int padding, const platform::Data& plainData)
{
    if (!key.isPrivate())
        return std::nullopt;
    // Signing without a digest is the raw private-key operation with the padding's block type 1.
    return rsaBlockWise(
        key, padding, plainData, rsaEncryptionChunk(key, padding), &EVP_PKEY_sign_init, &EVP_PKEY_sign);
}

std::optional<platform::Data> KVRSACryptor::decryptWithPrivateKey(
    const KVRSAKey& key, int padding, const platform::Data& cipherData)
{
    if (!key.isPrivate())
        return std::nullopt;
    // Cipher text is cut at the key's own block size, so it must come from a key of equal size.
    // The max keeps a negative size from turning into a huge unsigned number; 0 gives nothing.
    return rsaBlockWise(key, padding, cipherData, static_cast<std::size_t>(std::max(key.size(), 0)),
        &EVP_PKEY_decrypt_init, &EVP_PKEY_decrypt);
}

// Recovers the input of encryptWithPrivateKey. There is no isPrivate test because the public half
// does the work.
std::optional<platform::Data> KVRSACryptor::decryptWithPublicKey(
    const KVRSAKey& key, int padding, const platform::Data& cipherData)
{
    return rsaBlockWise(key, padding, cipherData, static_cast<std::size_t>(std::max(key.size(), 0)),
        &EVP_PKEY_verify_recover_init, &EVP_PKEY_verify_recover);
}

bool KVRSACryptor::verifySHA1Signature(
    const KVRSAKey& key, const platform::Data& data, const platform::Data& signature)
{
    if (signature.empty())
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.impl().pkey) <= 0)
        return false;
    // OpenSSL answers 1 for a match, 0 for a mismatch and possibly a negative number for other
    // errors, so a mere non-zero test would accept an error as valid.
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(), data.data(), data.size()) == 1;
}
