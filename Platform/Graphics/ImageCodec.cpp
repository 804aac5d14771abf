/*
 * Picks a decoder from the leading bytes of the data and turns PNG, JPEG, GIF or WebP into frames
 * of premultiplied 0xAARRGGBB pixels, and encodes such pixels as PNG or JPEG. Decoding reports
 * failure as an empty list or false; GIF and WebP keep the frames finished before an error. libpng
 * and libjpeg leave on errors by a long jump, so whatever needs freeing is held by the function
 * that called setjmp. PNG has two writers: one hands the pixels to cairo, the other deflates bands
 * of rows on several threads and joins them into a single stream.
 */
#include "Platform/Graphics/ImageCodec.h"

#include <cairo.h>
#include <gif_lib.h>
#include <png.h>
#include <webp/demux.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
// libjpeg needs FILE and size_t declared before its header.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>

namespace platform::gfx {

namespace {

// Seconds a GIF frame stays up when the file gives it no delay.
constexpr double kDefaultGifDelay = 0.1;

// Adding 127 before dividing by 255 rounds to the nearest value: 200 at alpha 128 gives (25600 +
// 127) / 255 = 100. Full alpha skips the arithmetic because it would change nothing.
std::uint32_t premultiplied(unsigned r, unsigned g, unsigned b, unsigned a)
{
    if (a != 255) {
        r = (r * a + 127) / 255;
        g = (g * a + 127) / 255;
        b = (b * a + 127) / 255;
    }
    return a << 24 | r << 16 | g << 8 | b;
}

// --- PNG, through cairo's reader and writer (which convert to and from premultiplied ARGB32).

// --- PNG reading with libpng itself, into the caller's rows: the same transformations as cairo's
// reader (palette, grey and 16-bit samples to 8-bit RGB, a transparent colour to alpha, interlacing
// undone, no gamma), with each row premultiplied and packed in one pass, where cairo's goes through a
// filler, a per-row callback and a copy.

// The largest side a cairo image surface takes; a picture larger than that was never readable.
constexpr png_uint_32 kLargestSide = 32767;

// Read position in bytes that the caller owns; it must outlive the png struct's last read. The
// offset never passes the size, which readPNGBytes relies on for its subtraction.
struct PNGSource {
    const Data* data;
    std::size_t offset = 0;
};

void readPNGBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<PNGSource*>(png_get_io_ptr(png));
    // Comparing with what remains, rather than adding length to the offset, cannot overflow.
    // png_error does not return: it ends in failPNG, so the copy below runs only when enough bytes
    // are left.
    if (length > source->data->size() - source->offset)
        png_error(png, "the data ends early");
    std::memcpy(out, source->data->data() + source->offset, length);
    source->offset += length;
}

// Lands in the setjmp of decodePNGInto, skipping the rest of readPNGRows and the libpng frames
// between. It must not return, since libpng does not expect to continue after an error.
[[noreturn]] void failPNG(png_structp png, png_const_charp)
{
    std::longjmp(png_jmpbuf(png), 1);
}

// Takes the place of libpng's default handler, which prints to stderr; a picture with mere
// warnings still decodes.
void ignorePNGWarning(png_structp, png_const_charp) { }

// Straight RGBA bytes to premultiplied 0xAARRGGBB, rounded as cairo's reader does.
void premultiplyRow(const std::uint8_t* in, int width, std::uint32_t* out)
{
    for (int x = 0; x < width; ++x, in += 4) {
        const std::uint32_t alpha = in[3];
        std::uint32_t red = in[0], green = in[1], blue = in[2];
        // A fully transparent pixel loses its colour, since no premultiplied channel may exceed
        // alpha.
        if (alpha == 0) {
            out[x] = 0;
            continue;
        }
        if (alpha != 0xFF) {
            auto multiply = [alpha](std::uint32_t colour) {
                // Division by 255 with rounding, done by shifts. With alpha 128 and colour 200:
                // 25600 + 128 = 25728, then (25728 + 100) >> 8 = 100.
                const std::uint32_t scaled = alpha * colour + 0x80;
                return (scaled + (scaled >> 8)) >> 8;
            };
            red = multiply(red);
            green = multiply(green);
            blue = multiply(blue);
        }
        out[x] = alpha << 24 | red << 16 | green << 8 | blue;
    }
}

// For pictures without alpha: three bytes in, one pixel out with alpha 255, so there is nothing to
// premultiply.
void packOpaqueRow(const std::uint8_t* in, int width, std::uint32_t* out)
{
    for (int x = 0; x < width; ++x, in += 3)
        out[x] = 0xFF000000u | static_cast<std::uint32_t>(in[0]) << 16
            | static_cast<std::uint32_t>(in[1]) << 8 | in[2];
}

// The rows libpng reads into, kept by the caller: libpng fails by a jump past readPNGRows, which must
// own nothing that needs destroying.
struct PNGRowBuffers {
    // A plain picture uses only this one-row buffer; an interlaced one uses the two below, with
    // rows pointing into whole.
    std::vector<std::uint8_t> row;
    std::vector<std::uint8_t> whole;
    std::vector<png_bytep> rows;
};

// Sets up the transformations, asks rowsFor for the destination, then reads and packs. It can
// return false before any row is asked for, but an error in the pixel data jumps out after rowsFor
// has run, so the caller's rows may be partly filled when decoding fails.
bool readPNGRows(png_structp png, png_infop info, const ImageCodec::RowsFor& rowsFor, PNGRowBuffers& buffers)
{
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
        return false;
    // The tests from here on use the colour type and depth stored in the file. The requests only
    // take effect at png_read_update_info, so they all have to come before it.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY)
        png_set_expand_gray_1_2_4_to_8(png);
    // Transparency kept beside the pixels, for palette, grey or RGB, becomes a real alpha channel
    // here; the picture then takes the four-byte path below.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (depth < 8)
        png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Must be asked for before png_read_update_info. It returns the number of passes over the
    // picture, 7 for an interlaced PNG.
    const int passes = interlace != PNG_INTERLACE_NONE ? png_set_interlace_handling(png) : 1;
    png_read_update_info(png, info);
    // Read again because the info now describes the transformed rows, not the stored ones. The
    // packers step through the input by three or four bytes a pixel, so any other layout is
    // refused.
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    if (depth != 8 || (colorType != PNG_COLOR_TYPE_RGB && colorType != PNG_COLOR_TYPE_RGB_ALPHA))
        return false;
    const bool withAlpha = colorType == PNG_COLOR_TYPE_RGB_ALPHA;
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    // Guards the packers, which read width times 3 or 4 bytes from each row buffer.
    if (rowBytes < static_cast<std::size_t>(width) * (withAlpha ? 4 : 3))
        return false;
    int bytesPerRow = 0;
    // Called once, and only after the header has been accepted. The callback sets bytesPerRow and
    // returns memory for height rows of 32-bit pixels, or null to give up.
    std::uint8_t* target = rowsFor(static_cast<int>(width), static_cast<int>(height), bytesPerRow);
    if (!target)
        return false;
    auto targetRow = [&](png_uint_32 y) {
        return reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * bytesPerRow);
    };
    auto pack = [&](const std::uint8_t* in, png_uint_32 y) {
        if (withAlpha)
            premultiplyRow(in, static_cast<int>(width), targetRow(y));
        else
            packOpaqueRow(in, static_cast<int>(width), targetRow(y));
    };
    // Without interlacing each row is complete when read, so a single row buffer serves the whole
    // picture.
    if (passes == 1) {
        buffers.row.resize(rowBytes);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, buffers.row.data(), nullptr);
            pack(buffers.row.data(), y);
        }
    } else {
        // The passes fill each row in turn: the whole picture as read, then packed.
        buffers.whole.resize(rowBytes * height);
        // The pointers are taken once whole has its final size; resizing it afterwards would leave
        // them dangling.
        buffers.rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            buffers.rows[y] = buffers.whole.data() + rowBytes * y;
        png_read_image(png, buffers.rows.data());
        for (png_uint_32 y = 0; y < height; ++y)
            pack(buffers.rows[y], y);
    }
    // Reads the chunks after the pixels. An error there still jumps out, so the decode counts as
    // failed although the rows are filled.
    png_read_end(png, nullptr);
    return true;
}

