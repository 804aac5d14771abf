/*
 * Loads a picture over HTTP with a session chosen by size cap and time-out, decodes it and posts
 * the result to the main run loop. An address is first checked by KVIsRemotePictureAddress(). Both
 * the refused and the loaded path end in one posted call of done, which must therefore be
 * callable.
 */
#include "KVCommonLibs/KVFoundation/Additions/KVRemotePicture.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionConfiguration.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

// One session for each cap and time-out asked for, kept for the life of the process.
std::shared_ptr<platform::net::URLSession> rpSession(std::int64_t maxBytes, double timeout)
{
    static std::mutex lock;
    static std::map<std::pair<std::int64_t, double>, std::shared_ptr<platform::net::URLSession>> sessions;
    std::lock_guard<std::mutex> guard(lock);
    // operator[] inserts an empty pointer for a new pair, which is filled below. The lock covers
    // lookup and creation, so two threads asking for the same pair share one session.
    auto& session = sessions[{ maxBytes, timeout }];
    if (!session) {
        auto configuration = platform::net::URLSessionConfiguration::defaultSessionConfiguration();
        configuration.setMaximumResponseBodyBytes(maxBytes);
        configuration.setTimeoutIntervalForRequest(timeout);
        session = platform::net::URLSession::create(configuration);
    }
    return session;
}

} // namespace

bool KVIsRemotePictureAddress(const std::string& address)
{
    auto url = platform::net::URL::parse(address);
    if (!url)
        return false;
    // The scheme is lowercased first, so "HTTPS" passes as well, while "ftp" or a text without a
    // scheme is refused.
    const std::string scheme = platform::Text::lowercase(url->scheme());
    return scheme == "http" || scheme == "https";
}

void KVLoadRemotePicture(const std::string& address, std::int64_t maxBytes, double timeout,
    std::function<void(std::shared_ptr<platform::gfx::Image>)> done)
{
    auto url = platform::net::URL::parse(address);
    if (!url || !KVIsRemotePictureAddress(address)) {
        // The refusal is posted rather than called directly, so done does not run inside this call
        // and callers meet the same order of events on both paths.
        platform::RunLoop::main().post([done] { done(nullptr); });
        return;
    }
    auto task
        = rpSession(maxBytes, timeout)
              ->dataTask(platform::net::URLRequest(*url),
                  [done](const platform::Data& data, const std::shared_ptr<const platform::net::URLResponse>&,
                      const platform::net::URLError* error) {
                      // The condition covers both tests: an error or an empty body gives nullptr.
                      // Decoding happens here, before the post, which keeps that work off the main
                      // queue.
                      auto picture
                          = error || data.empty() ? nullptr : platform::gfx::Image::imageWithData(data);
                      platform::RunLoop::main().post([done, picture] { done(picture); });
                  });
    task->resume();
}
