#pragma once

#include <memory>
#include <string>

struct x509_st;
struct evp_pkey_st;

namespace sandbox {

// The sandbox's own certificate authority and a server certificate it issued for 127.0.0.1, ::1 and
// localhost, as PEM files in one folder: "ca.pem", "server.pem", "server-key.pem". Files already there
// are reused only while the server certificate chains to the stored CA, names those hosts, matches the
// stored key, and both are valid for another day; otherwise new keys and certificates are made. The
// folder must be the user's own (it is made owner-only). The CA's key is never kept, and the CA is
// trusted by nothing but clients given it, for the sandbox's hosts.
class TestCertificates {
public:
    // The server's certificate and key as ensure() checked or made them, so that the servers need not
    // read and decode the files again.
    struct Served {
        std::shared_ptr<x509_st> certificate;
        std::shared_ptr<evp_pkey_st> key;
    };

    // Makes or reuses the files in `folder` (created when missing). False with `error` on failure.
    [[nodiscard]] static bool ensure(const std::string& folder, std::string* error = nullptr);
    [[nodiscard]] static bool ensure(const std::string& folder, std::string* error, Served& served);

    static std::string caPath(const std::string& folder) { return folder + "/ca.pem"; }
    static std::string certificatePath(const std::string& folder) { return folder + "/server.pem"; }
    static std::string keyPath(const std::string& folder) { return folder + "/server-key.pem"; }
};

} // namespace sandbox
