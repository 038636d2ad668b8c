#pragma once
// What a clip type lets the timeline do with its clips: blend them (ease in and out, overlap)
// and hold them past their ends.
#include <type_traits>

enum class ClipCaps : unsigned {
  None = 0,
  Extrapolation = 1,  // a clip may hold its first or last frame in the gaps around it
  Blending = 2,       // ease-in, ease-out and overlapping clips blend by weight
  All = Extrapolation | Blending,
};

constexpr ClipCaps operator|(ClipCaps a, ClipCaps b) {
  return static_cast<ClipCaps>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool HasCaps(ClipCaps caps, ClipCaps wanted) {
  return (static_cast<unsigned>(caps) & static_cast<unsigned>(wanted)) ==
         static_cast<unsigned>(wanted);
}
