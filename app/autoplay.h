#pragma once
// The autoplay script: what `quorvelle play` does to the demo game, step by step.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class GameObject;
class LogCapture;

// An object a step names: a content id ("#next-button") or, otherwise, the name of an active
// object.
GameObject* FindScriptObject(const std::string& name);

// A step value that is missing or of the wrong type; the message names the key.
class StepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One object of a step (the step itself, or a value such as "setPref"'s), read key by key. Each
// reader throws StepError naming the key ("key \"setPref.int\": expected an integer ...").
class StepObject {
 public:
  explicit StepObject(const nlohmann::json& object, std::string path = {});

  bool Has(std::string_view key) const;
  StepObject Object(std::string_view key) const;
  std::string String(std::string_view key) const;
  std::string String(std::string_view key, std::string fallback) const;
  double Number(std::string_view key) const;
  double Number(std::string_view key, double fallback) const;
  // A number within float range.
  float Float(std::string_view key) const;
  // An integer within int range.
  int Int(std::string_view key) const;
  bool Bool(std::string_view key) const;
  bool Bool(std::string_view key, bool fallback) const;

 private:
  const nlohmann::json& Value(std::string_view key) const;
  [[noreturn]] void Fail(std::string_view key, const std::string& why) const;

  const nlohmann::json& m_object;
  std::string m_path;  // "setPref." for an inner object
};

class Autoplay {
 public:
  // An action kind the script can name; returns false with a message when the step failed. It may
  // throw StepError for a bad value; the run then fails at that step.
  using Action = std::function<bool(const nlohmann::json& step, std::string& message)>;

  // How deep a script's values may nest. A script needs three or four levels; copying and
  // printing a step recurse once per level, so a deeper one would run off the end of the stack.
  static constexpr int kMaxDepth = 64;

  // Loads the script; a missing file gives an empty script, a bad one an error naming the file.
  // A file in the current World's content folder is read under that folder's rules (no link
  // out of it, a regular file, the content size limit).
  static std::optional<Autoplay> Load(const std::filesystem::path& file, std::string& error);
  // The script in `text`; `fileName` names it in errors and failures.
  static std::optional<Autoplay> Parse(std::string_view text, const std::string& fileName,
                                       std::string& error);

  void AddAction(std::string name, Action action);
  bool Empty() const { return m_steps.empty(); }
  // Called once a frame after the world ticked; true while steps remain.
  bool Step();
  bool Failed() const { return m_failed; }
  // "<file>: step 3 {...}: why".
  const std::string& Failure() const { return m_failure; }

 private:
  enum class Wait { None, Time, Log, Scene, Active, Inactive };

  Autoplay(std::string fileName, std::vector<nlohmann::json> steps);
  // Starts the current step; true when it waits.
  bool Begin(const nlohmann::json& step);
  bool WaitIsOver();
  void Fail(const nlohmann::json& step, const std::string& why);

  std::string m_fileName;
  std::vector<nlohmann::json> m_steps;
  std::vector<std::pair<std::string, Action>> m_actions;
  std::size_t m_next = 0;
  std::shared_ptr<LogCapture> m_log;
  std::size_t m_logSeen = 0;
  // The step being waited on.
  Wait m_wait = Wait::None;
  std::string m_waitFor;  // the log fragment, scene or object waited for
  double m_waitUntil = 0;
  double m_deadline = 0;
  bool m_failed = false;
  std::string m_failure;
};
