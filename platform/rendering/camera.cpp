/*
 * Converts points between world, viewport and screen space, and picks the main camera. Viewport
 * space is the hub: the screen methods only rescale by the pixel size and hand over to the
 * viewport ones, and rays start from an unprojected viewport point. The z component carries the
 * depth along the camera's forward and passes through each conversion unchanged. Pose and screen
 * size are read at every call, so a moved camera or resized screen takes effect at once.
 */
#include "platform/rendering/camera.h"

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/device/screen.h"
#include "platform/math/mathf.h"

namespace {
// Below this depth a point sits in the camera's plane and has no perspective projection.
constexpr float kMinDepth = 1e-7f;
}  // namespace

// Searches the world's objects on each call; null when there is no world or no match.
Camera* Camera::main() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  Camera* found = nullptr;
  world->ForEachObject([&](GameObject& go) {
    // A return here ends only the visit to one object, so testing found first keeps later matches
    // from replacing the earliest.
    if (found || !go.activeInHierarchy() || !go.CompareTag("MainCamera")) return;
    for (Camera* c : go.GetComponents<Camera>()) {
      if (c->enabled()) {
        found = c;
        return;
      }
    }
  });
  return found;
}

void Camera::fieldOfView(float degrees) {
  // The limits keep the tangent of the half angle positive and finite; at 180 degrees the half
  // angle would be 90, where it has no finite value.
  m_fieldOfView = Mathf::Clamp(degrees, 1e-5f, 179.f);
}

int Camera::pixelWidth() const {
  return Screen::width();
}

int Camera::pixelHeight() const {
  return Screen::height();
}

float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = transform();
  // Undoes position and rotation only, so the transform's scale does not affect the projection.
  Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  float halfHeight;  // half the view's height at the point's depth
  if (m_orthographic) {
    halfHeight = m_orthographicSize;
  } else {
    if (std::fabs(local.z) < kMinDepth) return {0.f, 0.f, local.z};
    // A point behind the camera still projects (mirrored), as the engine's projection does.
    halfHeight = local.z * std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
  }
  float halfWidth = halfHeight * aspect();
  float x = halfWidth != 0.f ? local.x / halfWidth : 0.f;
  float y = halfHeight != 0.f ? local.y / halfHeight : 0.f;
  // Maps -1..1 to 0..1. With a 90 degree field of view and depth 10, halfHeight is 10; a point 5
  // up gives y = 0.5 and lands at 0.75.
  return {(x + 1.f) * 0.5f, (y + 1.f) * 0.5f, local.z};
}

// The inverse of WorldToViewportPoint: at 90 degrees and depth 10, viewport y 0.75 goes back to 5
// up. In perspective the extent grows with viewport.z, so at depth 0 every point falls on the
// camera's position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  float halfHeight = m_orthographic ? m_orthographicSize
                                    : viewport.z * std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
  float halfWidth = halfHeight * aspect();
  Vector3 local{(viewport.x * 2.f - 1.f) * halfWidth, (viewport.y * 2.f - 1.f) * halfHeight,
                viewport.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  // A screen without pixels maps every point to its centre rather than dividing by zero.
  int w = pixelWidth();
  int h = pixelHeight();
  return {w > 0 ? screen.x / static_cast<float>(w) : 0.5f,
          h > 0 ? screen.y / static_cast<float>(h) : 0.5f, screen.z};
}

// Nothing is clamped, so points outside the view get pixel coordinates outside the screen.
Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()),
          viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// screen.z must hold the wanted depth from the camera, as it picks the point along the line of
// sight.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, m_nearClipPlane});
  // Orthographic rays are all parallel to forward; only their origins differ.
  if (m_orthographic) return Ray(nearPoint, transform().forward());
  // The direction comes from depth 1 so that a near plane at 0 still gives one.
  Vector3 unitPoint = ViewportToWorldPoint({viewport.x, viewport.y, 1.f});
  return Ray(nearPoint, unitPoint - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Describe(TypeInfo<Camera>& t) {
  t.field("fieldOfView", &Camera::m_fieldOfView)
      .field("nearClipPlane", &Camera::m_nearClipPlane)
      .field("farClipPlane", &Camera::m_farClipPlane)
      .field("orthographic", &Camera::m_orthographic)
      .field("orthographicSize", &Camera::m_orthographicSize)
      .field("allowDynamicResolution", &Camera::m_allowDynamicResolution)
      .field("depth", &Camera::m_depth)
      .method<void(bool)>("enabled", &Behaviour::enabled)
      .method<void(float)>("fieldOfView", &Camera::fieldOfView);
}
REGISTER_TYPE(Camera);
