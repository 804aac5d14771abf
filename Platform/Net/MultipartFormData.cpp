/*
 * Collects form parts in memory and writes them out as one multipart/form-data body. Each append
 * call stores a finished header block beside a copy of its content, and body() later joins them
 * with the boundary. The same boundary must reach the receiver through contentType(), so the
 * header and the body have to come from the same object.
 */
#include "Platform/Net/MultipartFormData.h"

#include "Platform/Foundation/FileManager.h"

#include <cstdio>
#include <random>

namespace platform::net {

MultipartFormData::MultipartFormData()
{
    // Two 32-bit draws print as 8 hex digits each, so the text takes 16 characters and a
    // terminator, well within the 32 bytes.
    std::random_device device;
    char text[32];
    std::snprintf(text, sizeof text, "%08X%08X", device(), device());
    boundary_ = std::string("Boundary+") + text;
}

MultipartFormData::MultipartFormData(std::string boundary)
    : boundary_(std::move(boundary))
{
}

std::string MultipartFormData::quoted(const std::string& text)
{
    // A quote or a line break would end the header value early: they are escaped as browsers do.
    std::string out;
    for (char c : text) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return "\"" + out + "\"";
}

void MultipartFormData::appendPart(const std::string& name, const Data& value)
{
    parts_.push_back({ "Content-Disposition: form-data; name=" + quoted(name) + "\r\n", value });
}

void MultipartFormData::appendPart(const std::string& name, const std::string& value)
{
    appendPart(name, dataFromString(value));
}

void MultipartFormData::appendFilePart(
    const Data& content, const std::string& name, const std::string& fileName, const std::string& mimeType)
{
    std::string headers = "Content-Disposition: form-data; name=" + quoted(name)
        + "; filename=" + quoted(fileName) + "\r\n"
        + "Content-Type: " + (mimeType.empty() ? std::string("application/octet-stream") : mimeType) + "\r\n";
    parts_.push_back({ std::move(headers), content });
}

bool MultipartFormData::appendFilePartFromPath(const std::string& path, const std::string& name,
    const std::string& fileName, const std::string& mimeType)
{
    auto contents = FileManager::contentsAtPath(path);
    if (!contents)
        return false;
    appendFilePart(*contents, name, fileName, mimeType);
    return true;
}

std::string MultipartFormData::contentType() const
{
    return "multipart/form-data; boundary=" + boundary_;
}

Data MultipartFormData::body() const
{
    Data out;
    auto add = [&out](std::string_view text) { out.insert(out.end(), text.begin(), text.end()); };
    for (const auto& part : parts_) {
        // Part headers already end in a line break, so the bare one added after them forms the
        // blank line that separates headers from content.
        add("--" + boundary_ + "\r\n");
        add(part.headers);
        add("\r\n");
        out.insert(out.end(), part.content.begin(), part.content.end());
        // This line break belongs to the next delimiter, not to the content, so binary content is
        // received without extra bytes.
        add("\r\n");
    }
    // The trailing "--" marks the end of the form; with no parts, this line is the whole body.
    add("--" + boundary_ + "--\r\n");
    return out;
}

} // namespace platform::net