// Cairo hands over the PNG in pieces; each is appended to the Data passed as closure.
cairo_status_t writeChunk(void* closure, const unsigned char* in, unsigned int length)
{
    auto* out = static_cast<Data*>(closure);
    out->insert(out->end(), in, in + length);
    return CAIRO_STATUS_SUCCESS;
}

// --- JPEG error handling: libjpeg reports fatal errors through a callback that must not return.

struct JpegError {
    // Must stay the first member: libjpeg only knows the address of this manager, and jpegFail
    // casts it back to the whole JpegError to find the jump buffer.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Returns control to the setjmp in decodeJPEG or encodeJPEG, whichever set info->err to its own
// JpegError.
void jpegFail(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

// Drops libjpeg's warnings and trace messages. Damage that libjpeg can recover from therefore does
// not stop the decode.
void jpegSilence(j_common_ptr, int) { }

// --- GIF reading from memory.

struct GifCursor {
    const Data* data;
    size_t offset = 0;
};

// Gives giflib at most what is left. A count below the one asked for, zero at the end, is how it
// learns that the data ran out; a negative length counts as zero.
int gifRead(GifFileType* file, GifByteType* out, int length)
{
    auto* cursor = static_cast<GifCursor*>(file->UserData);
    size_t available = cursor->data->size() - cursor->offset;
    size_t n = std::min(available, static_cast<size_t>(std::max(length, 0)));
    std::memcpy(out, cursor->data->data() + cursor->offset, n);
    cursor->offset += n;
    return static_cast<int>(n);
}

} // namespace

ImageFormat ImageCodec::detect(const Data& data)
{
    auto starts = [&](std::initializer_list<std::uint8_t> bytes, size_t at = 0) {
        // The length check comes first, so short or empty data matches nothing and is never read
        // past its end.
        if (data.size() < at + bytes.size())
            return false;
        return std::equal(bytes.begin(), bytes.end(), data.begin() + static_cast<long>(at));
    };
    if (starts({ 0x89, 'P', 'N', 'G' }))
        return ImageFormat::PNG;
    if (starts({ 0xFF, 0xD8, 0xFF }))
        return ImageFormat::JPEG;
    if (starts({ 'G', 'I', 'F', '8' }))
        return ImageFormat::GIF;
    // RIFF is a container for other content too, so the form type at byte 8 has to match as well;
    // bytes 4 to 7 hold the size and are not looked at.
    if (starts({ 'R', 'I', 'F', 'F' }) && starts({ 'W', 'E', 'B', 'P' }, 8))
        return ImageFormat::WebP;
    return ImageFormat::Unknown;
}

// PNG and JPEG give one frame at most, GIF and WebP one for each picture of the animation. Unknown
// data and failed decodes both give an empty list.
std::vector<ImageCodec::Frame> ImageCodec::decode(const Data& data)
{
    switch (detect(data)) {
    case ImageFormat::PNG:
        return decodePNG(data);
    case ImageFormat::JPEG:
        return decodeJPEG(data);
    case ImageFormat::GIF:
        return decodeGIF(data);
    case ImageFormat::WebP:
        return decodeWebP(data);
    case ImageFormat::Unknown:
        break;
    }
    return {};
}

// Owns the libpng structs and the row buffers for readPNGRows, so they are released on both ways
// out: the normal return and the jump. On false the caller must discard whatever its rows hold.
bool ImageCodec::decodePNGInto(const Data& data, const RowsFor& rowsFor)
{
    if (detect(data) != ImageFormat::PNG)
        return false;
    PNGSource source { &data };
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPNG, ignorePNGWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Either create call may have failed, so this frees just the structs that exist.
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readPNGBytes);
    const auto buffers = std::make_unique<PNGRowBuffers>();
    // Assigned only after readPNGRows has returned. A jump therefore finds it unchanged since
    // setjmp, still false, and its value is well defined without volatile.
    bool read = false;
    if (setjmp(png_jmpbuf(png)) == 0)
        read = readPNGRows(png, info, rowsFor, *buffers);
    png_destroy_read_struct(&png, &info, nullptr);
    return read;
}

