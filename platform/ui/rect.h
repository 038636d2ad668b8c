#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size (UI layout, sprites).
#include "platform/core/field_codec_math.h"
#include "platform/math/vector2.h"

struct Rect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_)
      : x(x_), y(y_), width(width_), height(height_) {}
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  // A negative width or height still gives min <= max.
  float xMin() const { return width < 0 ? x + width : x; }
  float xMax() const { return width < 0 ? x : x + width; }
  float yMin() const { return height < 0 ? y + height : y; }
  float yMax() const { return height < 0 ? y : y + height; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }

  // Minimum edges inside, maximum edges outside, so neighbours never share a point.
  bool Contains(const Vector2& p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

// Content JSON: [x, y, width, height].
template <>
struct FieldCodec<Rect> {
  static void Read(Rect& out, const nlohmann::json& j, FieldContext&) {
    auto n = field_codec_detail::Numbers(j, 4, 4);
    out = Rect(n[0], n[1], n[2], n[3]);
  }
  static void Write(const Rect& in, nlohmann::json& j, WriteContext&) {
    j = field_codec_detail::NumbersJson({in.x, in.y, in.width, in.height});
  }
};
