#pragma once
// What a typing tween shows at a given eased progress: whole characters and whole tags, the
// full text exactly at 1.
#include <string>

struct TextReveal {
  static std::string At(const std::string& full, float progress, bool richText);
};
