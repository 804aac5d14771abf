#pragma once

// The libcurl handle of a test client of the sandbox: loopback HTTPS whose certificate is verified
// against the sandbox's test CA, the reply's body collected, the connection kept open between
// requests. One per thread. Only the tests and the benchmarks include it (it brings libcurl in).

#include <curl/curl.h>

#include <string>
#include <utility>

namespace sandboxtest {

class LoopbackCurl {
public:
    explicit LoopbackCurl(std::string caFile)
        : caFile_(std::move(caFile))
        , easy_(curl_easy_init())
    {
    }
    ~LoopbackCurl()
    {
        if (easy_)
            curl_easy_cleanup(easy_);
    }
    LoopbackCurl(const LoopbackCurl&) = delete;
    LoopbackCurl& operator=(const LoopbackCurl&) = delete;

    CURL* handle() const { return easy_; }

    // `value` escaped for a form or a query.
    std::string escape(const std::string& value) const
    {
        char* escaped = curl_easy_escape(easy_, value.c_str(), static_cast<int>(value.size()));
        std::string text = escaped ? escaped : "";
        curl_free(escaped);
        return text;
    }

    // The next request goes to `url` with the sandbox's certificate checked; its body lands in body().
    void prepare(const std::string& url)
    {
        body_.clear();
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &LoopbackCurl::onBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    }

    const std::string& body() const { return body_; }

private:
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self)
    {
        static_cast<LoopbackCurl*>(self)->body_.append(data, size * count);
        return size * count;
    }

    std::string caFile_;
    std::string body_;
    CURL* easy_ = nullptr;
};

} // namespace sandboxtest
