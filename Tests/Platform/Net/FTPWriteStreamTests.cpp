#include "Platform/Net/FTPWriteStream.h"

#include <gtest/gtest.h>

namespace {

using platform::net::FTPWriteStream;

TEST(FTPWriteStreamTest, OnlyAFileOnAnFTPHostWithoutAnAccountInTheAddressMakesAStream)
{
    struct Case {
        const char* address;
        bool made;
    };
    const Case cases[] = {
        { "ftp://upload.plumora.com/opt/ftp/csi/pc/a.jpg", true },
        { "ftp://127.0.0.1:2121/a.jpg", true },
        { "ftp://upload.plumora.com/opt/ftp/csi/pc/", false },
        { "ftp://user:secret@upload.plumora.com/a.jpg", false },
        { "ftp:///a.jpg", false },
        { "ftp://upload.plumora.com", false },
        { "https://upload.plumora.com/a.jpg", false },
        { "ftp://upload.plumora.com/a b.jpg", false },
        { "ftp://upload.plumora.com/a.jpg\r\nDELE x", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FTPWriteStream::create(c.address) != nullptr, c.made) << c.address;
}

TEST(FTPWriteStreamTest, AStreamNotOpenedTakesNoBytesAndClosesQuietly)
{
    auto stream = FTPWriteStream::create("ftp://127.0.0.1:9/a.jpg");
    ASSERT_TRUE(stream);
    const std::uint8_t byte = 1;
    EXPECT_EQ(stream->write(&byte, 1), -1);
    stream->finishWriting();
    stream->close();
    EXPECT_EQ(stream->errorMessage(), "");
}

} // namespace
