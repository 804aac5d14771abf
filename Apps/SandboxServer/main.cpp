// The sandbox as a program of its own: the stand-in servers on 127.0.0.1 until SIGINT or SIGTERM.
// It prints one line per role and transport ("backend http http://127.0.0.1:PORT") and the test CA's
// path, so a client started beside it can point its settings there. With --home it also serves the
// whole wallet back end (its roles, keys and store kept in that folder), and --describe writes the
// description that the app host's --backend reads.
//
//   SandboxServer [--certs DIR] [--no-https] [--home DIR [--describe FILE]]

#include "Sandbox/Backend/Keys/SandboxKeys.h"
#include "Sandbox/Backend/WalletBackEnd.h"
#include "Sandbox/PaymentServer/PaymentStateDemo.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

volatile std::sig_atomic_t gStop = 0;

void onSignal(int)
{
    gStop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    sandbox::SandboxServer::Options options;
    std::string home;
    std::string describe;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--certs") == 0 && i + 1 < argc) {
            options.certificateFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--no-https") == 0) {
            options.https = false;
        } else if (std::strcmp(argv[i], "--home") == 0 && i + 1 < argc) {
            home = argv[++i];
        } else if (std::strcmp(argv[i], "--describe") == 0 && i + 1 < argc) {
            describe = argv[++i];
        } else {
            std::fprintf(
                stderr, "usage: %s [--certs DIR] [--no-https] [--home DIR [--describe FILE]]\n", argv[0]);
            return 2;
        }
    }
    if (!describe.empty() && (home.empty() || !options.https)) {
        std::fprintf(stderr, "sandbox: --describe needs --home and HTTPS\n");
        return 2;
    }
    if (!home.empty()) {
        std::error_code made;
        std::filesystem::create_directories(home, made);
        std::filesystem::permissions(home, std::filesystem::perms::owner_all, made);
        if (options.certificateFolder.empty())
            options.certificateFolder = home;
        options.storePath = home + "/sandbox-store.sqlite";
    }
    sandbox::SandboxServer server(options);
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "sandbox: %s\n", error.c_str());
        return 1;
    }
    for (sandbox::HostRole role : sandbox::kAllHostRoles) {
        std::string name(sandbox::hostRoleName(role));
        std::printf("%s http %s\n", name.c_str(), server.baseURL(role, false).c_str());
        if (options.https)
            std::printf("%s https %s\n", name.c_str(), server.baseURL(role, true).c_str());
    }
    if (options.https)
        std::printf("ca %s\n", server.caFile().c_str());
    std::unique_ptr<sandbox::WalletBackEnd> wallet;
    if (!home.empty()) {
        if (!sandbox::SandboxKeys::keepIn(server, home, &error)) {
            std::fprintf(stderr, "sandbox: %s\n", error.c_str());
            return 1;
        }
        // The tables and demo data go to disk in one transaction, not one sync each.
        (void)server.store().transaction([&](sandbox::SandboxStore&) {
            wallet = sandbox::WalletBackEnd::install(server, home, &error);
            // One demo account per state of the payment server's account, each down a road of its own.
            if (wallet && !sandbox::PaymentStateDemo::seed(server.store(), wallet->login(), &error))
                wallet.reset();
            return wallet != nullptr;
        });
        if (!wallet) {
            std::fprintf(stderr, "sandbox: %s\n", error.c_str());
            return 1;
        }
        std::printf("wallet back end in %s\n", home.c_str());
    }
    if (!describe.empty()) {
        // Written whole under another name first: a client waiting for the file never reads half of it.
        const std::string partial = describe + ".partial";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << wallet->describe();
            if (!out) {
                std::fprintf(stderr, "sandbox: cannot write %s\n", partial.c_str());
                return 1;
            }
        }
        std::error_code moved;
        std::filesystem::rename(partial, describe, moved);
        if (moved) {
            std::fprintf(stderr, "sandbox: cannot write %s: %s\n", describe.c_str(), moved.message().c_str());
            return 1;
        }
        std::printf("description %s\n", describe.c_str());
    }
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!gStop)
        ::pause();
    server.stop();
    return 0;
}
