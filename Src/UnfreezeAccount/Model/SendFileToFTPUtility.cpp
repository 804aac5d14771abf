#include "Src/UnfreezeAccount/Model/SendFileToFTPUtility.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/URL.h"
#include "Src/RealName/Model/RealNameSettings.h"

#include <algorithm>
#include <cstring>

using namespace platform;

std::shared_ptr<SendFileToFTPUtility> SendFileToFTPUtility::create()
{
    return std::shared_ptr<SendFileToFTPUtility>(new SendFileToFTPUtility());
}

std::optional<std::string> SendFileToFTPUtility::targetName(const std::string& fileName)
{
    const auto slash = fileName.find_last_of('/');
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '\\')
            return std::nullopt;
    return name;
}

long SendFileToFTPUtility::DataReader::read(std::uint8_t* into, std::size_t room)
{
    if (offset > data.size())
        return -1;
    const std::size_t count = std::min(room, data.size() - offset);
    if (count > 0)
        std::memcpy(into, data.data() + offset, count);
    offset += count;
    return static_cast<long>(count);
}

void SendFileToFTPUtility::startSendFile(const Data& data, const std::string& fileName)
{
    if (isSending_)
        return;
    isSending_ = true;
    finishing_ = false;
    bufferOffset_ = bufferLimit_ = 0;
    RunLoop& loop = RunLoop::current() ? *RunLoop::current() : RunLoop::main();
    fileStream_ = DataReader { data, 0 };
    const auto account = RealNameSettings::ftpAccount();
    const auto name = targetName(fileName);
    const std::string& directory = account.directoryAddress;
    if (name && !directory.empty() && directory.back() == '/')
        networkStream_ = net::FTPWriteStream::create(directory + net::URL::percentEncode(*name));
    if (!networkStream_) {
        // Nothing to send to: the end is told on the loop, after this call.
        std::weak_ptr<SendFileToFTPUtility> weak = weak_from_this();
        loop.post([weak] {
            if (auto sender = weak.lock())
                sender->stopSendWithStatus(3);
        });
        return;
    }
    networkStream_->setCredentials(account.user, account.password);
    networkStream_->setAllowPlain(account.allowsPlain);
    networkStream_->setDelegate(weak_from_this());
    networkStream_->scheduleInRunLoop(loop);
    networkStream_->open();
}

void SendFileToFTPUtility::streamHandleEvent(net::FTPWriteStream&, net::StreamEvent event)
{
    switch (event) {
    case net::StreamEvent::OpenCompleted:
        PLATFORM_LOG_VERBOSE("NSStreamEventOpenCompleted");
        break;
    case net::StreamEvent::HasBytesAvailable:
        PLATFORM_LOG_VERBOSE("NSStreamEventHasBytesAvailable");
        break;
    case net::StreamEvent::HasSpaceAvailable:
        PLATFORM_LOG_VERBOSE("NSStreamEventHasSpaceAvailable");
        PLATFORM_LOG_VERBOSE("bufferOffset is %zu", static_cast<std::size_t>(bufferOffset_));
        PLATFORM_LOG_VERBOSE("bufferLimit is %zu", static_cast<std::size_t>(bufferLimit_));
        sendStep();
        break;
    case net::StreamEvent::ErrorOccurred:
        stopSendWithStatus(2);
        break;
    case net::StreamEvent::EndEncountered:
        // The server confirmed the file only after the last byte; an end before that is a failure.
        stopSendWithStatus(finishing_ ? 1 : 2);
        break;
    }
}

void SendFileToFTPUtility::sendStep()
{
    if (!networkStream_ || !fileStream_ || finishing_)
        return;
    if (bufferOffset_ == bufferLimit_) {
        const long count = fileStream_->read(buffer_.data(), buffer_.size());
        if (count == 0) {
            // All data handed over: the server's confirmation ends the transfer (status 1).
            finishing_ = true;
            networkStream_->finishWriting();
            return;
        }
        if (count < 0) {
            stopSendWithStatus(4);
            return;
        }
        bufferOffset_ = 0;
        bufferLimit_ = static_cast<std::uint64_t>(count);
    }
    if (bufferOffset_ != bufferLimit_) {
        const long written = networkStream_->write(
            buffer_.data() + bufferOffset_, static_cast<std::size_t>(bufferLimit_ - bufferOffset_));
        if (written <= 0) {
            // A stream that takes nothing now would never be asked again.
            stopSendWithStatus(3);
            return;
        }
        bufferOffset_ += static_cast<std::uint64_t>(written);
    }
}

void SendFileToFTPUtility::stopSendWithStatus(long status)
{
    if (networkStream_) {
        networkStream_->removeFromRunLoop();
        networkStream_->setDelegate({});
        networkStream_->close();
        networkStream_.reset();
    }
    fileStream_.reset();
    isSending_ = false;
    finishing_ = false;
    auto target = delegate_.lock();
    if (!target || !target->respondsToSendFileSuccess())
        return;
    if (status == 1)
        target->sendFile(*this, true);
    else if (status >= 2 && status <= 4)
        target->sendFile(*this, false);
}
