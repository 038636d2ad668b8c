#pragma once
// Scenes, load modes and the AsyncOperation a scene load returns.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  int handle = 0;
  bool isLoaded = false;

  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

 private:
  friend class World;
  std::vector<std::unique_ptr<GameObject>> m_objects;  // load order
};

// A scene load in progress. Await it in a routine with `co_await WaitFor(*op)` or `co_await *op`.
class AsyncOperation : public CustomWait {
 public:
  float progress() const { return m_progress; }
  // True once the scene activated, or at once when the load failed.
  bool isDone() const override { return m_done; }
  // Non-empty when the load failed (an unknown scene); nothing was loaded or destroyed.
  const std::string& error() const { return m_error; }
  WaitFor operator co_await() const { return WaitFor(*this); }

 private:
  friend class World;
  float m_progress = 0;
  bool m_done = false;
  std::string m_error;
};

struct SceneManager {
  // Takes effect at step 1 of the next frame.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCountInBuildSettings();
};
