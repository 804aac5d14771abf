/*
 * Sends files with SendFileToFTPUtility to a small FTP server inside the test process and compares
 * what the server kept with what the delegate was told. The server runs on its own thread and
 * handles one session at a time. Its files and command log are shared with the test through a
 * mutex, its switches through atomics. The fixture starts a new server for each test and points
 * RealNameSettings at its port before anything is sent. A test sets the switches, calls send,
 * which turns the main loop until the sender is idle, and then reads the recorder and the server.
 */
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Testing/PlatformTest.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/UnfreezeAccount/Model/SendFileToFTPUtility.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A small FTP server on the loopback for one test: one account, passive data connections, STOR into
// memory. It speaks no TLS: "AUTH" is refused. It can refuse the upload of a file.
class LoopbackFTPServer {
public:
    LoopbackFTPServer(std::string user, std::string password)
        : user_(std::move(user))
        , password_(std::move(password))
    {
        // The socket listens before the thread starts, so port() is valid once the constructor
        // returns, and a client that connects early waits in the backlog.
        listener_ = listenOnLoopback(port_);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackFTPServer()
    {
        // The flag is set before the listener is shut down, so the thread finds it set when the
        // shutdown wakes it from accept. An open session is not cut: the join waits until its
        // client quits or hangs up.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    int port() const { return port_; }
    // Makes STOR answer 553 before a data connection is accepted, so no byte of the file is read.
    void refuseStore(bool refuse) { refuseStore_ = refuse; }
    // Takes the bytes, then answers that they could not be kept (a full disk).
    void failAfterData(bool fail) { failAfterData_ = fail; }
    // Returns a copy made under the lock. No value means the path was never stored, which differs
    // from an empty file: that one gives an empty string.
    std::optional<std::string> file(const std::string& path) const
    {
        std::lock_guard lock(mutex_);
        auto found = files_.find(path);
        return found == files_.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<std::string> commands() const
    {
        // The caller gets its own copy and can walk through it while the server thread goes on
        // appending.
        std::lock_guard lock(mutex_);
        return commands_;
    }

private:
    // Opens a listener on a port the system chooses: the zeroed address asks for port 0, and
    // getsockname reads back the number given. The control connection and each passive data
    // connection use it, so fixed ports cannot clash between runs.
    static int listenOnLoopback(int& port)
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 4);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        return fd;
    }
    static void say(int fd, const std::string& line)
    {
        // FTP ends its lines with CR LF. MSG_NOSIGNAL keeps a client that has hung up from ending
        // the test process with SIGPIPE. The result is dropped because the next readLine notices
        // the closed connection.
        const std::string text = line + "\r\n";
        (void)!::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    }
    // Takes one byte at a time, so the bytes after the line end stay in the socket for the next
    // call. A line cut short by the end of the connection is dropped, and the empty result ends
    // the session.
    static std::optional<std::string> readLine(int fd)
    {
        std::string line;
        char c = 0;
        while (::recv(fd, &c, 1, 0) == 1) {
            if (c == '\n') {
                // CR LF and a bare LF both end a line, so "QUIT\r\n" and "QUIT\n" read the same.
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                return line;
            }
            line += c;
        }
        return std::nullopt;
    }
    void serve()
    {
        // Sessions run one after the other on this thread, and a second client waits in the
        // backlog until the first has gone. A failed accept, as after the shutdown in the
        // destructor, ends the loop.
        while (!stopping_) {
            int control = ::accept(listener_, nullptr, nullptr);
            if (control < 0)
                return;
            session(control);
            ::close(control);
        }
    }
    // Answers one client from greeting to QUIT. The login, the directory and the passive port are
    // local, so each connection starts logged out at the root.
    void session(int control)
    {
        say(control, "220 ready");
        bool loggedIn = false;
        std::string user;
        std::string directory = "/";
        // -1 means that no passive listener is open. At most one is open at a time, and leaving
        // the loop always leads to the close at the end.
        int passive = -1;
        while (auto line = readLine(control)) {
            // Without a space find gives npos, so the first substr takes the entire line as the
            // verb and the argument stays empty.
            const auto space = line->find(' ');
            const std::string verb = line->substr(0, space);
            const std::string argument = space == std::string::npos ? "" : line->substr(space + 1);
            {
                std::lock_guard lock(mutex_);
                // The password never enters the log. The tests search for this exact masked text
                // to learn whether a password reached the server.
                commands_.push_back(verb == "PASS" ? "PASS ***" : *line);
            }
            // The order of the branches matters: USER, PASS and AUTH come before the login check
            // because a client needs them while it is still logged out.
            if (verb == "USER") {
                user = argument;
                say(control, "331 password please");
            } else if (verb == "PASS") {
                // The user name is judged here together with the password, so an unknown name also
                // gets 331 first and fails at this step.
                loggedIn = user == user_ && argument == password_;
                say(control, loggedIn ? "230 logged in" : "530 Login incorrect");
            } else if (verb == "AUTH") {
                say(control, "530 no TLS here");
            } else if (!loggedIn && verb != "QUIT") {
                say(control, "530 Please login");
            } else if (verb == "PWD") {
                say(control, "257 \"/\"");
            } else if (verb == "CWD") {
                // Each CWD adds to the path without asking whether the directory exists: from "/",
                // "CWD opt" gives "/opt/", and "CWD ftp" after it "/opt/ftp/".
                directory += argument + "/";
                say(control, "250 ok");
            } else if (verb == "TYPE") {
                say(control, "200 ok");
            } else if (verb == "EPSV") {
                int port = 0;
                // A repeated EPSV replaces the earlier listener, whose descriptor would otherwise
                // leak.
                if (passive >= 0)
                    ::close(passive);
                passive = listenOnLoopback(port);
                say(control, "229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|)");
            } else if (verb == "STOR") {
                // A STOR needs an EPSV before it. The refusal leaves the session open, so the
                // client can go on or quit.
                if (passive < 0 || refuseStore_) {
                    say(control, "553 Could not create file");
                    continue;
                }
                say(control, "150 go ahead");
                int data = ::accept(passive, nullptr, nullptr);
                std::string bytes;
                char chunk[4096];
                // The close of the data connection marks the end of the file, so recv runs until
                // it gives 0. An empty file is a connection closed at once, and bytes stays empty.
                for (long got; (got = ::recv(data, chunk, sizeof chunk, 0)) > 0;)
                    bytes.append(chunk, static_cast<std::size_t>(got));
                ::close(data);
                ::close(passive);
                // A passive port serves one transfer, and the next STOR needs a new EPSV.
                passive = -1;
                if (failAfterData_) {
                    say(control, "552 Storage space exceeded");
                    continue;
                }
                {
                    // The file is stored before 226 goes out. Once the sender reports success, a
                    // test can read the file without waiting for the server thread.
                    std::lock_guard lock(mutex_);
                    files_[directory + argument] = bytes;
                }
                say(control, "226 stored");
            } else if (verb == "QUIT") {
                say(control, "221 bye");
                break;
            } else {
                say(control, "502 not here");
            }
        }
        // A listener is still open here after a refused STOR, or after an EPSV that no STOR
        // followed.
        if (passive >= 0)
            ::close(passive);
    }

    std::string user_, password_;
    int listener_ = -1;
    int port_ = 0;
    // The three flags are written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> stopping_ { false };
    std::atomic<bool> refuseStore_ { false };
    std::atomic<bool> failAfterData_ { false };
    // Guards files_ and commands_. It is mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> commands_;
    std::thread thread_;
};

// Keeps what the sender reported and whether it was still sending when it did.
class FTPResultRecorder : public SendFileToFTPDelegate {
public:
    // The answer to respondsToSendFileSuccess. With false the sender is expected to skip the
    // report altogether.
    bool answers = true;
    std::vector<bool> results;
    bool respondsToSendFileSuccess() const override { return answers; }
    void sendFile(SendFileToFTPUtility& sender, bool success) override
    {
        results.push_back(success);
        sendingWhenTold = sender.isSending();
    }
    // Starts as true, so a check for false passes only if the report came, and came after the
    // sender had stopped.
    bool sendingWhenTold = true;
};

class FTPSenderTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The server comes first because useAccount builds the address from its port.
        server_ = std::make_unique<LoopbackFTPServer>("csiupload", "s3cret-Pw");
        useAccount("csiupload", "s3cret-Pw", true);
    }
    void TearDown() override
    {
        // The account settings are shared across tests, so they are reset here, before the server
        // they point at goes away.
        RealNameSettings::reset();
        server_.reset();
        PlatformTest::TearDown();
    }
    // Changes what the sender uses, not what the server accepts. A test can call it again with a
    // wrong password while the server keeps the one from SetUp.
    void useAccount(const std::string& user, const std::string& password, bool allowsPlain)
    {
        RealNameSettings::setFTPAccount(
            { "ftp://127.0.0.1:" + std::to_string(server_->port()) + "/opt/ftp/csi/pc/", user, password,
                allowsPlain });
    }
    // Sends and runs the loop until the sender has ended.
    std::shared_ptr<SendFileToFTPUtility> send(const std::shared_ptr<FTPResultRecorder>& recorder,
        const platform::Data& data, const std::string& name)
    {
        auto sender = SendFileToFTPUtility::create();
        sender->setDelegate(recorder);
        sender->startSendFile(data, name);
        // The sender must count as busy as soon as startSendFile returns. Otherwise the wait below
        // would end on its first look, before anything was sent.
        EXPECT_TRUE(sender->isSending()) << "from the start";
        EXPECT_TRUE(runMainUntil([&] { return !sender->isSending(); }, 60));
        EXPECT_FALSE(sender->hasStreams()) << "both streams closed at the end";
        return sender;
    }
    std::unique_ptr<LoopbackFTPServer> server_;
};