// Lets decodePNGInto write straight into the frame's own pixels, with rows packed at width * 4
// bytes. The frame joins the list only if the whole read succeeded, so a half-filled one is
// dropped.
std::vector<ImageCodec::Frame> ImageCodec::decodePNG(const Data& data)
{
    Frame frame;
    const bool read = decodePNGInto(data, [&frame](int width, int height, int& bytesPerRow) {
        frame.width = width;
        frame.height = height;
        frame.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        bytesPerRow = width * 4;
        return reinterpret_cast<std::uint8_t*>(frame.pixels.data());
    });
    std::vector<Frame> frames;
    if (read)
        frames.push_back(std::move(frame));
    return frames;
}

std::vector<ImageCodec::Frame> ImageCodec::decodeJPEG(const Data& data)
{
    // Only plain C objects live between setjmp and a possible longjmp.
    jpeg_decompress_struct info;
    JpegError error;
    // Fills the manager with libjpeg's defaults, so the two replacements below must come after it.
    // Both must be in place before any call that may fail, because the default error_exit ends the
    // process.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegSilence;
    // The pointer does not change after setjmp, so it is still valid in the error branch, which
    // deletes the frames through it.
    std::vector<Frame>* result = new std::vector<Frame>();
    // Volatile because it is assigned after setjmp; without that its value would be indeterminate
    // after a jump and the delete[] could get a stale pointer. Null until then, which delete[]
    // accepts.
    unsigned char* volatile row = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        delete[] row;
        delete result;
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // libjpeg turns YCCK into CMYK but neither of them into RGB, so these pictures are read as
    // four channels and converted in the loop below.
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // The output size and component count are read after this call, which settles them for the
    // chosen colour space.
    jpeg_start_decompress(&info);
    int width = static_cast<int>(info.output_width);
    int height = static_cast<int>(info.output_height);
    int components = info.output_components;
    result->push_back(Frame { width, height, {}, 0 });
    Frame& frame = result->back();
    frame.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    row = new unsigned char[static_cast<size_t>(width) * static_cast<size_t>(components)];
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which advances output_scanline.
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = { row };
        jpeg_read_scanlines(&info, rows, 1);
        std::uint32_t* out = frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + static_cast<size_t>(x) * static_cast<size_t>(components);
            if (cmyk) {
                // Adobe writes inverted CMYK; the k channel scales each colour.
                unsigned k = p[3];
                // With inverted channels 255 means no ink, so k = 255 leaves the colour as it is
                // and k = 0 gives black. For p[0] = 200 and k = 128 the red is 25600 / 255 = 100.
                out[x] = premultiplied(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255, 255);
            } else {
                out[x] = premultiplied(p[0], p[1], p[2], 255);
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    delete[] row;
    std::vector<Frame> frames = std::move(*result);
    delete result;
    return frames;
}

// Plays the animation onto one canvas and stores a full copy of it after each picture, so each
// frame can be shown by itself although the file may hold only the changed rectangle.
std::vector<ImageCodec::Frame> ImageCodec::decodeGIF(const Data& data)
{
    GifCursor cursor { &data };
    int error = 0;
    GifFileType* file = DGifOpen(&cursor, gifRead, &error);
    if (!file)
        return {};
    std::vector<Frame> frames;
    if (DGifSlurp(file) != GIF_OK || file->SWidth <= 0 || file->SHeight <= 0) {
        // A truncated file still gives the frames read before the damage.
        if (file->ImageCount <= 0 || file->SWidth <= 0 || file->SHeight <= 0) {
            DGifCloseFile(file, &error);
            return {};
        }
    }
    int width = file->SWidth;
    int height = file->SHeight;
    // Starts fully transparent, and stays so wherever no picture has drawn.
    std::vector<std::uint32_t> canvas(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int i = 0; i < file->ImageCount; ++i) {
        const SavedImage& image = file->SavedImages[i];
        if (!image.RasterBits)
            break;
        // What holds for a picture without a graphics control extension: no disposal, no delay, no
        // transparent index.
        GraphicsControlBlock control { DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR };
        DGifSavedExtensionToGCB(file, i, &control);
        // The picture's own palette wins over the shared one. With neither, nothing is drawn, but
        // the frame is still added with the canvas as it was.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : file->SColorMap;
        std::vector<std::uint32_t> before;
        // Saved before drawing, as this picture is to be undone once its frame has been stored.
        if (control.DisposalMode == DISPOSE_PREVIOUS)
            before = canvas;
        const GifImageDesc& desc = image.ImageDesc;
        for (int y = 0; y < desc.Height; ++y) {
            int cy = desc.Top + y;
            // A picture's rectangle may reach outside the screen; its rows and columns there are
            // skipped, which keeps the canvas index in range.
            if (cy < 0 || cy >= height)
                continue;
            for (int x = 0; x < desc.Width; ++x) {
                int cx = desc.Left + x;
                if (cx < 0 || cx >= width)
                    continue;
                int index = image.RasterBits[static_cast<size_t>(y) * static_cast<size_t>(desc.Width)
                    + static_cast<size_t>(x)];
                // A skipped pixel keeps what earlier pictures left on the canvas.
                // NO_TRANSPARENT_COLOR is negative, so it matches no index; an index beyond the
                // palette is treated as transparent too.
                if (index == control.TransparentColor || !map || index >= map->ColorCount)
                    continue;
                const GifColorType& c = map->Colors[index];
                canvas[static_cast<size_t>(cy) * static_cast<size_t>(width) + static_cast<size_t>(cx)]
                    = premultiplied(c.Red, c.Green, c.Blue, 255);
            }
        }
        // Stored in hundredths of a second: 7 becomes 0.07, and 0 becomes the default 0.1. The
        // last value of the frame below keeps the stored delay instead, so there 0 stays 0.
        double delay = control.DelayTime > 0 ? control.DelayTime / 100.0 : kDefaultGifDelay;
        frames.push_back(Frame { width, height, canvas, delay, std::max(0, control.DelayTime) / 100.0 });
        // Disposal follows the copy into frames, so it affects only the pictures after this one.
        // The rectangle is cleared to transparent, not to the file's background colour, and
        // clipped to the canvas as in drawing.
        if (control.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = std::max(0, desc.Top); y < std::min(height, desc.Top + desc.Height); ++y) {
                for (int x = std::max(0, desc.Left); x < std::min(width, desc.Left + desc.Width); ++x)
                    canvas[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 0;
            }
        } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = std::move(before);
        }
    }
    DGifCloseFile(file, &error);
    return frames;
}

