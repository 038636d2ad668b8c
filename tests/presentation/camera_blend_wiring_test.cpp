// Scene wiring that changes the camera brain's default blend through a blend asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/camera/camera_brain.h"
#include "platform/content/content.h"
#include "platform/content/content_errors.h"
#include "platform/core.h"
#include "platform/ui/button.h"
#include "presentation/CameraManager.h"

namespace {

// A button per way of wiring the call: with a blend asset, with no asset, with an asset of
// another type.
constexpr const char* kScene = R"({
  "objects": [
    {"id": "brain", "components": [{"type": "CameraBrain"}]},
    {"id": "cameras", "components": [{"type": "CameraManager",
      "fields": {"InitFromGameManager": false, "CameraBrain": "#brain"}}]},
    {"id": "quick", "components": [{"type": "Button", "events": {"onClick": [
      {"target": "#cameras", "component": "CameraManager", "method": "BlendModeChange",
       "arg": {"asset": "assets/camera/Quick.json"}}]}}]},
    {"id": "none", "components": [{"type": "Button", "events": {"onClick": [
      {"target": "#cameras", "component": "CameraManager", "method": "BlendModeChange",
       "arg": null}]}}]},
    {"id": "other", "components": [{"type": "Button", "events": {"onClick": [
      {"target": "#cameras", "component": "CameraManager", "method": "BlendModeChange",
       "arg": {"asset": "assets/camera/Profile.json"}}]}}]}
  ]
})";

// Writes a small content tree to disk for the life of the object: a build list, one scene and two
// assets. Only Quick.json is a blend asset; Profile.json has another type, so the wiring has
// something to refuse.
struct ContentFolder {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("camera_blend_" + std::to_string(::getpid()));
  ContentFolder() {
    // An ofstream does not create missing directories, so these come first.
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "assets" / "camera");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a world reads them.
    std::ofstream(root / "build.json") << R"({"scenes": ["Cameras"]})";
    std::ofstream(root / "scenes" / "Cameras.json") << kScene;
    std::ofstream(root / "assets" / "camera" / "Quick.json") << R"({"type": "CameraBlendAsset",
      "fields": {"blend": {"style": "Custom", "time": 0.4, "customCurve": [[0, 0], [1, 1]]}}})";
    std::ofstream(root / "assets" / "camera" / "Profile.json") << R"({"type": "VolumeProfile"})";
  }
  ~ContentFolder() { std::filesystem::remove_all(root); }
  WorldOptions Options() const {
    WorldOptions options;
    options.contentFolder = root;
    return options;
  }
};

// The buttons are pressed in table order on one world: a refused call leaves the last blend.
TEST(CameraBlendWiring, ABlendAssetPassedByWiringBecomesTheBrainsDefaultBlend) {
  // Declared before the world so that it is destroyed after it, and the files outlast their
  // reader.
  ContentFolder folder;
  World world(folder.Options());
  InstallContent(world);
  SceneManager::LoadScene("Cameras");
  // The scene's objects are looked up only after a frame has run, once the requested load has
  // taken effect.
  world.RunFrames(1);
  ASSERT_EQ(ContentErrorCount(), 0) << "BlendModeChange takes a blend asset from wiring";
  CameraBrain* brain = FindObjectOfType<CameraBrain>();
  ASSERT_NE(brain, nullptr);
  // The brain must start from the default style, or the Custom style found later would not prove
  // that the click set it.
  ASSERT_EQ(brain->defaultBlend.style, CameraBlendDefinition().style);

  struct Case {
    const char* button;
    bool refused;
  };
  // The quick button has to come first: the two refused cases expect to find its Custom style, 0.4
  // seconds and two curve keys still in place.
  for (const Case& c : {Case{"quick", false}, Case{"none", true}, Case{"other", true}}) {
    SCOPED_TRACE(c.button);
    // A new capture for each button makes the count below cover that one click.
    LogCapture log;
    GameObject::Find(c.button)->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendDefinition::Style::Custom);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.4f);
    EXPECT_EQ(brain->defaultBlend.customCurve.length(), 2);
    // A null argument and an asset of the wrong type end in the same message, logged exactly once;
    // the accepted call logs none.
    EXPECT_EQ(log.Count("CameraManager.BlendModeChange: no blend asset given"),
              c.refused ? 1u : 0u);
  }
}

}  // namespace