TEST_F(FTPSenderTest, DataOfEveryLengthArrivesWholeUnderTheLastPathComponent)
{
    struct Case {
        std::size_t length;
        std::string fileName;
        std::string stored;
    };
    const Case cases[] = {
        { 0, "empty.jpg", "/opt/ftp/csi/pc/empty.jpg" },
        { 1000, "/var/mobile/tmp/one.jpg", "/opt/ftp/csi/pc/one.jpg" },
        // More than one buffer, and not a whole number of them.
        { 3 * SendFileToFTPUtility::kBufferSize + 123, "big.bin", "/opt/ftp/csi/pc/big.bin" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        platform::Data data(c.length);
        // The second term shifts the pattern, which would otherwise repeat after 256 bytes: i =
        // 256 gives 1792 + 1 = 1793, stored as 1, where i = 0 gives 0. A lost or misplaced chunk
        // is then likely to change the hash.
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>((i * 7 + i / 251) & 0xFF);
        auto recorder = std::make_shared<FTPResultRecorder>();
        send(recorder, data, c.fileName);
        // The whole list is compared, so a second report would fail as well as a wrong one.
        EXPECT_EQ(recorder->results, std::vector<bool> { true });
        EXPECT_FALSE(recorder->sendingWhenTold);
        const auto stored = server_->file(c.stored);
        ASSERT_TRUE(stored) << "the server confirmed before YES";
        EXPECT_EQ(stored->size(), c.length);
        // Comparing hashes keeps a failure message to two short lines instead of the bytes of the
        // file.
        EXPECT_EQ(platform::DataEncoding::hexString(platform::Digest::sha256(*stored)),
            platform::DataEncoding::hexString(platform::Digest::sha256(platform::stringFromData(data))));
    }
}

TEST_F(FTPSenderTest, RefusalsAndUnsafeNamesReportNoAndTheAccountStaysOffThePlainLine)
{
    const platform::Data data = platform::dataFromString("certificate");
    struct Case {
        const char* what;
        std::string user, password;
        bool allowsPlain;
        bool refuseStore;
        bool failAfterData;
        std::string fileName;
        bool passwordSent;
    };
    const Case cases[] = {
        { "wrong password", "csiupload", "guess", true, false, false, "a.jpg", true },
        { "upload refused", "csiupload", "s3cret-Pw", true, true, false, "a.jpg", true },
        // Every byte went out, but the server did not keep the file: that is no success.
        { "not kept", "csiupload", "s3cret-Pw", true, false, true, "a.jpg", true },
        // TLS is required unless a setting allows plain: a server without it never sees the password.
        { "no TLS", "csiupload", "s3cret-Pw", false, false, false, "a.jpg", false },
        // No stream is made for a name that is not one plain path component.
        { "directory name", "csiupload", "s3cret-Pw", true, false, false, "photos/..", false },
        { "trailing slash", "csiupload", "s3cret-Pw", true, false, false, "photos/", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useAccount(c.user, c.password, c.allowsPlain);
        server_->refuseStore(c.refuseStore);
        server_->failAfterData(c.failAfterData);
        // The server's log runs on through the cases, so just the commands from this index on
        // belong to the current one.
        const auto before = server_->commands().size();
        auto recorder = std::make_shared<FTPResultRecorder>();
        send(recorder, data, c.fileName);
        EXPECT_EQ(recorder->results, std::vector<bool> { false });
        // None of the cases may store a file, so they can share the name a.jpg without one hiding
        // the failure of another.
        EXPECT_FALSE(server_->file("/opt/ftp/csi/pc/a.jpg"));
        const auto commands = server_->commands();
        bool passwordSent = false;
        for (std::size_t i = before; i < commands.size(); ++i)
            passwordSent = passwordSent || commands[i] == "PASS ***";
        EXPECT_EQ(passwordSent, c.passwordSent);
    }
    // With both switches off again, the refusal below can come from the missing account alone.
    server_->refuseStore(false);
    server_->failAfterData(false);
    // A directory not set at all: nothing to send to.
    RealNameSettings::setFTPAccount({});
    auto recorder = std::make_shared<FTPResultRecorder>();
    send(recorder, data, "a.jpg");
    EXPECT_EQ(recorder->results, std::vector<bool> { false });
}

TEST_F(FTPSenderTest, ADelegateThatDoesNotAnswerHearsNothingAndTheSenderCanSendAgain)
{
    auto silent = std::make_shared<FTPResultRecorder>();
    silent->answers = false;
    // send waits for the sender to go idle, not for a report, so it also ends with a delegate that
    // hears nothing.
    auto sender = send(silent, platform::dataFromString("first"), "first.jpg");
    EXPECT_TRUE(silent->results.empty());
    EXPECT_EQ(server_->file("/opt/ftp/csi/pc/first.jpg"), std::optional<std::string>("first"));
    // The same sender takes another transfer once the first has ended.
    auto recorder = std::make_shared<FTPResultRecorder>();
    sender->setDelegate(recorder);
    sender->startSendFile(platform::dataFromString("second"), "second.jpg");
    ASSERT_TRUE(runMainUntil([&] { return !sender->isSending(); }, 60));
    EXPECT_EQ(recorder->results, std::vector<bool> { true });
    EXPECT_EQ(server_->file("/opt/ftp/csi/pc/second.jpg"), std::optional<std::string>("second"));
    // A path is cut down to its last component, while a name with a backslash gives no target at
    // all.
    EXPECT_EQ(SendFileToFTPUtility::targetName("a/b/c.jpg"), std::optional<std::string>("c.jpg"));
    EXPECT_EQ(SendFileToFTPUtility::targetName("bad\\name"), std::nullopt);
}

} // namespace