std::vector<ImageCodec::Frame> ImageCodec::decodeWebP(const Data& data)
{
    WebPData input { data.data(), data.size() };
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return {};
    // Premultiplied RGBA bytes, so the loop below only has to reorder the channels.
    options.color_mode = MODE_rgbA;
    options.use_threads = 0;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&input, &options);
    if (!decoder)
        return {};
    WebPAnimInfo info;
    std::vector<Frame> frames;
    if (WebPAnimDecoderGetInfo(decoder, &info)) {
        int width = static_cast<int>(info.canvas_width);
        int height = static_cast<int>(info.canvas_height);
        int previous = 0;
        while (WebPAnimDecoderHasMoreFrames(decoder)) {
            uint8_t* buffer = nullptr;
            int timestamp = 0;
            // A damaged frame ends the loop, and the frames decoded before it are returned. The
            // buffer belongs to the decoder and is reused, hence the copy into each frame.
            if (!WebPAnimDecoderGetNext(decoder, &buffer, &timestamp))
                break;
            Frame frame { width, height, {}, 0 };
            frame.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
            for (size_t i = 0; i < frame.pixels.size(); ++i) {
                const uint8_t* p = buffer + i * 4;
                frame.pixels[i] = static_cast<std::uint32_t>(p[3]) << 24
                    | static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
            }
            // The timestamp is when a frame ends, in milliseconds from the start, so the delay is
            // the step from the previous one: 100 then 250 gives 0.1 and 0.15 seconds. A still
            // picture gets 0.
            frame.delay = info.frame_count > 1 ? (timestamp - previous) / 1000.0 : 0;
            previous = timestamp;
            frames.push_back(std::move(frame));
        }
    }
    WebPAnimDecoderDelete(decoder);
    return frames;
}

