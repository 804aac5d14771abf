#pragma once

#include "Platform/Foundation/Data.h"

#include <string>
#include <vector>

namespace platform::net {

// The parts of a multipart/form-data body: plain fields and file parts, written in the order appended.
class MultipartFormData {
public:
    // A fresh random boundary.
    MultipartFormData();
    explicit MultipartFormData(std::string boundary);

    void appendPart(const std::string& name, const Data& value);
    void appendPart(const std::string& name, const std::string& value);
    void appendFilePart(const Data& content, const std::string& name, const std::string& fileName,
        const std::string& mimeType);
    // Reads the file; false (and nothing appended) when it cannot be read.
    [[nodiscard]] bool appendFilePartFromPath(const std::string& path, const std::string& name,
        const std::string& fileName, const std::string& mimeType);

    const std::string& boundary() const { return boundary_; }
    // "multipart/form-data; boundary=..."
    std::string contentType() const;
    Data body() const;
    std::size_t partCount() const { return parts_.size(); }

private:
    struct Part {
        std::string headers;
        Data content;
    };
    static std::string quoted(const std::string& text);
    std::string boundary_;
    std::vector<Part> parts_;
};

} // namespace platform::net
