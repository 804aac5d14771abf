#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sandboxtest {

// What one request to the sandbox answered.
struct PlainAnswer {
    int status = 0;
    std::string body;
};

// Sends one request on `session` (with `cookie` as its Cookie header, when given) and runs the main
// loop until it is answered.
inline PlainAnswer plainCall(platform::net::URLSession& session, const std::string& address,
    const char* method = "GET", const std::string& cookie = {})
{
    using namespace platform::net;
    PlainAnswer answer;
    bool done = false;
    auto url = URL::parse(address);
    EXPECT_TRUE(url) << address;
    if (!url)
        return answer;
    URLRequest request(*url);
    request.setHTTPMethod(method);
    if (!cookie.empty())
        request.setValueForHTTPHeaderField(cookie, "Cookie");
    auto task = session.dataTask(std::move(request),
        [&](const platform::Data& data, const std::shared_ptr<const URLResponse>& response, const URLError*) {
            if (auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response))
                answer.status = http->statusCode();
            answer.body = platform::stringFromData(data);
            done = true;
        });
    task->resume();
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return done; }, 10.0));
    return answer;
}

} // namespace sandboxtest
