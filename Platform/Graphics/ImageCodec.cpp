#include "Platform/Graphics/ImageCodec.h"

#include <cairo.h>
#include <gif_lib.h>
#include <png.h>
#include <webp/demux.h>

#include <cstdio>
#include <cstring>
// libjpeg needs FILE and size_t declared before its header.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>

namespace platform::gfx {

namespace {

constexpr double kDefaultGifDelay = 0.1;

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

struct ReadCursor {
    const Data* data;
    size_t offset = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* out, unsigned int length)
{
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->offset + length > cursor->data->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, cursor->data->data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeChunk(void* closure, const unsigned char* in, unsigned int length)
{
    auto* out = static_cast<Data*>(closure);
    out->insert(out->end(), in, in + length);
    return CAIRO_STATUS_SUCCESS;
}

// --- JPEG error handling: libjpeg reports fatal errors through a callback that must not return.

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

void jpegSilence(j_common_ptr, int) { }

// --- GIF reading from memory.

struct GifCursor {
    const Data* data;
    size_t offset = 0;
};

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
    if (starts({ 'R', 'I', 'F', 'F' }) && starts({ 'W', 'E', 'B', 'P' }, 8))
        return ImageFormat::WebP;
    return ImageFormat::Unknown;
}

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

std::vector<ImageCodec::Frame> ImageCodec::decodePNG(const Data& data)
{
    ReadCursor cursor { &data };
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readChunk, &cursor);
    std::vector<Frame> frames;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        Frame frame;
        frame.width = cairo_image_surface_get_width(surface);
        frame.height = cairo_image_surface_get_height(surface);
        frame.pixels.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
        cairo_format_t format = cairo_image_surface_get_format(surface);
        const unsigned char* bytes = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < frame.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<long>(y) * stride);
            for (int x = 0; x < frame.width; ++x) {
                std::uint32_t value = row[x];
                if (format == CAIRO_FORMAT_RGB24)
                    value |= 0xFF000000u;
                frame.pixels[static_cast<size_t>(y) * static_cast<size_t>(frame.width)
                    + static_cast<size_t>(x)]
                    = value;
            }
        }
        if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)
            frames.push_back(std::move(frame));
    }
    cairo_surface_destroy(surface);
    return frames;
}

std::vector<ImageCodec::Frame> ImageCodec::decodeJPEG(const Data& data)
{
    // Only plain C objects live between setjmp and a possible longjmp.
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegSilence;
    std::vector<Frame>* result = new std::vector<Frame>();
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
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    int width = static_cast<int>(info.output_width);
    int height = static_cast<int>(info.output_height);
    int components = info.output_components;
    result->push_back(Frame { width, height, {}, 0 });
    Frame& frame = result->back();
    frame.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    row = new unsigned char[static_cast<size_t>(width) * static_cast<size_t>(components)];
    while (info.output_scanline < info.output_height) {
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = { row };
        jpeg_read_scanlines(&info, rows, 1);
        std::uint32_t* out = frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + static_cast<size_t>(x) * static_cast<size_t>(components);
            if (cmyk) {
                // Adobe writes inverted CMYK; the k channel scales each colour.
                unsigned k = p[3];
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
    std::vector<std::uint32_t> canvas(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int i = 0; i < file->ImageCount; ++i) {
        const SavedImage& image = file->SavedImages[i];
        if (!image.RasterBits)
            break;
        GraphicsControlBlock control { DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR };
        DGifSavedExtensionToGCB(file, i, &control);
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : file->SColorMap;
        std::vector<std::uint32_t> before;
        if (control.DisposalMode == DISPOSE_PREVIOUS)
            before = canvas;
        const GifImageDesc& desc = image.ImageDesc;
        for (int y = 0; y < desc.Height; ++y) {
            int cy = desc.Top + y;
            if (cy < 0 || cy >= height)
                continue;
            for (int x = 0; x < desc.Width; ++x) {
                int cx = desc.Left + x;
                if (cx < 0 || cx >= width)
                    continue;
                int index = image.RasterBits[static_cast<size_t>(y) * static_cast<size_t>(desc.Width)
                    + static_cast<size_t>(x)];
                if (index == control.TransparentColor || !map || index >= map->ColorCount)
                    continue;
                const GifColorType& c = map->Colors[index];
                canvas[static_cast<size_t>(cy) * static_cast<size_t>(width) + static_cast<size_t>(cx)]
                    = premultiplied(c.Red, c.Green, c.Blue, 255);
            }
        }
        double delay = control.DelayTime > 0 ? control.DelayTime / 100.0 : kDefaultGifDelay;
        frames.push_back(Frame { width, height, canvas, delay, std::max(0, control.DelayTime) / 100.0 });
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
            if (!WebPAnimDecoderGetNext(decoder, &buffer, &timestamp))
                break;
            Frame frame { width, height, {}, 0 };
            frame.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
            for (size_t i = 0; i < frame.pixels.size(); ++i) {
                const uint8_t* p = buffer + i * 4;
                frame.pixels[i] = static_cast<std::uint32_t>(p[3]) << 24
                    | static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
            }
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
    for (int y = 0; y < height; ++y) {
        const auto* row
            = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * bytesPerRow);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 0xFF)
                return false;
        }
    }
    return true;
}

