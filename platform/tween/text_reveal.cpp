#include "platform/tween/text_reveal.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rich_text.h"

std::string TextReveal::At(const std::string& full, float progress, bool richText) {
  if (progress >= 1.f) return full;
  int total = RichText::VisibleLength(full, richText);
  // The small allowance keeps float error from holding back a character due at this frame.
  int count = static_cast<int>(std::floor(static_cast<double>(progress) * total + 1e-4));
  return RichText::TypedPrefix(full, std::clamp(count, 0, total), richText);
}
