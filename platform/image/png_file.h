#pragma once
// PNG files through libpng's simplified API. Reading checks the file's size and the picture's
// width, height and decoded bytes against limits before anything is decoded.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/image/rgba_image.h"

struct PngLimits {
  int maxWidth = 8192;
  int maxHeight = 8192;
  std::size_t maxFileBytes = std::size_t{64} << 20;
  // Of the decoded picture, four bytes a pixel.
  std::size_t maxPixelBytes = std::size_t{256} << 20;
};

// Encodes `image`; false with `error` set when it is empty or the file cannot be written.
bool WritePng(const std::filesystem::path& path, const RgbaImage& image, std::string& error);

// The picture as RGBA whatever the file's colour type; nothing, with `error` set, when the file
// is missing, not a regular file, over a limit, or not a whole PNG.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& path, const PngLimits& limits,
                                 std::string& error);
std::optional<RgbaImage> ReadPng(std::span<const std::uint8_t> bytes, const PngLimits& limits,
                                 std::string& error);
