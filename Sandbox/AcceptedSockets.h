#pragma once

#include <vector>

namespace sandbox {

// The connections an HTTP server of this process accepted, for its stop: the server library hands its
// workers the accepted sockets without showing them, so they are found among the process's open
// descriptors by their local port.
class AcceptedSockets {
public:
    // Shuts the reading side of every connected socket of this process whose local address is
    // 127.0.0.1 on one of `ports` (listening sockets are left alone). A worker that holds an idle
    // keep-alive connection then sees its end at once and lets go, instead of looking for the client's
    // next request until the keep-alive time is over; a reply being written still goes out. Call it
    // once the servers accept no more. Answers how many sockets it shut.
    static int shutDownReading(const std::vector<int>& ports);
};

} // namespace sandbox
