#include "Platform/Graphics/ImageDecodeAhead.h"

#include "GraphicsTestSupport.h"

#include "Platform/Graphics/Image.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using platform::Data;
using platform::gfx::Image;
using platform::gfx::ImageDecodeAhead;

namespace {

// A picture of its own colours per seed, written as PNG.
Data pictureBytes(std::uint32_t seed, int width = 9, int height = 7)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (auto& pixel : pixels) {
        seed = seed * 1664525u + 1013904223u;
        pixel = 0xFF000000u | (seed >> 8);
    }
    return Image::fromPixels(width, height, pixels.data())->pngData();
}

void writeFile(const std::string& path, const Data& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Data readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// A decode takes the picture made ahead only for the very bytes of a listed file at its file's scale,
// each time as an image object of its own with the same pixels; other bytes of the same length, the
// same bytes at another scale, a file that is no picture and a listed file that is not there are
// decoded (or refused) as always, and after finish() nothing is taken.
TEST(ImageDecodeAheadTest, APictureMadeAheadIsTakenForItsOwnBytesAndScaleOnly)
{
    const std::string folder = graphics_test::freshFolder("decode-ahead");
    const std::string plain = folder + "/plain.png", doubled = folder + "/doubled@2x.png",
                      notAPicture = folder + "/notes.png", missing = folder + "/missing.png";
    writeFile(plain, pictureBytes(1));
    writeFile(doubled, pictureBytes(2, 12, 5));
    writeFile(notAPicture, Data { 'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G' });
    const auto expectedPlain = graphics_test::pixelsOf(*Image::imageWithData(readFile(plain)));
    const auto expectedDoubled = graphics_test::pixelsOf(*Image::imageWithData(readFile(doubled)));
    const auto expectedUnlisted = graphics_test::pixelsOf(*Image::imageWithData(pictureBytes(3)));

    ImageDecodeAhead::start({ plain, doubled, notAPicture, missing }, 2);
    ImageDecodeAhead::waitUntilDecoded();
    struct Case {
        const char* what;
        Data bytes;
        double scale;
        bool taken;
        const std::vector<std::uint32_t>* pixels; // null: no picture
    };
    Data sameLength = readFile(plain);
    sameLength[sameLength.size() - 20] ^= 1; // in the last data chunk, whose check then fails
    const Case cases[] = {
        { "the plain file's bytes", readFile(plain), 1, true, &expectedPlain },
        { "the plain file's bytes again", readFile(plain), 1, true, &expectedPlain },
        { "the double-scale file at its scale", readFile(doubled), 2, true, &expectedDoubled },
        { "the double-scale file's bytes at scale 1", readFile(doubled), 1, false, &expectedDoubled },
        { "other bytes of the same length", sameLength, 1, false, nullptr },
        { "a listed file that is no picture", readFile(notAPicture), 1, false, nullptr },
        { "bytes of no listed file", pictureBytes(3), 1, false, &expectedUnlisted },
    };
    std::shared_ptr<Image> previous;
    for (const Case& c : cases) {
        const long before = ImageDecodeAhead::takenCount();
        const auto image = Image::imageWithData(c.bytes, c.scale);
        EXPECT_EQ(ImageDecodeAhead::takenCount() - before, c.taken ? 1 : 0) << c.what;
        if (c.pixels) {
            ASSERT_TRUE(image) << c.what;
            EXPECT_EQ(graphics_test::pixelsOf(*image), *c.pixels) << c.what;
            EXPECT_EQ(image->scale(), c.scale) << c.what;
            EXPECT_NE(image, previous) << c.what;
        } else {
            EXPECT_FALSE(image) << c.what;
        }
        previous = image;
    }
    // A file read by name is taken as well.
    long before = ImageDecodeAhead::takenCount();
    const auto byFile = Image::imageWithContentsOfFile(doubled);
    ASSERT_TRUE(byFile);
    EXPECT_EQ(byFile->scale(), 2);
    EXPECT_EQ(graphics_test::pixelsOf(*byFile), expectedDoubled);
    EXPECT_EQ(ImageDecodeAhead::takenCount() - before, 1);

    (void)ImageDecodeAhead::finish();
    before = ImageDecodeAhead::takenCount();
    const auto afterwards = Image::imageWithData(readFile(plain));
    ASSERT_TRUE(afterwards);
    EXPECT_EQ(graphics_test::pixelsOf(*afterwards), expectedPlain);
    EXPECT_EQ(ImageDecodeAhead::takenCount(), before);
    std::filesystem::remove_all(folder);
}

// Without threads every listed picture is left to the decode that asks for it: none is taken, and each
// decode gives the same picture as without a list.
TEST(ImageDecodeAheadTest, WithoutThreadsEachPictureIsDecodedWhenAskedFor)
{
    const std::string folder = graphics_test::freshFolder("decode-ahead-none");
    const std::string plain = folder + "/plain.png";
    writeFile(plain, pictureBytes(6));
    const auto expected = graphics_test::pixelsOf(*Image::imageWithData(readFile(plain)));
    ImageDecodeAhead::start({ plain }, 0);
    ImageDecodeAhead::waitUntilDecoded();
    const long before = ImageDecodeAhead::takenCount();
    for (int i = 0; i < 2; ++i) {
        const auto image = Image::imageWithData(readFile(plain));
        ASSERT_TRUE(image);
        EXPECT_EQ(graphics_test::pixelsOf(*image), expected);
    }
    EXPECT_EQ(ImageDecodeAhead::takenCount(), before);
    EXPECT_EQ(ImageDecodeAhead::finish(), std::vector<std::string> {});
    std::filesystem::remove_all(folder);
}

// What a run decoded from files is listed once each in the order first read, only between start()
// and finish(); the list goes to a file and back, and a list the file already holds is not written
// again (its time stays as it was).
TEST(ImageDecodeAheadTest, TheFilesDecodedAreListedOnceAndKeptInAFile)
{
    const std::string folder = graphics_test::freshFolder("decode-ahead-list");
    const std::string first = folder + "/first.png", second = folder + "/second@2x.png";
    writeFile(first, pictureBytes(4));
    writeFile(second, pictureBytes(5));
    ImageDecodeAhead::noteDecodedFile(folder + "/before-start.png");
    ImageDecodeAhead::start({});
    ASSERT_TRUE(Image::imageWithContentsOfFile(second));
    ASSERT_TRUE(Image::imageWithContentsOfFile(first));
    ASSERT_TRUE(Image::imageWithContentsOfFile(second));
    ImageDecodeAhead::noteDecodedFile(folder + "/cached-download");
    const auto listed = ImageDecodeAhead::finish();
    const std::vector<std::string> expected { second, first, folder + "/cached-download" };
    EXPECT_EQ(listed, expected);
    ImageDecodeAhead::noteDecodedFile(folder + "/after-finish.png");
    ImageDecodeAhead::start({});
    EXPECT_TRUE(ImageDecodeAhead::finish().empty());

    const std::string list = folder + "/pictures.list";
    EXPECT_TRUE(ImageDecodeAhead::readList(list).empty());
    ASSERT_TRUE(ImageDecodeAhead::writeList(list, listed));
    EXPECT_EQ(ImageDecodeAhead::readList(list), listed);
    ASSERT_TRUE(graphics_test::setModifiedSeconds(list, 1000));
    ASSERT_TRUE(ImageDecodeAhead::writeList(list, listed));
    EXPECT_EQ(graphics_test::modifiedSeconds(list), 1000);
    ASSERT_TRUE(ImageDecodeAhead::writeList(list, { first }));
    EXPECT_NE(graphics_test::modifiedSeconds(list), 1000);
    EXPECT_EQ(ImageDecodeAhead::readList(list), std::vector<std::string> { first });
    std::filesystem::remove_all(folder);
}
