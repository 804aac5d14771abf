/*
 * Each builder starts from a default SandboxReply and sets only what differs, so json() keeps the
 * declared JSON content type and redirect() sends an empty body.
 */
#include "Sandbox/SandboxReply.h"

namespace sandbox {

SandboxReply SandboxReply::json(const platform::Value& value, int status)
{
    SandboxReply reply;
    reply.status = status;
    reply.body = value.toJSON();
    return reply;
}

SandboxReply SandboxReply::text(std::string body, std::string contentType, int status)
{
    SandboxReply reply;
    reply.status = status;
    reply.contentType = std::move(contentType);
    reply.body = std::move(body);
    return reply;
}

SandboxReply SandboxReply::redirect(std::string location, int status)
{
    SandboxReply reply;
    reply.status = status;
    reply.contentType = "text/plain";
    reply.headers.set("Location", std::move(location));
    return reply;
}

SandboxReply SandboxReply::notFound()
{
    // The server answers with this when no route matches a request, so an unhandled path still
    // gets a JSON body.
    return json(platform::Value::dictionary({ { "error", "no handler" } }), 404);
}

} // namespace sandbox
