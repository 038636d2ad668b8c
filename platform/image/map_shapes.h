#pragma once
// What a component adds to the top-down level map written at the end of a run: a component that
// also derives from MapShapes is asked for its shapes once, when the map is drawn.
#include <vector>

#include "platform/image/rgba_image.h"
#include "platform/math/vector3.h"

// Draws in world coordinates seen from above: x and z count, y is ignored. Widths and radii are
// in metres; a colour's alpha is its opacity.
class MapPen {
 public:
  virtual ~MapPen() = default;
  virtual void Line(const Vector3& a, const Vector3& b, float width, Rgba color) = 0;
  virtual void Polyline(const std::vector<Vector3>& points, float width, Rgba color) = 0;
  virtual void Polygon(const std::vector<Vector3>& points, Rgba color) = 0;
  virtual void Disc(const Vector3& center, float radius, Rgba color) = 0;
};

class MapShapes {
 public:
  virtual ~MapShapes() = default;
  virtual void DrawOnMap(MapPen& pen) const = 0;
};
