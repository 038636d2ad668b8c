#pragma once
// A behaviour that writes each hook it receives into a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "platform/core.h"

class Recorder : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  // Optional actions run inside a hook, after it is recorded.
  std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", {}); }

 private:
  void Note(const char* hook, const std::function<void(Recorder&)>& action) {
    if (journal) journal->push_back(label + "." + hook);
    if (action) action(*this);
  }
};

// Adds a Recorder to a new object; used inside scene builders.
inline Recorder* AddRecorder(const std::string& name, std::vector<std::string>& journal,
                             Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  auto* r = go->AddComponent<Recorder>();
  r->journal = &journal;
  r->label = name;
  return r;
}

inline std::vector<std::string> Only(const std::vector<std::string>& journal,
                                     const std::string& hook) {
  std::vector<std::string> out;
  for (const auto& e : journal)
    if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0)
      out.push_back(e);
  return out;
}
