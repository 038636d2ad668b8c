/*
 * Builds a complete cut-scene world from text: the options are written into a scene description
 * and a timeline asset, both are loaded, and one frame is run so that the managers are
 * initialised. Control then passes from the controller to the director, from the director's
 * activation track to the root, and from the root's events to the player, the UI and the cameras.
 * Tests reach the objects by name through the rig, which keeps no pointers to them. The director's
 * object starts inactive and does not play on awake, so nothing moves until a test asks for it.
 */
#pragma once
// A controller scene with a cut-scene: game manager, gameplay UI, camera brain, the player with
// its handler and model, the timeline manager with its skip buttons, a cut-scene root moving the
// player and a second character, and the director with its controller. The root is switched on
// by the director's activation track while its clip lasts.
#include <string>

#include "framework/GameManager.h"
#include "levels/UIManager.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera_brain.h"
#include "platform/core.h"
#include "platform/ik/look_at_ik.h"
#include "platform/scratch_content.h"
#include "platform/timeline/timeline.h"
#include "platform/ui/button.h"
#include "presentation/CameraManager.h"
#include "presentation/TimelineController.h"
#include "presentation/TimelineEvents.h"
#include "presentation/TimelineHandler.h"
#include "presentation/TimelineManager.h"

namespace cutscene_test {

constexpr double kFrame = 1 / 60.0;

// Read while the rig is being built and written into the scene and timeline text; changing them
// afterwards has no effect on a loaded rig.
struct CutSceneOptions {
  bool skipAble = true;
  bool activePlayer = false;
  // When false, the TimelineManager object is left out altogether, while the skip buttons and
  // their panel stay in the scene.
  bool withManager = true;
  double length = 2;  // seconds the root stays on
};

// Objects refer to each other by "#" and an id, while the tests look them up by name; renaming
// either side means changing its users too.
inline std::string CutSceneJson(const CutSceneOptions& o) {
  // The fragment carries its own trailing comma, so the object list stays valid JSON with or
  // without it.
  const std::string manager = o.withManager ? R"(
    {"id": "tm", "name": "TimelineManager", "components": [{"type": "TimelineManager", "fields": {
      "SkipButton": "#skip", "OverallSkipButton": "#skip-all", "TimelineSkipPanel": "#skip-panel"}}]},)"
                                            : "";
  // Raw strings are joined around the three parts that vary: the manager fragment and the two
  // flags, which are spelled out as true or false because JSON has no other form for them. The
  // root starts inactive and is bound to the timeline's "Root" track, which switches it on.
  // NamesDirector binds its four streams to the same receiver, so a test can see which of them get
  // replaced. SkipRang, Started and Ended start inactive and serve as markers that the scene's own
  // event entries have run.
  return R"({"objects": [
    {"id": "gm", "name": "GameManager", "components": [{"type": "GameManager", "fields": {
      "Player": "#player", "PlayerBody": "#body"}}]},
    {"id": "cameras", "name": "CameraManager", "components": [{"type": "CameraManager", "fields": {
      "CameraBrain": "#brain", "FollowTarget": "#pivot"}}]},
    {"id": "brain", "name": "MainCamera", "tag": "MainCamera", "components": [
      {"type": "CameraBrain", "fields": {"updateMethod": "LateUpdate"}}]},
    {"id": "player", "name": "Player", "position": [1, 0, 2], "components": [
      {"type": "Animator"},
      {"type": "CharacterController", "enabled": false, "fields": {"m_Character": "#model"}},
      {"type": "TimelineHandler", "fields": {"m_Character": "#model"}}]},
    {"id": "pivot", "name": "CameraPivot", "parent": "#player", "position": [0, 1.6, 0]},
    {"id": "model", "name": "Model", "parent": "#player", "components": [{"type": "Animator"}]},
    {"id": "head", "name": "Head", "parent": "#player", "components": [{"type": "LookAtIK"}]},
    {"id": "body", "name": "PlayerBody"},
    {"id": "ui", "name": "GameplayUI", "components": [{"type": "UIManager", "fields": {
      "ControlsGroup": "#hud", "FaderPanel": "#fader", "CameraSenstivity": "#sensitivity",
      "ActionButton": "#action"}}]},
    {"id": "hud", "name": "HUD", "parent": "#ui", "components": [{"type": "CanvasGroup"}]},
    {"id": "action", "name": "Action", "parent": "#hud", "components": [{"type": "Button"}]},
    {"id": "sensitivity", "name": "Sensitivity", "parent": "#ui", "components": [
      {"type": "Slider", "fields": {"minValue": 1, "maxValue": 10}}]},
    {"id": "fader", "name": "Fader", "parent": "#ui", "active": false},
    {"id": "skip", "name": "Skip", "parent": "#ui", "components": [{"type": "Button",
      "events": {"onClick": [
        {"target": "#skip-rang", "component": "GameObject", "method": "SetActive", "arg": true}]}}]},
    {"id": "skip-all", "name": "SkipAll", "parent": "#ui", "components": [{"type": "Button"}]},
    {"id": "skip-panel", "name": "SkipPanel", "parent": "#ui"},
    {"id": "skip-rang", "name": "SkipRang", "active": false},)" +
         manager + R"(
    {"id": "cut", "name": "CutScene", "active": false, "components": [
      {"type": "TimelineEvents", "fields": {
        "SkipAble": )" +
         (o.skipAble ? "true" : "false") + R"(, "ActivePlayer": )" +
         (o.activePlayer ? "true" : "false") + R"(,
        "Cameras": "#cut-cameras", "OtherCharacters": ["#npc"]},
       "events": {
        "OnTimelineStart": [{"target": "#started", "component": "GameObject", "method": "SetActive",
                             "arg": true}],
        "OnTimelineEnd": [{"target": "#ended", "component": "GameObject", "method": "SetActive",
                           "arg": true}]}}]},
    {"id": "cut-cameras", "name": "CutCameras", "active": false},
    {"id": "started", "name": "Started", "active": false},
    {"id": "ended", "name": "Ended", "active": false},
    {"id": "npc", "name": "Npc", "position": [5, 0, 0], "components": [
      {"type": "TimelineHandler", "fields": {"m_Character": "#npc-model"}}]},
    {"id": "npc-model", "name": "NpcModel", "parent": "#npc", "components": [{"type": "Animator"}]},
    {"id": "director", "name": "Director", "active": false, "components": [
      {"type": "PlayableDirector", "fields": {"playableAsset": "assets/timelines/cut.json",
        "playOnAwake": false, "bindings": {"Root": "#cut"}}}]},
    {"id": "controller", "name": "CaughtCutScene", "components": [
      {"type": "TimelineController", "fields": {"playableDirector": "#director"}}]},
    {"id": "names", "name": "NamesDirector", "components": [
      {"type": "PlayableDirector", "fields": {"playableAsset": "assets/timelines/names.json",
        "playOnAwake": false, "bindings": {
          "Player": "#receiver", "Camera": "#receiver", "player": "#receiver", "Lines": "#receiver"}}},
      {"type": "TimelineController", "fields": {"playableDirector": "#names"}}]},
    {"id": "receiver", "name": "Receiver", "components": [{"type": "SignalReceiver"}]}]})";
}

