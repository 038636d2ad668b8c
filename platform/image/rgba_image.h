#pragma once
// A plain 8-bit RGBA picture, rows from the top, for writing and reading PNG files.
#include <cstdint>
#include <vector>

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

class RgbaImage {
 public:
  RgbaImage() = default;
  // Negative sizes count as 0.
  RgbaImage(int width, int height, Rgba fill = {});

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
  // Outside the picture reads transparent black and writes nothing, so drawing may overrun.
  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba color);

  // Four bytes per pixel, row after row.
  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
  std::vector<std::uint8_t>& bytes() { return m_bytes; }

 private:
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
            static_cast<std::size_t>(x)) *
           4;
  }

  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint8_t> m_bytes;
};
