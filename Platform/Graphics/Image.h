#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {

enum class ImageFormat { Unknown, PNG, JPEG, GIF, WebP };

// How the middle of a resizable image fills a larger rectangle.
enum class ResizingMode { Tile, Stretch };

// The stored picture's orientation; drawing turns it upright.
enum class ImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

// An immutable picture: pixels (premultiplied 32-bit ARGB, native byte order) shared by every copy,
// a scale factor (pixels per point), optional cap insets for resizable drawing, and, for animated
// images, the frames and total duration. Every operation returns a new image.
class Image {
public:
    // Pixels, premultiplied ARGB32 in native order (0xAARRGGBB as a uint32), copied in.
    static std::shared_ptr<Image> fromPixels(
        int pixelWidth, int pixelHeight, const std::uint32_t* pixels, double scale = 1.0);
    // A blank (transparent) image, or one filled with a colour.
    static std::shared_ptr<Image> imageWithColor(Color color, Size size, double scale = 1.0);

    // Decoding: PNG, JPEG, GIF (every frame) and WebP (every frame of an animation). Absent for data
    // that is not a readable picture.
    static std::shared_ptr<Image> imageWithData(const Data& data, double scale = 1.0);
    // Reads a file; a name ending in "@2x" or "@3x" before the extension sets the scale.
    static std::shared_ptr<Image> imageWithContentsOfFile(const std::string& path);
    // A picture of the main bundle by name ("icon", "icon.png", "Images/icon.png"), kept in a
    // process-wide cache as the platform does; a name without a type looks for a PNG. The bundle
    // prefers the "@2x" file, whose scale the image then has. Absent when there is none.
    static std::shared_ptr<Image> imageNamed(const std::string& name);
    // The names imageNamed found no picture for since the last call, each once in the order first
    // asked: a walk over the pages tells from it which pictures its pages ask for and lack.
    static std::vector<std::string> takeNamesNotFound();
    static ImageFormat formatOfData(const Data& data);
    // 2 for "name@2x.png", 3 for "name@3x.png", else 1.
    static double scaleForFileName(std::string_view path);

    // An animated image from frames; each frame shows for duration / count.
    static std::shared_ptr<Image> animatedImageWithImages(
        std::vector<std::shared_ptr<Image>> images, double duration);

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    Size size() const; // in points, orientation applied
    double scale() const;
    int pixelWidth() const; // of the stored bitmap
    int pixelHeight() const;
    ImageOrientation imageOrientation() const;

    // Animation: the frames (empty for a still image), each frame's delay in seconds (from the file;
    // a zero or missing GIF delay counts as 0.1 s) and the total duration.
    const std::vector<std::shared_ptr<Image>>& images() const;
    const std::vector<double>& frameDelays() const;
    double duration() const;

    // Resizable images keep their corners and repeat or stretch their middle when drawn larger.
    EdgeInsets capInsets() const;
    ResizingMode resizingMode() const;
    bool isResizable() const;
    std::shared_ptr<Image> resizableImageWithCapInsets(
        EdgeInsets insets, ResizingMode mode = ResizingMode::Tile) const;
    // The platform's stretchable image: the column after the left cap and the row after the top cap
    // are repeated (zero caps stretch the whole image that way).
    std::shared_ptr<Image> stretchableImageWithLeftCapWidth(long leftCapWidth, long topCapHeight) const;
    long leftCapWidth() const;
    long topCapHeight() const;

    std::shared_ptr<Image> imageWithScale(double scale) const; // same pixels, another scale
    std::shared_ptr<Image> imageWithOrientation(ImageOrientation orientation) const;
    // Template tint: every pixel takes the colour, keeping its alpha.
    std::shared_ptr<Image> imageFilledWithColor(Color color) const;
    // Drawn into exactly the size (points) at the given scale.
    std::shared_ptr<Image> scaledToSize(Size size, double scale = 1.0) const;
    // The part inside a rectangle of stored pixels, clipped to the bitmap; absent when nothing is left.
    std::shared_ptr<Image> croppedToPixelRect(const Rect& pixelRect) const;
    // Turned by degrees (clockwise on screen) into its bounding box; corners transparent.
    std::shared_ptr<Image> rotatedByDegrees(double degrees) const;
    // Clipped to a rounded rectangle with elliptical corners (radii in points).
    std::shared_ptr<Image> roundedCornerImage(double cornerWidth, double cornerHeight) const;
    // Gaussian-like blur (three box passes) of the given radius in pixels; below 1 returns a copy.
    std::shared_ptr<Image> blurred(double radius) const;
    // Upright copy (orientation applied to the pixels).
    std::shared_ptr<Image> normalized() const;

    // Encoding of the first frame; empty data on failure. Quality from 0 to 1.
    Data pngData() const;
    Data jpegData(double quality) const;
    bool writePNG(const std::string& path) const;

    // Unpremultiplied colour of a stored pixel; clear outside the bitmap.
    Color colorAtPixel(int x, int y) const;
    // The stored pixels, row after row, bytesPerRow() apart.
    const std::uint8_t* pixelBytes() const;
    int bytesPerRow() const;

private:
    friend struct ImageBridge;
    struct Impl;
    explicit Image(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> impl_;
};

} // namespace platform::gfx
