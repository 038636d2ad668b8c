/*
 * Every shape here is reduced to single pixels that end in Blend, which drops those outside the
 * picture and mixes the rest in by alpha. FillPolygon and Line first clamp their bounds to the
 * image, so their loops visit existing rows and columns; FillRect does not, and leans on Blend's
 * bounds test instead. A disc is a stroke of zero length, and text is a run of small filled
 * squares. Nothing is kept between calls.
 */
#include "platform/image/raster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace raster {

namespace {

// The weights add up to 255, and the 127 makes the integer division round to nearest. Over 200,
// under 100, alpha 128: (25600 + 12700 + 127) / 255 = 150. Alpha 0 returns `under` exactly and 255
// returns `over`.
std::uint8_t Mix(std::uint8_t under, std::uint8_t over, int alpha) {
  return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

// A pixel index from a coordinate, kept within [lo, hi] before the conversion, so far-off or
// undefined coordinates cannot overflow it.
int Clamped(float v, int lo, int hi) {
  // Written as a negated >= so that NaN, which fails every ordered comparison, also ends here and
  // not in the cast.
  if (!(v >= static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(v);
}

// Distance from p to the segment ab, squared.
float SegmentDistanceSquared(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab{b.x - a.x, b.y - a.y};
  const Vector2 ap{p.x - a.x, p.y - a.y};
  const float length = ab.sqrMagnitude();
  // When a and b coincide, t stays 0 and the result is the distance to a; FillDisc depends on
  // this.
  float t = length > 0.f ? Vector2::Dot(ap, ab) / length : 0.f;
  // Past either end the nearest point is the end itself, which is what rounds the stroke's caps.
  t = std::clamp(t, 0.f, 1.f);
  const Vector2 d{ap.x - ab.x * t, ap.y - ab.y * t};
  return d.sqrMagnitude();
}

// Rows of a 3 x 5 glyph, three bits a row, the high bit on the left.
std::array<std::uint8_t, 5> Glyph(char c) {
  switch (c) {
    case '0':
      return {7, 5, 5, 5, 7};
    case '1':
      return {2, 6, 2, 2, 7};
    case '2':
      return {7, 1, 7, 4, 7};
    case '3':
      return {7, 1, 7, 1, 7};
    case '4':
      return {5, 5, 7, 1, 1};
    case '5':
      return {7, 4, 7, 1, 7};
    case '6':
      return {7, 4, 7, 5, 7};
    case '7':
      return {7, 1, 1, 1, 1};
    case '8':
      return {7, 5, 7, 5, 7};
    case '9':
      return {7, 5, 7, 1, 7};
    case '.':
      return {0, 0, 0, 0, 2};
    case '-':
      return {0, 0, 7, 0, 0};
    case 'm':
      return {0, 0, 7, 7, 5};
    default:
      return {0, 0, 0, 0, 0};
  }
}

}  // namespace

void Blend(RgbaImage& image, int x, int y, Rgba color) {
  if (!image.Contains(x, y)) return;
  const Rgba under = image.At(x, y);
  image.Set(x, y,
            {Mix(under.r, color.r, color.a), Mix(under.g, color.g, color.a),
             Mix(under.b, color.b, color.a), 255});
}

void FillPolygon(RgbaImage& image, const std::vector<Vector2>& points, Rgba color) {
  if (points.size() < 3) return;
  float top = points[0].y, bottom = points[0].y;
  for (const Vector2& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // The first row may clamp to height and the last to -1, so a shape wholly outside yields an
  // empty loop. With 10 rows, a polygon at y 20..30 gives 10 and 9; one at -8..-3 gives 0 and -1.
  const int firstRow = Clamped(std::floor(top), 0, image.height());
  const int lastRow = Clamped(std::ceil(bottom), -1, image.height() - 1);
  std::vector<float> crossings;
  for (int row = firstRow; row <= lastRow; ++row) {
    const float y = static_cast<float>(row) + 0.5f;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vector2 a = points[i];
      const Vector2 b = points[(i + 1) % points.size()];
      // Half-open in y, so a vertex on the row counts once.
      if ((a.y <= y) == (b.y <= y)) continue;
      // The two ends lie on different sides of y here, so b.y - a.y cannot be 0.
      crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    // A closed outline crosses a row an even number of times; once sorted, the inside lies between
    // crossings 0 and 1, 2 and 3, and so on.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // A pixel is filled when its centre is in [left, right). Crossings 2.3 and 5.5 give 2 to 4:
      // pixel 5, centred at 5.5, is left to a polygon that shares that edge, so neither blends it
      // twice.
      const int from = Clamped(std::ceil(crossings[i] - 0.5f), 0, image.width());
      const int to = Clamped(std::ceil(crossings[i + 1] - 0.5f) - 1.f, -1, image.width() - 1);
      for (int x = from; x <= to; ++x) Blend(image, x, row, color);
    }
  }
}

void FillDisc(RgbaImage& image, Vector2 center, float radius, Rgba color) {
  Line(image, center, center, radius * 2.f, color);
}

void Line(RgbaImage& image, Vector2 a, Vector2 b, float width, Rgba color) {
  // At least half a pixel each way, so a very thin stroke does not slip between pixel centres.
  const float r = std::max(width * 0.5f, 0.5f);
  const int x0 = Clamped(std::floor(std::min(a.x, b.x) - r), 0, image.width());
  const int x1 = Clamped(std::ceil(std::max(a.x, b.x) + r), -1, image.width() - 1);
  const int y0 = Clamped(std::floor(std::min(a.y, b.y) - r), 0, image.height());
  const int y1 = Clamped(std::ceil(std::max(a.y, b.y) + r), -1, image.height() - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      if (SegmentDistanceSquared(centre, a, b) <= r * r) Blend(image, x, y, color);
    }
}

void FillRect(RgbaImage& image, int x, int y, int width, int height, Rgba color) {
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) Blend(image, column, row, color);
}

void Text(RgbaImage& image, int x, int y, std::string_view text, int scale, Rgba color) {
  for (char c : text) {
    const auto rows = Glyph(c);
    // Mask 4 is the left column, 2 the middle, 1 the right: a row value of 6 lights the left and
    // middle ones.
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 3; ++column)
        if (rows[row] & (4 >> column))
          FillRect(image, x + column * scale, y + row * scale, scale, scale, color);
    // Three columns plus one of space: 8 pixels per character at scale 2.
    x += 4 * scale;
  }
}

int TextWidth(std::string_view text, int scale) {
  // The last character's space is not counted: two characters at scale 2 take (8 - 1) * 2 = 14.
  return text.empty() ? 0 : (static_cast<int>(text.size()) * 4 - 1) * scale;
}

}  // namespace raster