Data ImageCodec::encodePNG(int width, int height, int bytesPerRow, const std::uint8_t* pixels)
{
    if (width <= 0 || height <= 0 || !pixels)
        return {};
    // The surface borrows the pixels, and the const_cast holds because writing a PNG only reads
    // them. Should cairo refuse the size or stride, it returns a surface in an error state; the
    // write then fails and the result is empty.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        const_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, bytesPerRow);
    Data out;
    if (cairo_surface_write_to_png_stream(surface, writeChunk, &out) != CAIRO_STATUS_SUCCESS)
        out.clear();
    cairo_surface_destroy(surface);
    return out;
}

namespace {

bool opaqueRows(const std::uint8_t* pixels, int width, int height, int bytesPerRow)
{
    // Every row's alpha bytes ANDed together, without a branch per pixel: the loop the compiler makes of
    // it reads the screen in a fraction of a millisecond.
    for (int y = 0; y < height; ++y) {
        const auto* row
            = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * bytesPerRow);
        std::uint32_t all = 0xFFFFFFFFu;
        for (int x = 0; x < width; ++x)
            all &= row[x];
        // Only the top byte of the ANDed pixels matters: it stays 0xFF just when every alpha in
        // the row is 0xFF. The first row with transparency ends the search.
        if ((all >> 24) != 0xFF)
            return false;
    }
    return true;
}

