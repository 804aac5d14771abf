#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/Net/HTTPHeaderFields.h"
#include "Sandbox/HostRole.h"

#include <string>
#include <vector>

namespace sandbox {

// A request the sandbox received, parsed: query fields, form fields (URL-encoded or multipart), a JSON
// body, and the file parts of a multipart form. Kept in the server's log for tests to assert on.
struct SandboxRequest {
    struct FilePart {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string content;
    };

    HostRole role = HostRole::BackEnd;
    bool secure = false;
    std::string method;
    std::string path; // decoded, without the query
    std::string query; // as sent, without "?"
    platform::net::HTTPHeaderFields headers;
    std::string body;
    platform::Value queryFields = platform::Value::dictionary(); // texts
    platform::Value formFields = platform::Value::dictionary(); // texts
    platform::Value json; // null unless the body is JSON
    std::vector<FilePart> files;

    // A query field, else a form field, else the empty text.
    std::string field(std::string_view name) const;
    std::string header(std::string_view name) const { return headers.valueOr(name); }
    // The value of one cookie of the Cookie header, or the empty text.
    std::string cookie(std::string_view name) const;
};

} // namespace sandbox
