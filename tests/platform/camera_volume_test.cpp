/*
 * Covers three things: which profile a volume uses (its shared asset or its own copy), how profile
 * components and camera brain settings are read from JSON, and what a custom camera blend does
 * without a curve. The tests that create game objects open a World first, since the objects are
 * made in the current one. BloomProfile hands out assets that the test itself owns and the volumes
 * merely refer to. The content tests go through ReadField, whose context resolves no references
 * and throws on error, so a test can catch the message and look inside it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/camera/camera_brain.h"
#include "platform/camera/volume.h"
#include "platform/core.h"

namespace {

// Field reads outside a scene file: no references, errors thrown back.
class BareContext : public FieldContext {
 public:
  GameObject* ResolveObject(std::string_view) override { return nullptr; }
  Object* ResolveAsset(std::string_view) override { return nullptr; }
  void Error(const std::string& message) override { throw FieldError(message); }
};

// Finds the reader through the object's runtime type and runs it on the JSON value. A failed
// ASSERT returns from this helper alone, so the calling test carries on with the field unread.
void ReadField(Object& o, const char* field, const nlohmann::json& value) {
  const TypeDescriptor* type = TypeRegistry::Get().Of(o);
  ASSERT_NE(type, nullptr);
  const FieldInfo* info = type->FindField(field);
  ASSERT_NE(info, nullptr) << field;
  BareContext ctx;
  info->read(o, value, ctx);
}

std::unique_ptr<VolumeProfile> BloomProfile(float intensity) {
  auto p = std::make_unique<VolumeProfile>();
  p->name = "Day";
  p->Add("Bloom").SetFloat("intensity", intensity);
  return p;
}

TEST(VolumeProfiles, TheOwnProfileIsACopyMadeOnFirstRead) {
  World world;
  auto shared = BloomProfile(1.f);
  auto* a = GameObject::Create("Global Volume")->AddComponent<Volume>();
  auto* b = GameObject::Create("Other Volume")->AddComponent<Volume>();
  a->sharedProfile = shared.get();
  b->sharedProfile = shared.get();
  EXPECT_FALSE(a->HasInstantiatedProfile());
  // Reading through profileRef() makes no copy: until profile() is called it yields the shared
  // asset itself.
  EXPECT_EQ(a->profileRef(), shared.get());

  VolumeProfile* own = a->profile();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(a->profile(), own);  // made once
  EXPECT_TRUE(a->HasInstantiatedProfile());
  EXPECT_EQ(own->name, "Day (Instance)");
  // Written through the copy and read back through profileRef(), which shows that the copy now
  // takes precedence: 4 here, while the shared asset stays at 1.
  own->TryGet("Bloom")->SetFloat("intensity", 4.f);
  EXPECT_EQ(a->profileRef()->TryGet("Bloom")->GetFloat("intensity"), 4.f);
  // The asset and the other volume are untouched.
  EXPECT_EQ(shared->TryGet("Bloom")->GetFloat("intensity"), 1.f);
  EXPECT_EQ(b->profileRef(), shared.get());
}

TEST(VolumeProfiles, SettingTheProfileUsesItAsIsAndNoneFallsBackToTheShared) {
  World world;
  auto shared = BloomProfile(1.f);
  auto night = BloomProfile(0.2f);
  auto* v = GameObject::Create("Global Volume")->AddComponent<Volume>();
  v->sharedProfile = shared.get();
  VolumeProfile* copy = v->profile();
  // Taken before the replacement so the test can see the copy destroyed. The raw `copy` pointer
  // dangles from then on and must not be used.
  Ref<VolumeProfile> copyRef(copy);

  v->profile(night.get());
  EXPECT_EQ(v->profile(), night.get());
  EXPECT_EQ(v->profileRef(), night.get());
  EXPECT_FALSE(copyRef);  // the earlier copy is gone
  v->profile()->TryGet("Bloom")->SetFloat("intensity", 0.5f);
  EXPECT_EQ(night->TryGet("Bloom")->GetFloat("intensity"), 0.5f);  // no copy this time

  v->profile(nullptr);
  EXPECT_FALSE(v->HasInstantiatedProfile());
  EXPECT_EQ(v->profileRef(), shared.get());

  // A profile asset that is destroyed reads as none.
  v->profile(night.get());
  // Destroys the asset while the volume still refers to it. The volume must notice and fall back
  // to the shared profile, just as it does after being given nullptr.
  night.reset();
  EXPECT_EQ(v->profileRef(), shared.get());
}

TEST(VolumeProfiles, WithoutASharedProfileTheOwnOneStartsEmpty) {
  World world;
  auto* v = GameObject::Create("Volume")->AddComponent<Volume>();
  // Has to come before the first profile() call, because that call creates the empty profile and
  // this would no longer be null.
  EXPECT_EQ(v->profileRef(), nullptr);
  ASSERT_NE(v->profile(), nullptr);
  EXPECT_TRUE(v->profile()->components.empty());
}

TEST(VolumeProfiles, ParametersKeepTheirKind) {
  VolumeComponent c;
  c.SetFloat("intensity", 2.f);
  c.SetBool("highQuality", true);
  c.SetColor("tint", Color(1, 0, 0, 1));
  EXPECT_EQ(c.GetFloat("intensity"), 2.f);
  EXPECT_EQ(c.GetBool("highQuality"), true);
  EXPECT_EQ(c.GetColor("tint"), Color(1, 0, 0, 1));
  // The getters return optionals. A parameter of another kind reads as empty instead of being
  // converted, and so does one that was never set.
  EXPECT_FALSE(c.GetBool("intensity").has_value());
  EXPECT_FALSE(c.GetFloat("missing").has_value());
  VolumeProfile p;
  p.Add("Bloom");
  p.Add("Bloom");  // the existing one
  EXPECT_EQ(p.components.size(), 1u);
  p.Remove("Bloom");
  EXPECT_FALSE(p.Has("Bloom"));
}

TEST(VolumeProfiles, ReadFromContent) {
  World world;
  VolumeProfile p;
  // A parameter is either a bare value, which counts as overridden, or an object with "value" and
  // "override". A colour of three numbers gets alpha 1, so [1, 0.5, 0.25] becomes (1, 0.5, 0.25,
  // 1).
  ReadField(p, "components", nlohmann::json::parse(R"([
    {"name": "Bloom", "parameters": {"intensity": 1.5, "tint": [1, 0.5, 0.25],
                                     "highQuality": {"value": true, "override": false}}},
    {"name": "Vignette", "active": false, "parameters": {}}])"));
  ASSERT_EQ(p.components.size(), 2u);
  const VolumeComponent* bloom = p.TryGet("Bloom");
  ASSERT_NE(bloom, nullptr);
  EXPECT_EQ(bloom->GetFloat("intensity"), 1.5f);
  EXPECT_EQ(bloom->GetColor("tint"), Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(bloom->GetBool("highQuality"), true);
  EXPECT_FALSE(bloom->Find("highQuality")->overrideState);
  EXPECT_TRUE(bloom->Find("intensity")->overrideState);
  EXPECT_FALSE(p.TryGet("Vignette")->active);

  // Pairs content that must be refused with a piece of the expected message, here the name of the
  // offending key.
  struct Bad {
    const char* json;
    const char* message;
  };
  const std::vector<Bad> bad = {
      {R"([{"name": "Bloom", "parameters": {"intensity": "high"}}])", "intensity"},
      {R"([{"name": "Bloom", "parameters": {"tint": {"value": [1, 0]}}}])", "tint"},
      {R"([{"name": "Bloom", "parameters": {"x": {"value": 1, "blend": 2}}}])", "blend"},
      {R"([{"name": "Bloom", "parameters": [1, 2]}])", "parameters"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.json);
    try {
      ReadField(p, "components", nlohmann::json::parse(b.json));
      // Reached only if the reader took the bad content; a refusal jumps straight to the catch.
      ADD_FAILURE() << "accepted";
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
    }
  }
}

TEST(CameraContent, BrainSettingsReadByName) {
  World world;
  auto* brain = GameObject::Create("Main Camera")->AddComponent<CameraBrain>();
  ReadField(*brain, "updateMethod", "FixedUpdate");
  ReadField(*brain, "defaultBlend", nlohmann::json::parse(R"({"style": "Custom", "time": 1.5,
                                      "customCurve": [[0, 0], [1, 1]]})"));
  EXPECT_EQ(brain->updateMethod, CameraBrain::UpdateMethod::FixedUpdate);
  EXPECT_EQ(brain->defaultBlend.style, CameraBlendDefinition::Style::Custom);
  EXPECT_EQ(brain->defaultBlend.time, 1.5f);
  EXPECT_EQ(brain->defaultBlend.customCurve.length(), 2);
}

TEST(CameraContent, ACustomBlendWithoutACurveIsLinearAndLogged) {
  CameraBlendDefinition blend(AnimationCurve(), 2.f);
  // The argument is progress through the blend, not seconds: with a time of 2, 0.3 still gives 0.3
  // and not 0.15.
  EXPECT_FLOAT_EQ(blend.Weight(0.3f), 0.3f);
  World world;
  LogCapture log;
  GameObject::Create("Main Camera")->AddComponent<CameraBrain>()->defaultBlend = blend;
  GameObject::Create("A")->AddComponent<VirtualCamera>();
  world.Tick(1 / 60.0);
  // A is alone for the first tick; B joins before the second, so the brain has two cameras to
  // blend between. The message may appear once over both ticks, not once per frame.
  GameObject::Create("B")->AddComponent<VirtualCamera>();
  world.Tick(1 / 60.0);
  EXPECT_EQ(log.Count("custom blend without a curve"), 1u);
}

}  // namespace
