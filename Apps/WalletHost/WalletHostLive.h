#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
}
namespace platform::testing {
class UIDriver;
}

// The live page of the app host: a web server on 127.0.0.1 that serves one page showing the phone's
// screen and sends the mouse and keyboard back to the app through the UI driver (hit testing,
// touches, the platform keyboard), never by calling pages directly.
//
// Frames: the screen is rendered on the main thread at the idle point after a turn of the main loop
// that did work (input, a timer, a reply: the only ways a view changes), at most 60 times a second.
// A frame is published only when its pixels differ from the last one; the page hears of it through a
// server-sent event and then fetches the PNG. An idle app renders nothing and wakes nobody.
//
// Requests: only loopback clients, a Host header naming this server, known paths; input only by POST
// with the page's own header (so no other site's form can post here); every field checked, a bad one
// gets 400 with a message.
class WalletHostLiveServer {
public:
    struct Options {
        int port = 0; // 0: any free port
        // The back end the app talks to, shown in the status line.
        std::string backEnd;
        // Main thread: the status line's user part ("signed in as ...", "signed out").
        std::function<std::string()> userLine;
        // The app goes to the background / comes back (the page's Home and Back-to-app buttons).
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
        // Main thread: the back end publishes a message (title, body) to the signed-in member and its
        // push is tapped in the notification list; false when nobody is signed in or it was refused.
        std::function<bool(const std::string& title, const std::string& body)> pushMessage;
        // Main thread: the phone is turned ("left", "right" or "portrait"; the page's turn buttons).
        std::function<void(const std::string& to)> rotate;
        // The demo accounts the side panel offers by what they show; a person picks one by its state and
        // the app signs in as it (signInAs, main thread; false with a message when it did not).
        struct DemoAccount {
            std::string loginName;
            std::string state;
            std::string road;
        };
        std::vector<DemoAccount> demoAccounts;
        std::function<bool(const std::string& loginName, std::string* why)> signInAs;
        // The kinds of the side panel's "new order" (a name and what it shows); newOrder (main thread)
        // makes one for the signed-in member and hands it to the payment component over the page in front.
        struct OrderKind {
            std::string name;
            std::string label;
        };
        std::vector<OrderKind> orderKinds;
        std::function<bool(const std::string& kind, std::string* why)> newOrder;
        // Live streams served at once; more get 503 (each holds one of the server's threads).
        int maxStreams = 40;
        // How long an input request waits for the main thread before it gets 503.
        double mainThreadWaitSeconds = 5;
    };

    WalletHostLiveServer(platform::testing::UIDriver& driver, Options options);
    ~WalletHostLiveServer();
    WalletHostLiveServer(const WalletHostLiveServer&) = delete;
    WalletHostLiveServer& operator=(const WalletHostLiveServer&) = delete;

    bool start(std::string* error);
    void stop();
    int port() const;
    // "http://127.0.0.1:PORT/"
    std::string address() const;

    // Main thread: renders the screen and publishes it when it changed; answers whether it did.
    bool publishFrameIfChanged();
    // The number of the newest published frame (thread-safe).
    std::uint64_t frameNumber() const;
    // Main thread: runs the main loop until `stopRequested` answers true (checked after each turn),
    // publishing a frame at each idle point after work, no more than 60 a second.
    void runMainLoop(const std::function<bool()>& stopRequested);
    // Live streams open now (thread-safe).
    int openStreams() const;
    // The PNG of an opaque frame as the page gets it: RGB, compressed for speed; empty on failure.
    static std::string framePNG(const platform::gfx::Image& image);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
