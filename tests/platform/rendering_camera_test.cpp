/*
 * Checks how a camera maps between world, viewport and screen, and which camera counts as the main
 * one. The projection fixture fixes the screen size, so pixel positions can be worked out by hand,
 * and mostly checks by going one way and back or by comparing with points built from the camera's
 * own axes. In these results x and y are the place on the screen and z is the depth along the
 * camera's forward. The main camera test uses a World of its own and changes tags and switches
 * step by step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core.h"
#include "platform/device/screen.h"
#include "platform/math/mathf.h"
#include "platform/rendering/camera.h"
#include "support/expect_vector.h"

namespace {

// A camera away from the origin and turned on two axes, so that any mix-up of the camera's frame
// with the world's shows.
class CameraProjection : public ::testing::Test {
 protected:
  void SetUp() override {
    // Puts the screen centre at 960, 540, which the tests below expect.
    Screen::SetResolution(1920, 1080);
    GameObject* go = GameObject::Create("Camera");
    go->transform().position({3.f, 2.f, -5.f});
    go->transform().rotation(Quaternion::Euler(15.f, 40.f, 0.f));
    camera = go->AddComponent<Camera>();
  }
  // A point on the camera's axis, which must land at the centre of the screen whatever the
  // distance.
  Vector3 Ahead(float distance) const {
    return camera->transform().position() + camera->transform().forward() * distance;
  }

  World world;
  // Belongs to its GameObject; the fixture only points to it.
  Camera* camera = nullptr;
};

TEST_F(CameraProjection, APointStraightAheadLandsAtTheScreenCentreWithItsDistanceAsDepth) {
  ExpectNear(camera->WorldToScreenPoint(Ahead(10.f)), {960.f, 540.f, 10.f}, 1e-3f);
  ExpectNear(camera->WorldToViewportPoint(Ahead(250.f)), {0.5f, 0.5f, 250.f}, 1e-3f);
}

// At equal depth a step along one camera axis moves the point along that screen axis alone. A
// flipped y or a roll would fail here.
TEST_F(CameraProjection, RightAndUpOfTheCameraAreRightAndUpOnTheScreen) {
  const Transform& t = camera->transform();
  Vector3 right = camera->WorldToScreenPoint(Ahead(10.f) + t.right());
  Vector3 up = camera->WorldToScreenPoint(Ahead(10.f) + t.up());
  EXPECT_GT(right.x, 960.f);
  EXPECT_NEAR(right.y, 540.f, 1e-3f);
  EXPECT_GT(up.y, 540.f);
  EXPECT_NEAR(up.x, 960.f, 1e-3f);
}

TEST_F(CameraProjection, ScreenToWorldAndBackKeepsThePointAtTheSameDepth) {
  // Two of these points are off the screen or on its corner: the mapping is not clamped to the
  // visible area.
  const Vector3 cases[] = {{0.f, 0.f, 0.5f},    {1920.f, 1080.f, 10.f}, {100.f, 900.f, 250.f},
                           {960.f, 540.f, 3.f}, {-200.f, 1500.f, 7.f},  {1919.f, 1.f, 999.f}};
  for (const Vector3& screen : cases) {
    SCOPED_TRACE(testing::Message() << screen.x << ", " << screen.y << ", " << screen.z);
    Vector3 world = camera->ScreenToWorldPoint(screen);
    ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-2f);
    // The depth is the distance along the camera's forward, not the straight-line distance.
    Vector3 offset = world - camera->transform().position();
    EXPECT_NEAR(Vector3::Dot(offset, camera->transform().forward()), screen.z, 1e-3f);
  }
}

TEST_F(CameraProjection, WorldToScreenAndBackGivesTheSameWorldPoint) {
  const Vector3 cases[] = {{0.f, 0.f, 0.f}, {10.f, -3.f, 8.f}, {4.f, 5.f, 1.f}};
  for (const Vector3& world : cases) {
    Vector3 screen = camera->WorldToScreenPoint(world);
    // A point behind the camera would make this a different test, so the chosen points must lie in
    // front.
    ASSERT_GT(screen.z, 0.f);
    ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world, 1e-3f);
  }
}

TEST_F(CameraProjection, TheRayThroughTheCentreIsTheCameraForwardFromTheNearPlane) {
  Ray ray = camera->ScreenPointToRay(Vector2(960.f, 540.f));
  ExpectNear(ray.direction, camera->transform().forward(), 1e-5f);
  // The ray starts on the near plane, 0.3 ahead, not at the camera's position.
  ExpectNear(ray.origin, Ahead(0.3f), 1e-3f);

  // Any other ray passes through the world point of its pixel.
  Ray corner = camera->ScreenPointToRay(Vector3(0.f, 1080.f, 0.f));
  // The depth of 20 is arbitrary: points of one pixel at different depths lie on the same ray.
  Vector3 target = camera->ScreenToWorldPoint({0.f, 1080.f, 20.f});
  Vector3 toTarget = (target - corner.origin).normalized();
  ExpectNear(corner.direction, toTarget, 1e-4f);
}

TEST_F(CameraProjection, TheEdgesOfTheScreenFollowTheVerticalFieldOfView) {
  for (float fov : {30.f, 60.f, 90.f, 120.f}) {
    SCOPED_TRACE(fov);
    camera->fieldOfView(fov);
    // With the camera at the origin and unturned, its axes are the world's, so the edge points can
    // be written directly.
    camera->transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    // Half the height seen at depth 10. For 90 degrees it is 10 * tan(45) = 10, and the width
    // follows from the aspect: 10 * 1920 / 1080 = 17.8.
    float halfHeight = 10.f * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    float halfWidth = halfHeight * 1920.f / 1080.f;
    ExpectNear(camera->WorldToScreenPoint({0.f, halfHeight, 10.f}), {960.f, 1080.f, 10.f}, 0.05f);
    ExpectNear(camera->WorldToScreenPoint({-halfWidth, 0.f, 10.f}), {0.f, 540.f, 10.f}, 0.05f);
  }
  // Too wide an angle is cut to 179; at 180 the tangent above would have no finite value.
  camera->fieldOfView(500.f);
  EXPECT_EQ(camera->fieldOfView(), 179.f);
}

// The size is half the visible height, so y = 5 is the top edge at depth 1 as well as at 50. The
// left edge is at -5 * 1920 / 1080 = -8.9.
TEST_F(CameraProjection, AnOrthographicCameraMapsItsSizeToTheScreenAtEveryDepth) {
  camera->transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
  camera->orthographic(true);
  camera->orthographicSize(5.f);
  for (float depth : {1.f, 50.f}) {
    ExpectNear(camera->WorldToScreenPoint({0.f, 5.f, depth}), {960.f, 1080.f, depth}, 1e-3f);
    ExpectNear(camera->ScreenToWorldPoint({0.f, 540.f, depth}),
               {-5.f * 1920.f / 1080.f, 0.f, depth}, 1e-3f);
  }
  Ray ray = camera->ScreenPointToRay(Vector3(0.f, 0.f, 0.f));
  ExpectNear(ray.direction, Vector3::forward(), 1e-3f);
}

// Both cases would divide by zero if taken plainly: a screen of no width or height, and a point at
// depth 0. Without pixels the aspect reads 1 and a screen point maps to the camera's axis at the
// given depth.
TEST_F(CameraProjection, AScreenWithoutPixelsOrAPointInTheCameraPlaneGivesNumbers) {
  Screen::SetResolution(0, 0);
  EXPECT_EQ(camera->aspect(), 1.f);
  Vector3 world = camera->ScreenToWorldPoint({100.f, 100.f, 4.f});
  ExpectNear(world, Ahead(4.f), 1e-3f);
  Vector3 inPlane = camera->WorldToScreenPoint(camera->transform().position());
  EXPECT_FALSE(std::isnan(inPlane.x) || std::isnan(inPlane.y));
  EXPECT_FALSE(std::isinf(inPlane.x) || std::isinf(inPlane.y));
}

// Among cameras that qualify, the one created first wins, not the one that qualified last. The
// steps below change one condition at a time.
TEST(CameraMain, IsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  World world;
  auto make = [](const char* name, const char* tag) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    return go->AddComponent<Camera>();
  };
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = make("Untagged", "Untagged");
  Camera* disabled = make("Disabled", "MainCamera");
  disabled->enabled(false);
  Camera* inactive = make("Inactive", "MainCamera");
  inactive->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);

  // A disabled camera does not hide an enabled one on the same object.
  Camera* second = disabled->gameObject().AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), second);
  Camera* later = make("Later", "MainCamera");
  EXPECT_EQ(Camera::main(), second);

  // The choice passes on at once, with no tick in between.
  Destroy(&second->gameObject());
  EXPECT_EQ(Camera::main(), later);
  // Made before Later, so it takes the place back as soon as its object is active.
  inactive->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), inactive);
  // The oldest camera lacked only the tag; changing it at run time must count too.
  untagged->gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), untagged);
}

}  // namespace
