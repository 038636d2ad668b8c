/*
 * Converts between RgbaImage and PNG bytes. Writing encodes the whole picture in memory before the
 * file is opened, so a failed encoding leaves an existing file alone. Reading a path loads the
 * file and hands its bytes to the span overload, which parses the header, checks the limits and
 * then allocates and decodes.
 */
#include "platform/image/png_file.h"

#include <png.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace {

// Frees what libpng holds for an image on every way out.
struct PngImage {
  png_image image{};
  PngImage() {
    // libpng refuses an image whose version isn't set, and `opaque` must be null before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    image.opaque = nullptr;
  }
  ~PngImage() { png_image_free(&image); }
  // A copy would share `opaque`, and both destructors would free it.
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  std::string Message() const { return image.message[0] ? image.message : "unknown failure"; }
};

}  // namespace

bool WritePng(const std::filesystem::path& path, const RgbaImage& image, std::string& error) {
  if (image.width() == 0 || image.height() == 0) {
    error = "cannot write an empty picture to " + path.string();
    return false;
  }
  PngImage png;
  png.image.width = static_cast<png_uint_32>(image.width());
  png.image.height = static_cast<png_uint_32>(image.height());
  png.image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer this call just works out the encoded size; the second call fills the
  // buffer. The row stride of 0 means tightly packed rows.
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, image.bytes().data(), 0, nullptr)) {
    error = "cannot encode " + path.string() + ": " + png.Message();
    return false;
  }
  std::vector<std::uint8_t> encoded(size);
  if (!png_image_write_to_memory(&png.image, encoded.data(), &size, 0, image.bytes().data(), 0,
                                 nullptr)) {
    error = "cannot encode " + path.string() + ": " + png.Message();
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so a full disk shows up in the check that follows.
  out.close();
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

std::optional<RgbaImage> ReadPng(const std::filesystem::path& path, const PngLimits& limits,
                                 std::string& error) {
  std::error_code ec;
  // The error_code overloads report failure without throwing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path.string() + " is not a regular file";
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > limits.maxFileBytes) {
    error = path.string() + " is larger than " + std::to_string(limits.maxFileBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A short read sets the fail state, so a file that shrank after it was measured is refused.
  if (!in) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  auto image = ReadPng(bytes, limits, error);
  if (!image) error = path.string() + ": " + error;
  return image;
}

std::optional<RgbaImage> ReadPng(std::span<const std::uint8_t> bytes, const PngLimits& limits,
                                 std::string& error) {
  // Repeated here because this overload is also called directly, as by DecodePngTexture.
  if (bytes.size() > limits.maxFileBytes) {
    error = "larger than " + std::to_string(limits.maxFileBytes) + " bytes";
    return std::nullopt;
  }
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
    error = "not a PNG: " + png.Message();
    return std::nullopt;
  }
  const png_uint_32 width = png.image.width;
  const png_uint_32 height = png.image.height;
  if (width == 0 || height == 0 || width > static_cast<png_uint_32>(limits.maxWidth) ||
      height > static_cast<png_uint_32>(limits.maxHeight)) {
    error = "a " + std::to_string(width) + " x " + std::to_string(height) +
            " picture is beyond the limit of " + std::to_string(limits.maxWidth) + " x " +
            std::to_string(limits.maxHeight);
    return std::nullopt;
  }
  // Set between the header and the decoding, this makes libpng convert grey, palette and RGB
  // pictures to four bytes a pixel, which the size below relies on.
  png.image.format = PNG_FORMAT_RGBA;
  // Widened before multiplying: in 32 bits, 32768 x 32768 x 4 would wrap to 0. At the default
  // limits 8192 x 8192 x 4 is 268435456 bytes, exactly the maximum, and passes.
  const std::size_t pixelBytes = std::size_t{width} * std::size_t{height} * 4;
  if (pixelBytes > limits.maxPixelBytes) {
    error = "the picture needs " + std::to_string(pixelBytes) + " bytes, over the limit of " +
            std::to_string(limits.maxPixelBytes);
    return std::nullopt;
  }
  RgbaImage image(static_cast<int>(width), static_cast<int>(height));
  if (!png_image_finish_read(&png.image, nullptr, image.bytes().data(), 0, nullptr)) {
    error = "damaged PNG: " + png.Message();
    return std::nullopt;
  }
  return image;
}
