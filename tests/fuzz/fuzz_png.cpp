// Reads arbitrary bytes as a PNG picture under small limits. Whatever the bytes, the reader must
// refuse or decode them without a crash, and a decoded picture must hold every pixel it claims.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/image/png_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PngLimits limits;
  limits.maxWidth = 512;
  limits.maxHeight = 512;
  limits.maxFileBytes = 1 << 20;
  limits.maxPixelBytes = 1 << 20;
  std::string error;
  auto image = ReadPng(std::span<const std::uint8_t>(data, size), limits, error);
  if (image && image->bytes().size() != std::size_t(image->width()) * image->height() * 4)
    std::abort();
  return 0;
}
