/*
 * Converts math values to and from JSON, one FieldCodec specialisation per type. Reading goes
 * through Numbers, which checks shape and length first, so the indexing after it stays in range.
 * Bad input leaves by FieldError before the target is assigned, so the old value survives. Writing
 * uses the full form, so short input comes back longer: a three-number colour is written as four.
 */
#pragma once
// Content JSON for math values: vectors and colours as arrays of numbers, rotations as Euler
// angles [x, y, z] (degrees) or a quaternion [x, y, z, w], curves as lists of [time, value] or
// [time, value, inTangent, outTangent].
#include "platform/core/field_codec.h"
#include "platform/math/color.h"
#include "platform/math/curve.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace field_codec_detail {
// Both bounds are inclusive and shape the error text: 3 and 4 give "an array of 3 to 4 numbers", 2
// and 2 give "an array of 2 numbers".
inline std::vector<float> Numbers(const nlohmann::json& j, std::size_t minCount,
                                  std::size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    throw FieldError("expected an array of " + std::to_string(minCount) +
                     (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
  std::vector<float> out;
  for (const auto& v : j) {
    // Integers pass as well as floats; strings, booleans and null do not.
    if (!v.is_number()) throw FieldError("expected numbers");
    out.push_back(ToFloating<float>(v));
  }
  return out;
}

inline nlohmann::json NumbersJson(std::initializer_list<float> numbers) {
  nlohmann::json out = nlohmann::json::array();
  for (float f : numbers) out.push_back(FloatJson(f));
  return out;
}
}  // namespace field_codec_detail

template <>
struct FieldCodec<Vector2> {
  static void Read(Vector2& out, const nlohmann::json& j, FieldContext&) {
    auto n = field_codec_detail::Numbers(j, 2, 2);
    out = Vector2(n[0], n[1]);
  }
  static void Write(const Vector2& in, nlohmann::json& j, WriteContext&) {
    j = field_codec_detail::NumbersJson({in.x, in.y});
  }
};

template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& out, const nlohmann::json& j, FieldContext&) {
    auto n = field_codec_detail::Numbers(j, 3, 3);
    out = Vector3(n[0], n[1], n[2]);
  }
  static void Write(const Vector3& in, nlohmann::json& j, WriteContext&) {
    j = field_codec_detail::NumbersJson({in.x, in.y, in.z});
  }
};

template <>
struct FieldCodec<Vector4> {
  static void Read(Vector4& out, const nlohmann::json& j, FieldContext&) {
    auto n = field_codec_detail::Numbers(j, 4, 4);
    out = Vector4(n[0], n[1], n[2], n[3]);
  }
  static void Write(const Vector4& in, nlohmann::json& j, WriteContext&) {
    j = field_codec_detail::NumbersJson({in.x, in.y, in.z, in.w});
  }
};

template <>
struct FieldCodec<Quaternion> {
  static void Read(Quaternion& out, const nlohmann::json& j, FieldContext&) {
    auto n = field_codec_detail::Numbers(j, 3, 4);
    // The length alone picks the form. Four numbers are normalised because typed values need not
    // have unit length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    out = n.size() == 3 ? Quaternion::Euler(n[0], n[1], n[2])
                        : Quaternion::Normalize(Quaternion(n[0], n[1], n[2], n[3]));
  }
  static void Write(const Quaternion& in, nlohmann::json& j, WriteContext&) {
    // Angles are not restored: [0, 90, 0] is written back as about [0, 0.707, 0, 0.707].
    j = field_codec_detail::NumbersJson({in.x, in.y, in.z, in.w});
  }
};

template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const nlohmann::json& j, FieldContext&) {
    auto n = field_codec_detail::Numbers(j, 3, 4);
    // Without a fourth number alpha is 1, so [1, 0, 0] reads as opaque red.
    out = Color(n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.f);
  }
  static void Write(const Color& in, nlohmann::json& j, WriteContext&) {
    j = field_codec_detail::NumbersJson({in.r, in.g, in.b, in.a});
  }
};

template <>
struct FieldCodec<AnimationCurve> {
  static void Read(AnimationCurve& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_array()) throw FieldError("expected a list of keys");
    // Keys gather here first, so a bad key late in the list leaves the curve untouched. An empty
    // list is accepted.
    std::vector<Keyframe> keys;
    for (const auto& k : j) {
      auto n = field_codec_detail::Numbers(k, 2, 4);
      keys.push_back(n.size() == 4 ? Keyframe(n[0], n[1], n[2], n[3]) : Keyframe(n[0], n[1]));
    }
    out = AnimationCurve(std::move(keys));
  }
  static void Write(const AnimationCurve& in, nlohmann::json& j, WriteContext&) {
    // Starting from an array makes a curve without keys come out as [] instead of whatever j held.
    j = nlohmann::json::array();
    for (const Keyframe& k : in.keys())
      j.push_back(field_codec_detail::NumbersJson({k.time, k.value, k.inTangent, k.outTangent}));
  }
};
