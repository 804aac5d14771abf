#pragma once

#include "Platform/Net/ResponseSerializer.h"

namespace platform::net {

// Parses the reply as JSON. Accepts "application/json", "text/json" and "text/javascript" unless told
// otherwise. An empty body (or a single space) is no object and no error. A body that does not parse
// fails with the JSON reader's code 3840; a body of an unaccepted type is not parsed (-1016); a
// parsed body with an unaccepted status is answered together with the -1011 error.
class JSONResponseSerializer : public ResponseSerializer {
public:
    JSONResponseSerializer();

    // Removes null values from dictionaries (recursively) before answering.
    bool removesKeysWithNullValues() const { return removesNulls_; }
    void setRemovesKeysWithNullValues(bool remove) { removesNulls_ = remove; }

    Value responseObjectForResponse(const std::shared_ptr<const URLResponse>& response, const Data& data,
        std::optional<URLError>& error) const override;

private:
    bool removesNulls_ = false;
};

} // namespace platform::net
