/*
 * Allocates and fills one flat byte array, then reads and writes single pixels in it, testing the
 * coordinates before each offset is computed.
 */
#include "platform/image/rgba_image.h"

#include <algorithm>

RgbaImage::RgbaImage(int width, int height, Rgba fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {
  // Widened before multiplying, so the product is not computed in int.
  m_bytes.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
  for (std::size_t i = 0; i < m_bytes.size(); i += 4) {
    m_bytes[i] = fill.r;
    m_bytes[i + 1] = fill.g;
    m_bytes[i + 2] = fill.b;
    m_bytes[i + 3] = fill.a;
  }
}

Rgba RgbaImage::At(int x, int y) const {
  if (!Contains(x, y)) return {0, 0, 0, 0};
  // Needs the test above: a negative coordinate would become a huge unsigned one. At width 10, (3,
  // 2) is byte 92.
  const std::size_t o = Offset(x, y);
  return {m_bytes[o], m_bytes[o + 1], m_bytes[o + 2], m_bytes[o + 3]};
}

void RgbaImage::Set(int x, int y, Rgba color) {
  if (!Contains(x, y)) return;
  const std::size_t o = Offset(x, y);
  m_bytes[o] = color.r;
  m_bytes[o + 1] = color.g;
  m_bytes[o + 2] = color.b;
  m_bytes[o + 3] = color.a;
}
