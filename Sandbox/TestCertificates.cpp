#include "Sandbox/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sandbox {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;

Key makeKey()
{
    return Key(EVP_EC_gen("P-256"));
}

bool addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    bool ok = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return ok;
}

Cert makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool isCA)
{
    Cert cert(X509_new());
    if (!cert)
        return nullptr;
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2L * 365 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(
        name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Wallet Sandbox"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    bool ok = true;
    if (isCA) {
        ok = ok && addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        ok = ok && addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        ok = ok && addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        ok = ok && addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        ok = ok
            && addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        ok = ok && addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        ok = ok
            && addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost");
        ok = ok && addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    if (!ok || X509_sign(cert.get(), issuerKey, EVP_sha256()) <= 0)
        return nullptr;
    return cert;
}

bool writePEM(const std::string& path, X509* cert, EVP_PKEY* key)
{
    std::string temporary = path + ".tmp" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    // The private key is for this user only from its first byte on.
    const int fd
        = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, cert ? 0644 : 0600);
    if (fd < 0)
        return false;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        return false;
    }
    bool ok = cert ? PEM_write_X509(file, cert) == 1
                   : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    ok = std::fclose(file) == 0 && ok;
    std::error_code error;
    if (ok)
        std::filesystem::rename(temporary, path, error); // readers never see half a file
    if (!ok || error)
        ::unlink(temporary.c_str());
    return ok && !error;
}

Cert readCertificate(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    Cert cert(PEM_read_X509(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    return cert;
}

Key readKey(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    Key key(PEM_read_PrivateKey(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    return key;
}

bool validForAnotherDay(X509* cert)
{
    int days = 0, seconds = 0;
    return ASN1_TIME_diff(&days, &seconds, nullptr, X509_get0_notAfter(cert)) == 1 && days >= 1
        && X509_cmp_current_time(X509_get0_notBefore(cert)) < 0;
}

// Whether `server` is a server certificate issued by `ca` that verifies against it alone.
bool chainsTo(X509* server, X509* ca)
{
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), &X509_STORE_free);
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> context(
        X509_STORE_CTX_new(), &X509_STORE_CTX_free);
    if (!store || !context || X509_STORE_add_cert(store.get(), ca) != 1)
        return false;
    if (X509_STORE_CTX_init(context.get(), store.get(), server, nullptr) != 1)
        return false;
    X509_STORE_CTX_set_purpose(context.get(), X509_PURPOSE_SSL_SERVER);
    return X509_verify_cert(context.get()) == 1;
}

// The stored files are reused only when they still make the servers a client can trust through the
// stored CA: the CA is one, the server certificate chains to it, names every sandbox host, matches
// the stored key, and each is valid for another day. Anything else (files of another run, a CA or
// certificate put there by someone else) makes new ones.
bool existingFilesUsable(const std::string& folder, Cert& server, Key& key)
{
    Cert ca = readCertificate(TestCertificates::caPath(folder));
    server = readCertificate(TestCertificates::certificatePath(folder));
    key = readKey(TestCertificates::keyPath(folder));
    if (!ca || !server || !key)
        return false;
    if (X509_check_ca(ca.get()) != 1 || !validForAnotherDay(ca.get()) || !validForAnotherDay(server.get()))
        return false;
    if (!chainsTo(server.get(), ca.get()) || X509_check_private_key(server.get(), key.get()) != 1)
        return false;
    for (const char* address : { "127.0.0.1", "::1" }) {
        if (X509_check_ip_asc(server.get(), address, 0) != 1)
            return false;
    }
    return X509_check_host(server.get(), "localhost", 0, 0, nullptr) == 1;
}

// The folder holds the servers' private key: it must be this user's own and closed to others, or
// someone else could have put files there first.
// `wasOpen` tells whether others could write in it until now (its files are then not reused).
bool folderIsPrivate(const std::string& folder, bool& wasOpen, std::string* error)
{
    struct stat info { };
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        if (error)
            *error = "cannot make the certificate folder " + folder;
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        if (error)
            *error = "the certificate folder " + folder + " belongs to another user";
        return false;
    }
    wasOpen = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (wasOpen && ::chmod(folder.c_str(), S_IRWXU) != 0) {
        if (error)
            *error = "the certificate folder " + folder + " is writable by others";
        return false;
    }
    return true;
}

} // namespace

bool TestCertificates::ensure(const std::string& folder, std::string* error)
{
    Served ignored;
    return ensure(folder, error, ignored);
}

bool TestCertificates::ensure(const std::string& folder, std::string* error, Served& served)
{
    auto serve = [&served](Cert certificate, Key key) {
        served.certificate = std::shared_ptr<x509_st>(certificate.release(), CertDeleter());
        served.key = std::shared_ptr<evp_pkey_st>(key.release(), KeyDeleter());
    };
    std::error_code fsError;
    if (std::filesystem::create_directories(folder, fsError))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, fsError);
    bool wasOpen = false;
    if (!folderIsPrivate(folder, wasOpen, error))
        return false;
    if (!wasOpen) {
        Cert stored;
        Key storedKey;
        if (existingFilesUsable(folder, stored, storedKey)) {
            serve(std::move(stored), std::move(storedKey));
            return true;
        }
    }
    Key caKey = makeKey();
    Key serverKey = makeKey();
    if (!caKey || !serverKey) {
        if (error)
            *error = "key generation failed";
        return false;
    }
    Cert ca = makeCertificate(caKey.get(), "Wallet Sandbox Test CA", nullptr, caKey.get(), true);
    Cert server = ca ? makeCertificate(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), false) : nullptr;
    if (!ca || !server) {
        if (error)
            *error = "certificate signing failed";
        return false;
    }
    // The key goes first and the certificate last, so a reader that finds the certificate finds all.
    bool ok = writePEM(keyPath(folder), nullptr, serverKey.get())
        && writePEM(caPath(folder), ca.get(), nullptr)
        && writePEM(certificatePath(folder), server.get(), nullptr);
    if (!ok && error)
        *error = "cannot write the certificate files in " + folder;
    if (ok)
        serve(std::move(server), std::move(serverKey));
    return ok;
}

} // namespace sandbox