// One stored row (premultiplied 0xAARRGGBB) as PNG bytes: RGB, or straight-alpha RGBA.
void convertRow(const std::uint32_t* in, int width, bool withAlpha, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = in[x];
        std::uint32_t alpha = pixel >> 24;
        std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        if (withAlpha && alpha != 0xFF && alpha != 0) {
            red = (red * 255 + alpha / 2) / alpha;
            green = (green * 255 + alpha / 2) / alpha;
            blue = (blue * 255 + alpha / 2) / alpha;
        }
        *out++ = static_cast<std::uint8_t>(red);
        *out++ = static_cast<std::uint8_t>(green);
        *out++ = static_cast<std::uint8_t>(blue);
        if (withAlpha)
            *out++ = static_cast<std::uint8_t>(alpha);
    }
}

} // namespace

namespace {

// Writes the pixels as PNG through libpng's write function, lossless and for speed (see writePNGFile).
bool writeQuickPNG(int width, int height, int bytesPerRow, const std::uint8_t* pixels, png_voidp sink,
    png_rw_ptr write, png_flush_ptr flush)
{
    const bool withAlpha = !opaqueRows(pixels, width, height, bytesPerRow);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * (withAlpha ? 4 : 3));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, sink, write, flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        convertRow(
            reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * bytesPerRow),
            width, withAlpha, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

void writeToFile(png_structp png, png_bytep bytes, png_size_t length)
{
    if (std::fwrite(bytes, 1, length, static_cast<std::FILE*>(png_get_io_ptr(png))) != length)
        png_error(png, "write failed");
}

void flushFile(png_structp png)
{
    std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png)));
}

void writeToData(png_structp png, png_bytep bytes, png_size_t length)
{
    auto* out = static_cast<Data*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + length);
}

void flushNothing(png_structp) { }

} // namespace

bool ImageCodec::writePNGFile(
    int width, int height, int bytesPerRow, const std::uint8_t* pixels, const std::string& path)
{
    if (width <= 0 || height <= 0 || !pixels)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = writeQuickPNG(width, height, bytesPerRow, pixels, file, writeToFile, flushFile);
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

Data ImageCodec::encodeQuickPNG(int width, int height, int bytesPerRow, const std::uint8_t* pixels)
{
    Data out;
    if (width <= 0 || height <= 0 || !pixels
        || !writeQuickPNG(width, height, bytesPerRow, pixels, &out, writeToData, flushNothing))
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
    jpeg_set_defaults(&info);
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
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    Data out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    delete[] row;
    free(buffer);
    return out;
}

} // namespace platform::gfx
