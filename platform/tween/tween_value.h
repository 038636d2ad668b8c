#pragma once
// A tween end value: a number, a 2D or 3D vector, or a colour, as its target property needs.
// Content JSON: a number, or an array of 2, 3 or 4 numbers ([r, g, b] colours are opaque).
#include "platform/core/field_codec_math.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

struct TweenValue {
  Vector4 v;
  int count = 1;  // how many components were given

  TweenValue() = default;
  TweenValue(float f) : v(f, 0.f, 0.f, 0.f), count(1) {}           // NOLINT
  TweenValue(const Vector2& a) : v(a), count(2) {}                 // NOLINT
  TweenValue(const Vector3& a) : v(a), count(3) {}                 // NOLINT
  TweenValue(const Color& c) : v(c.r, c.g, c.b, c.a), count(4) {}  // NOLINT

  float AsFloat() const { return v.x; }
  Vector2 AsVector2() const { return {v.x, v.y}; }
  Vector3 AsVector3() const { return {v.x, v.y, v.z}; }
  Color AsColor() const { return {v.x, v.y, v.z, count >= 4 ? v.w : 1.f}; }
};

template <>
struct FieldCodec<TweenValue> {
  static void Read(TweenValue& out, const nlohmann::json& j, FieldContext&) {
    if (j.is_number()) {
      out = TweenValue(field_codec_detail::ToFloating<float>(j));
      return;
    }
    auto n = field_codec_detail::Numbers(j, 1, 4);
    out.v = Vector4(n[0], n.size() > 1 ? n[1] : 0.f, n.size() > 2 ? n[2] : 0.f,
                    n.size() > 3 ? n[3] : 0.f);
    out.count = static_cast<int>(n.size());
  }
  static void Write(const TweenValue& in, nlohmann::json& j, WriteContext&) {
    if (in.count <= 1) {
      j = field_codec_detail::FloatJson(in.v.x);
      return;
    }
    const float all[] = {in.v.x, in.v.y, in.v.z, in.v.w};
    j = nlohmann::json::array();
    for (int i = 0; i < in.count && i < 4; ++i) j.push_back(field_codec_detail::FloatJson(all[i]));
  }
};
