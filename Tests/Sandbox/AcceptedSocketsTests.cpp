#include "Sandbox/AcceptedSockets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A listening socket on 127.0.0.1, one client connected to it and the server's end of that connection.
struct LoopbackPair {
    int listener = -1;
    int client = -1;
    int accepted = -1;
    int port = 0;

    LoopbackPair()
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(listener, 4) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return;
        accepted = ::accept(listener, nullptr, nullptr);
    }
    ~LoopbackPair()
    {
        for (int fd : { listener, client, accepted })
            if (fd >= 0)
                ::close(fd);
    }
};

// Whether a read on `fd` would find the end of the stream now (without waiting).
bool atEndOfStream(int fd)
{
    pollfd ready { fd, POLLIN, 0 };
    if (::poll(&ready, 1, 0) != 1)
        return false;
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

TEST(AcceptedSocketsTest, OnlyTheAcceptedEndOfTheGivenPortsStopsReading)
{
    LoopbackPair served;
    LoopbackPair other;
    ASSERT_GE(served.accepted, 0);
    ASSERT_GE(other.accepted, 0);
    ASSERT_FALSE(atEndOfStream(served.accepted)) << "an open connection has no end yet";

    EXPECT_EQ(sandbox::AcceptedSockets::shutDownReading({ served.port }), 1);
    EXPECT_TRUE(atEndOfStream(served.accepted));
    // The other server's connection, the client's own end and the listening socket are left as they were.
    EXPECT_FALSE(atEndOfStream(other.accepted));
    EXPECT_FALSE(atEndOfStream(served.client));
    const int again = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(served.port));
    EXPECT_EQ(::connect(again, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
        << "the listening socket still takes connections";
    ::close(again);

    // A reply still goes out on the shut connection.
    ASSERT_EQ(::send(served.accepted, "ok", 2, MSG_NOSIGNAL), 2);
    char reply[2] = {};
    ASSERT_EQ(::recv(served.client, reply, 2, MSG_WAITALL), 2);
    EXPECT_EQ(std::string(reply, 2), "ok");
}

TEST(AcceptedSocketsTest, NoPortsShutNothing)
{
    LoopbackPair served;
    ASSERT_GE(served.accepted, 0);
    EXPECT_EQ(sandbox::AcceptedSockets::shutDownReading({}), 0);
    EXPECT_FALSE(atEndOfStream(served.accepted));
}

} // namespace
