#pragma once
// Camera: field of view, projection between world and screen, and Camera::main().
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/math/ray.h"
#include "platform/math/vector.h"

// A pinhole camera over the whole screen: left-handed, +Z forward, Y up. Screen points are in
// pixels from the bottom-left corner of the Screen, with z the depth along the camera's forward;
// viewport points run 0..1 over the same area.
class Camera : public Behaviour {
 public:
  // The first enabled camera on an active object tagged "MainCamera", in search order.
  static Camera* main();

  // Vertical, in degrees; kept within (0, 179].
  float fieldOfView() const { return m_fieldOfView; }
  void fieldOfView(float degrees);
  float nearClipPlane() const { return m_nearClipPlane; }
  void nearClipPlane(float value) { m_nearClipPlane = value; }
  float farClipPlane() const { return m_farClipPlane; }
  void farClipPlane(float value) { m_farClipPlane = value; }
  bool orthographic() const { return m_orthographic; }
  void orthographic(bool value) { m_orthographic = value; }
  // Half the vertical size of the view volume, in world units.
  float orthographicSize() const { return m_orthographicSize; }
  void orthographicSize(float value) { m_orthographicSize = value; }
  bool allowDynamicResolution() const { return m_allowDynamicResolution; }
  void allowDynamicResolution(bool value) { m_allowDynamicResolution = value; }
  float depth() const { return m_depth; }
  void depth(float value) { m_depth = value; }

  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height; 1 while the screen has no height.
  float aspect() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the point; a Vector2 converts with depth 0.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  static void Describe(TypeInfo<Camera>& t);

 private:
  float m_fieldOfView = 60.f;
  float m_nearClipPlane = 0.3f;
  float m_farClipPlane = 1000.f;
  bool m_orthographic = false;
  float m_orthographicSize = 5.f;
  bool m_allowDynamicResolution = false;
  float m_depth = 0.f;
};
