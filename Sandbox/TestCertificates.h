#pragma once

#include <string>

namespace sandbox {

// The sandbox's own certificate authority and a server certificate it issued for 127.0.0.1, ::1 and
// localhost, as PEM files in one folder: "ca.pem", "server.pem", "server-key.pem". Files already there
// are reused while they load and the server certificate is valid for another day; otherwise new keys
// and certificates are made. The CA is trusted by nothing but clients given its file.
class TestCertificates {
public:
    // Makes or reuses the files in `folder` (created when missing). False with `error` on failure.
    [[nodiscard]] static bool ensure(const std::string& folder, std::string* error = nullptr);

    static std::string caPath(const std::string& folder) { return folder + "/ca.pem"; }
    static std::string certificatePath(const std::string& folder) { return folder + "/server.pem"; }
    static std::string keyPath(const std::string& folder) { return folder + "/server-key.pem"; }
};

} // namespace sandbox