// One stored row (premultiplied 0xAARRGGBB) as PNG bytes: RGB, or straight-alpha RGBA.
void convertRow(const std::uint32_t* in, int width, bool withAlpha, std::uint8_t* out)
{
    if (!withAlpha) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = in[x];
            out[0] = static_cast<std::uint8_t>(pixel >> 16);
            out[1] = static_cast<std::uint8_t>(pixel >> 8);
            out[2] = static_cast<std::uint8_t>(pixel);
            out += 3;
        }
        return;
    }
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = in[x];
        std::uint32_t alpha = pixel >> 24;
        std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        // Undoes the premultiplying with rounding: 100 at alpha 128 gives (25500 + 64) / 128 =
        // 199. Alpha 0 is left out to avoid dividing by zero. The result fits a byte as long as no
        // channel exceeds alpha.
        if (alpha != 0xFF && alpha != 0) {
            red = (red * 255 + alpha / 2) / alpha;
            green = (green * 255 + alpha / 2) / alpha;
            blue = (blue * 255 + alpha / 2) / alpha;
        }
        *out++ = static_cast<std::uint8_t>(red);
        *out++ = static_cast<std::uint8_t>(green);
        *out++ = static_cast<std::uint8_t>(blue);
        *out++ = static_cast<std::uint8_t>(alpha);
    }
}

// --- The quick PNG: rows filtered against the row above and deflated at zlib's fastest level, a large
// picture in bands of rows on threads of their own. Each band is raw deflate data that ends on a byte
// boundary (an empty stored block) but the last, which ends the stream, so the bands joined behind the
// zlib header are one stream; its checksum is combined from the bands'. A band starts without the
// window of the one before, which costs the file a few hundred bytes.

// About this many bytes of filtered rows make a band, and no more than this many bands.
constexpr std::size_t kBandBytes = 192 * 1024;
// Also the limit on threads working at once, the calling one included.
constexpr int kMostBands = 8;

// The work order and result of one deflateBand call. writeQuickPNG sets the rows and ends;
// deflateBand fills in the rest. Bands share no writable state, so they need no lock.
struct PNGBand {
    int firstRow = 0;
    int rows = 0;
    bool ends = false; // the last band, which finishes the stream
    Data deflated;
    uLong checksum = 1; // adler32 of the band's filtered rows
    std::size_t filteredLength = 0;
    // Stays false if zlib could not start or failed midway, and then the whole picture is given
    // up.
    bool written = false;
};

// out[i] = row[i] - above[i] for each byte, modulo 256: eight bytes at a time, each byte's borrow kept
// out of its neighbour's.
void subtractRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t length, std::uint8_t* out)
{
    constexpr std::uint64_t high = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, row + i, 8);
        std::memcpy(&b, above + i, 8);
        // Setting the top bit in a and clearing it in b keeps each byte's difference above zero,
        // so nothing is borrowed from the next byte; the XOR then puts the true top bit back. For
        // 0x05 - 0x0A: 0x85 - 0x0A = 0x7B, and XOR 0x80 gives 0xFB, which is -5 modulo 256.
        const std::uint64_t difference = ((a | high) - (b & ~high)) ^ ((a ^ ~b) & high);
        std::memcpy(out + i, &difference, 8);
    }
    // The last bytes, up to seven, when the row length is not a multiple of 8.
    for (; i < length; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
}