// The scene loaded and its first frame run (the game manager's init list runs there).
struct CutSceneRig {
  // The world takes its options from the scratch content, so the content must be constructed
  // first; the order of the members below ensures that.
  explicit CutSceneRig(const CutSceneOptions& o = {}) : world(content.Options()) {
    // Both timelines are written before the scene loads, because the scene's directors name them
    // by path. The single clip starts at 0 and lasts as long as the option says: with the default,
    // the root is on for 2 seconds after Play.
    content.Write("assets/timelines/cut.json",
                  R"({"type": "TimelineAsset", "name": "cut", "fields": {"tracks": [
                      {"type": "ActivationTrack", "name": "Root",
                       "clips": [{"start": 0, "duration": )" +
                      std::to_string(o.length) + "}]}]}}");
    // These tracks have no clips; they exist only to be found by name and bound. "Player" and
    // "player" differ in case on purpose, as the match is meant to be exact.
    content.Write("assets/timelines/names.json",
                  R"({"type": "TimelineAsset", "name": "names", "fields": {"tracks": [
                      {"type": "SignalTrack", "name": "Player"},
                      {"type": "SignalTrack", "name": "Camera"},
                      {"type": "SignalTrack", "name": "player"},
                      {"type": "SignalTrack", "name": "Lines"}]}})");
    LoadJsonScene(world, "Controller", CutSceneJson(o));
    // Without this frame the managers' Init has not run, and a test would see, for example, skip
    // buttons that are still visible.
    world.Tick(kFrame);
  }

  // Null when there is no such object or when it lacks the component, so a caller that goes on to
  // use the result needs a name that exists in the scene.
  template <class T>
  static T* Get(const std::string& name) {
    GameObject* go = Named(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Walks the objects of the current world, so it works without a rig instance, but it sees
  // whichever world is current. The first match wins, which is why names in the scene must stay
  // unique. Inactive objects are found too; the tests rely on that for the root, the fader and the
  // markers.
  static GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    World::Current().ForEachObject([&](GameObject& go) {
      if (!found && go.name == name) found = &go;
    });
    return found;
  }

  // Looked up on each call and not kept, so the answer follows the scene as it is now.
  _Vantle::TimelineManager* manager() const { return _Vantle::TimelineManager::Instance(); }
  _Vantle::UIManager* ui() const { return _Vantle::UIManager::Instance(); }
  CameraBrain* brain() const { return Get<CameraBrain>("MainCamera"); }
  // The cut-scene's own director; the one for the binding test is called NamesDirector and has to
  // be fetched by that name.
  PlayableDirector* director() const { return Get<PlayableDirector>("Director"); }
  _Vantle::TimelineController* controller() const {
    return Get<_Vantle::TimelineController>("CaughtCutScene");
  }
  // Returns a reference without checking for null, which holds as long as the scene text contains
  // an object of this name; the same goes for the model below.
  Transform& player() const { return Named("Player")->transform(); }
  Transform& model() const { return Named("Model")->transform(); }

  // Declared before the world, since members are built in this order and destroyed in reverse: the
  // content is there when the world asks for its options and outlives it.
  ScratchContent content;
  World world;
  // Constructed before the constructor's body runs, so it also catches what is logged while the
  // scene loads and in the first frame.
  LogCapture log;
};

}  // namespace cutscene_test
