#pragma once
// The autoplay script: what `quorvelle play` does to the demo game, step by step.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class GameObject;
class LogCapture;

// An object a step names: a content id ("#next-button") or, otherwise, the name of an active
// object.
GameObject* FindScriptObject(const std::string& name);

class Autoplay {
 public:
  // An action kind the script can name; returns false with a message when the step failed.
  using Action = std::function<bool(const nlohmann::json& step, std::string& message)>;

  // Loads the script; a missing file gives an empty script, a bad one an error.
  static std::optional<Autoplay> Load(const std::filesystem::path& file, std::string& error);

  void AddAction(std::string name, Action action);
  bool Empty() const { return m_steps.empty(); }
  // Called once a frame after the world ticked; true while steps remain.
  bool Step();
  bool Failed() const { return m_failed; }
  const std::string& Failure() const { return m_failure; }

 private:
  explicit Autoplay(std::vector<nlohmann::json> steps);
  bool Begin(const nlohmann::json& step);

  std::vector<nlohmann::json> m_steps;
  std::vector<std::pair<std::string, Action>> m_actions;
  std::size_t m_next = 0;
  std::shared_ptr<LogCapture> m_log;
  std::size_t m_logSeen = 0;
  // The step being waited on.
  bool m_waiting = false;
  double m_waitUntil = 0;
  double m_deadline = 0;
  bool m_failed = false;
  std::string m_failure;
};
