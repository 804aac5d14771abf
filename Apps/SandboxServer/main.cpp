// The sandbox as a program of its own: the stand-in servers on 127.0.0.1 until SIGINT or SIGTERM.
// It prints one line per role and transport ("backend http http://127.0.0.1:PORT") and the test CA's
// path, so a client started beside it can point its settings there.
//
//   SandboxServer [--certs DIR] [--no-https]

#include "Sandbox/SandboxServer.h"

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
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--certs") == 0 && i + 1 < argc) {
            options.certificateFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--no-https") == 0) {
            options.https = false;
        } else {
            std::fprintf(stderr, "usage: %s [--certs DIR] [--no-https]\n", argv[0]);
            return 2;
        }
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
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!gStop)
        ::pause();
    server.stop();
    return 0;
}
