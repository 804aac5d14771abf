#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Net/FTPWriteStream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class SendFileToFTPUtility;

// Hears how a transfer ended. A delegate may adopt the protocol without answering: it then says so in
// `respondsToSendFileSuccess` and hears nothing.
class SendFileToFTPDelegate {
public:
    virtual ~SendFileToFTPDelegate() = default;
    virtual bool respondsToSendFileSuccess() const { return true; }
    virtual void sendFile(SendFileToFTPUtility& sender, bool success) { (void)sender, (void)success; }
};

// Sends one block of data as a file into the FTP directory of the settings (RealNameSettings::
// ftpAccount), streamed through one buffer held in the object, and tells the delegate whether it
// arrived. One transfer at a time per sender, driven by the run loop of the thread that started it,
// where the delegate hears the end. The end statuses: 1 all data sent and confirmed by the server,
// 2 the network stream failed (a refusal by the server included), 3 the stream could not be made or
// took no bytes, 4 reading the data failed; 1 reports YES, 2 to 4 NO, any other nothing.
class SendFileToFTPUtility : public platform::net::FTPWriteStreamDelegate,
                             public std::enable_shared_from_this<SendFileToFTPUtility> {
public:
    static constexpr std::size_t kBufferSize = 32768;
    static std::shared_ptr<SendFileToFTPUtility> create();

    // The file's name on the server: the last path component of `fileName`, when it is one plain name
    // (not empty, not "." or "..", no control characters or back slashes).
    static std::optional<std::string> targetName(const std::string& fileName);

    void setDelegate(std::weak_ptr<SendFileToFTPDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<SendFileToFTPDelegate> delegate() const { return delegate_.lock(); }
    const std::uint8_t* buffer() const { return buffer_.data(); }
    // YES from the start of a transfer until its end is reported.
    bool isSending() const { return isSending_; }
    std::uint64_t bufferOffset() const { return bufferOffset_; }
    std::uint64_t bufferLimit() const { return bufferLimit_; }
    bool hasStreams() const { return networkStream_ != nullptr || fileStream_.has_value(); }

    void startSendFile(const platform::Data& data, const std::string& fileName);
    void streamHandleEvent(platform::net::FTPWriteStream& stream, platform::net::StreamEvent event) override;
    void stopSendWithStatus(long status);

private:
    SendFileToFTPUtility() = default;
    void sendStep();

    // The data being sent, read in turn.
    struct DataReader {
        platform::Data data;
        std::size_t offset = 0;
        long read(std::uint8_t* into, std::size_t room);
    };

    std::array<std::uint8_t, kBufferSize> buffer_ {};
    bool isSending_ = false;
    bool finishing_ = false;
    std::weak_ptr<SendFileToFTPDelegate> delegate_;
    std::shared_ptr<platform::net::FTPWriteStream> networkStream_;
    std::optional<DataReader> fileStream_;
    std::uint64_t bufferOffset_ = 0;
    std::uint64_t bufferLimit_ = 0;
};