void deflateBand(const std::uint8_t* pixels, int width, int bytesPerRow, bool withAlpha, PNGBand& band)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (withAlpha ? 4 : 3);
    auto rowAt = [&](int y) {
        return reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * bytesPerRow);
    };
    z_stream stream {};
    // Negative window bits ask for raw deflate, without zlib's header and checksum. writeQuickPNG
    // writes those once for the joined stream, which is why the checksum is kept by hand here.
    if (deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    // The row above the band's first is its filter's reference: zeros above the picture's first row.
    std::vector<std::uint8_t> above(rowBytes, 0), row(rowBytes), filtered(rowBytes + 1);
    // Converted anew from the source pixels rather than taken from the neighbouring band, so bands
    // can run in any order.
    if (band.firstRow > 0)
        convertRow(rowAt(band.firstRow - 1), width, withAlpha, above.data());
    band.filteredLength = static_cast<std::size_t>(band.rows) * (rowBytes + 1);
    band.deflated.resize(deflateBound(&stream, band.filteredLength) + 64);
    band.checksum = adler32(0L, Z_NULL, 0);
    bool failed = false;
    for (int y = band.firstRow; y < band.firstRow + band.rows && !failed; ++y) {
        convertRow(rowAt(y), width, withAlpha, row.data());
        filtered[0] = 2; // "up"
        subtractRow(row.data(), above.data(), rowBytes, filtered.data() + 1);
        band.checksum = adler32(band.checksum, filtered.data(), static_cast<uInt>(filtered.size()));
        const bool lastRow = y + 1 == band.firstRow + band.rows;
        // Z_FINISH marks the end of the stream, so using it before the last band would make a
        // reader stop there and miss the rows after it.
        const int flush = !lastRow ? Z_NO_FLUSH : band.ends ? Z_FINISH : Z_SYNC_FLUSH;
        stream.next_in = filtered.data();
        stream.avail_in = static_cast<uInt>(filtered.size());
        do {
            // Keeps at least 64 bytes free for each call; a flush given too little room may write
            // its marker more than once. Growing can move the buffer, so next_out is worked out
            // again from total_out every time.
            if (stream.total_out + 64 > band.deflated.size())
                band.deflated.resize(band.deflated.size() * 2);
            stream.next_out = band.deflated.data() + stream.total_out;
            stream.avail_out = static_cast<uInt>(band.deflated.size() - stream.total_out);
            const int result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR || (result == Z_BUF_ERROR && stream.avail_out > 0)) {
                failed = true;
                break;
            }
        } while (stream.avail_out == 0);
        // The filter works on unfiltered rows, so the row just converted becomes the reference for
        // the next, and the old reference is overwritten.
        std::swap(above, row);
    }
    band.deflated.resize(stream.total_out);
    deflateEnd(&stream);
    band.written = !failed;
}

