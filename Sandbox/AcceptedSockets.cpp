/*
 * Walks the process's descriptors in /proc/self/fd and shuts the reading side of those that pass
 * each test: an IPv4 loopback address, a listed port, not listening. The descriptors are not
 * closed; they stay with the workers that own them.
 */
#include "Sandbox/AcceptedSockets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace sandbox {

int AcceptedSockets::shutDownReading(const std::vector<int>& ports)
{
    int shut = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        char* rest = nullptr;
        const long number = std::strtol(name.c_str(), &rest, 10);
        if (!rest || *rest || number < 0)
            continue;
        const int fd = static_cast<int>(number);
        sockaddr_in local {};
        socklen_t length = sizeof local;
        // Files and pipes fail getsockname, and other address families differ in length or family.
        // The port arrives in network byte order, so ntohs comes before the comparison.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || length != sizeof local
            || local.sin_family != AF_INET || local.sin_addr.s_addr != htonl(INADDR_LOOPBACK)
            || std::find(ports.begin(), ports.end(), static_cast<int>(ntohs(local.sin_port))) == ports.end())
            continue;
        int listening = 0;
        socklen_t size = sizeof listening;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening)
            continue;
        if (::shutdown(fd, SHUT_RD) == 0)
            ++shut;
    }
    return shut;
}

} // namespace sandbox
