/*
 * Holds a handler's answer as plain data, which the server copies into the HTTP response after the
 * handler returns and any fault set for the path has altered it.
 */
#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/Net/HTTPHeaderFields.h"

#include <string>
#include <vector>

namespace sandbox {

// What a sandbox handler answers.
struct SandboxReply {
    int status = 200;
    // json() relies on this default; text() and redirect() replace it.
    std::string contentType = "application/json;charset=UTF-8";
    std::string body;
    platform::net::HTTPHeaderFields headers;
    std::vector<std::string> setCookies; // one Set-Cookie header each

    static SandboxReply json(const platform::Value& value, int status = 200);
    static SandboxReply text(
        std::string body, std::string contentType = "text/plain;charset=UTF-8", int status = 200);
    static SandboxReply redirect(std::string location, int status = 302);
    static SandboxReply notFound();
};

} // namespace sandbox
