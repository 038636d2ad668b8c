#pragma once
// Plain drawing on an RGBA picture in pixel coordinates (x right, y down, pixel centres at +0.5).
// A colour's alpha is its opacity over what is already there; the picture stays opaque.
#include <string_view>
#include <vector>

#include "platform/image/rgba_image.h"
#include "platform/math/vector2.h"

namespace raster {

void Blend(RgbaImage& image, int x, int y, Rgba color);
// Filled by the even-odd rule, so any simple polygon works.
void FillPolygon(RgbaImage& image, const std::vector<Vector2>& points, Rgba color);
void FillDisc(RgbaImage& image, Vector2 center, float radius, Rgba color);
// A stroke of the given width with round ends; each pixel is covered once.
void Line(RgbaImage& image, Vector2 a, Vector2 b, float width, Rgba color);
void FillRect(RgbaImage& image, int x, int y, int width, int height, Rgba color);
// Digits, '.', '-', 'm' and spaces in a 3 x 5 pixel font enlarged by `scale`; other characters
// leave a gap. (x, y) is the top left corner.
void Text(RgbaImage& image, int x, int y, std::string_view text, int scale, Rgba color);
// The width `Text` takes.
int TextWidth(std::string_view text, int scale);

}  // namespace raster