void appendBigEndian(Data& out, std::uint32_t value)
{
    // Highest byte first, as PNG and the zlib trailer need it: 258 is written as 0, 0, 1, 2.
    for (int shift : { 24, 16, 8, 0 })
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: its length, type, bytes and the CRC of type and bytes.
void appendChunk(Data& out, const char* type, const Data& bytes)
{
    appendBigEndian(out, static_cast<std::uint32_t>(bytes.size()));
    // An index rather than a pointer, because the inserts may move the buffer.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), bytes.begin(), bytes.end());
    appendBigEndian(out,
        static_cast<std::uint32_t>(crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
}

// Needs a positive width and height and non-null pixels, which its callers check. It splits the
// rows into bands, has them deflated, and joins them in picture order; out is touched only once
// every band has succeeded.
bool writeQuickPNG(int width, int height, int bytesPerRow, const std::uint8_t* pixels, Data& out)
{
    // Decided for the whole picture before the split, because all bands must use the same pixel
    // layout.
    const bool withAlpha = !opaqueRows(pixels, width, height, bytesPerRow);
    const std::size_t filteredRow = static_cast<std::size_t>(width) * (withAlpha ? 4 : 3) + 1;
    const std::size_t filteredBytes = filteredRow * static_cast<std::size_t>(height);
    // An opaque 1920 by 1080 picture has 5761 * 1080 = 6221880 filtered bytes, enough for 31
    // bands, so it gets 8. The limit by height leaves no band without a row, and a small picture
    // gets one band and no extra thread.
    const int count = static_cast<int>(
        std::clamp<std::size_t>(filteredBytes / kBandBytes, 1, std::min(kMostBands, height)));
    std::vector<PNGBand> bands(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each band starts where the one before ends, so rounding loses no row: height 10 in 3
        // bands starts at 0, 3 and 6, with 3, 3 and 4 rows. The wider type keeps the product from
        // overflowing.
        bands[i].firstRow = static_cast<int>(static_cast<long long>(height) * i / count);
        bands[i].rows
            = static_cast<int>(static_cast<long long>(height) * (i + 1) / count) - bands[i].firstRow;
        bands[i].ends = i + 1 == count;
    }
    // The first band on this thread, the others each on one of their own; one that cannot start a
    // thread is written here after the first.
    std::vector<std::thread> helpers;
    std::vector<PNGBand*> leftOver;
    for (std::size_t i = 1; i < bands.size(); ++i) {
        try {
            // std::ref makes the thread fill this very band instead of a copy. The vector is not
            // resized after this, so the reference stays valid.
            helpers.emplace_back(deflateBand, pixels, width, bytesPerRow, withAlpha, std::ref(bands[i]));
        } catch (const std::system_error&) {
            leftOver.push_back(&bands[i]);
        }
    }
    deflateBand(pixels, width, bytesPerRow, withAlpha, bands[0]);
    for (PNGBand* band : leftOver)
        deflateBand(pixels, width, bytesPerRow, withAlpha, *band);
    // All helpers must be done before the bands are read, and a thread still joinable when
    // destroyed would end the process.
    for (std::thread& helper : helpers)
        helper.join();

    Data image { 0x78, 0x01 }; // deflate with a 32 KB window, at the fastest level
    uLong checksum = adler32(0L, Z_NULL, 0);
    for (const PNGBand& band : bands) {
        if (!band.written)
            return false;
        image.insert(image.end(), band.deflated.begin(), band.deflated.end());
        // Combining takes the length of the data before compression, filter bytes included, and
        // depends on the order, so it follows the same order as the joined bytes.
        checksum = adler32_combine(checksum, band.checksum, static_cast<z_off_t>(band.filteredLength));
    }
    appendBigEndian(image, static_cast<std::uint32_t>(checksum));

    out = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    Data header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.push_back(8); // bits per channel
    header.push_back(withAlpha ? 6 : 2); // RGBA or RGB
    header.insert(header.end(), { 0, 0, 0 }); // deflate, adaptive filters, not interlaced
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", image);
    appendChunk(out, "IEND", {});
    return true;
}

} // namespace

// The picture is encoded in memory before the file is opened, so a failed encoding leaves an
// existing file at that path untouched.
bool ImageCodec::writePNGFile(
    int width, int height, int bytesPerRow, const std::uint8_t* pixels, const std::string& path)
{
    if (width <= 0 || height <= 0 || !pixels)
        return false;
    Data bytes;
    if (!writeQuickPNG(width, height, bytesPerRow, pixels, bytes))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write.
    // Buffered bytes may fail to reach the disk only at that point, so its result counts too; a
    // partial file is removed.
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

// Gives the bytes writePNGFile would store for the same picture, or nothing on bad arguments or a
// failed band.
Data ImageCodec::encodeQuickPNG(int width, int height, int bytesPerRow, const std::uint8_t* pixels)
{
    Data out;
    if (width <= 0 || height <= 0 || !pixels || !writeQuickPNG(width, height, bytesPerRow, pixels, out))
        return {};
    return out;
}

Data ImageCodec::encodeJPEG(
    int width, int height, int bytesPerRow, const std::uint8_t* pixels, double quality)
{
    if (width <= 0 || height <= 0 || !pixels)
        return {};
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegSilence;
    // Null makes libjpeg allocate the output itself with malloc and enlarge it as needed, so it is
    // released with free, not delete[].
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    unsigned char* volatile row = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        delete[] row;
        free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Chooses its settings from in_color_space, so that has to be set first. It also resets the
    // quality, so jpeg_set_quality must follow.
    jpeg_set_defaults(&info);
    // Maps 0 to 1 onto libjpeg's 1 to 100: 0.85 becomes 85, while 0 becomes 1 and anything above 1
    // becomes 100.
    jpeg_set_quality(&info, std::clamp(static_cast<int>(quality * 100 + 0.5), 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    row = new unsigned char[static_cast<size_t>(width) * 3];
    while (info.next_scanline < info.image_height) {
        // Premultiplied colour is the picture over black, which is what a format without alpha keeps.
        const auto* in = reinterpret_cast<const std::uint32_t*>(
            pixels + static_cast<long>(info.next_scanline) * bytesPerRow);
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<unsigned char>(in[x] >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(in[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(in[x]);
        }
        JSAMPROW rows[1] = { row };
        // Advances next_scanline, which both ends the loop and selects the source row above.
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out what is still pending and sets buffer and size to their final values, so the copy
    // into out can only come after it.
    jpeg_finish_compress(&info);
    Data out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    delete[] row;
    free(buffer);
    return out;
}

} // namespace platform::gfx
