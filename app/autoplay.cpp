#include "app/autoplay.h"

#include <fstream>

#include "platform/content/object_ids.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"

namespace {
constexpr double kDefaultTimeout = 60;

std::string Describe(const nlohmann::json& step) {
  return step.dump();
}

// The game logs little of its own, so some steps wait on what the player would see: a panel
// shown or hidden. A name that is not a content id finds active objects only.
bool ObjectActive(const std::string& name, bool active) {
  GameObject* object = FindScriptObject(name);
  return object && object->IsAlive() && object->activeInHierarchy() == active;
}
}  // namespace

GameObject* FindScriptObject(const std::string& name) {
  if (name.starts_with('#')) return World::Current().Service<ContentObjectIds>().Find(name);
  return GameObject::Find(name);
}

std::optional<Autoplay> Autoplay::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) return Autoplay({});
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("steps") ||
      !doc["steps"].is_array()) {
    error = file.string() + ": expected {\"steps\": [...]}";
    return std::nullopt;
  }
  std::vector<nlohmann::json> steps;
  for (const auto& s : doc["steps"]) {
    if (!s.is_object()) {
      error = file.string() + ": every step is an object, not " + s.dump();
      return std::nullopt;
    }
    steps.push_back(s);
  }
  return Autoplay(std::move(steps));
}

Autoplay::Autoplay(std::vector<nlohmann::json> steps)
    : m_steps(std::move(steps)), m_log(std::make_shared<LogCapture>(true)) {}

void Autoplay::AddAction(std::string name, Action action) {
  m_actions.emplace_back(std::move(name), std::move(action));
}

bool Autoplay::Begin(const nlohmann::json& step) {
  const double now = Time::unscaledTimeAsDouble();
  m_deadline = now + step.value("timeout", kDefaultTimeout);
  if (step.contains("say")) Debug::Log("Autoplay: " + step["say"].get<std::string>());
  if (step.contains("wait")) {
    m_waitUntil = now + step["wait"].get<double>();
    return true;
  }
  if (step.contains("waitLog") || step.contains("waitScene") || step.contains("waitActive") ||
      step.contains("waitInactive"))
    return true;
  if (step.contains("setPref")) {
    const auto& p = step["setPref"];
    std::string key = p.at("key").get<std::string>();
    if (p.contains("int"))
      PlayerPrefs::SetInt(key, p["int"].get<int>());
    else if (p.contains("float"))
      PlayerPrefs::SetFloat(key, p["float"].get<float>());
    else
      PlayerPrefs::SetString(key, p.at("string").get<std::string>());
    return false;
  }
  for (auto& [name, action] : m_actions) {
    if (!step.contains(name)) continue;
    std::string message;
    if (!action(step, message)) {
      m_failed = true;
      m_failure = "step " + std::to_string(m_next) + " " + Describe(step) + ": " + message;
    }
    return false;
  }
  if (!step.contains("say")) {
    m_failed = true;
    m_failure = "step " + std::to_string(m_next) + " " + Describe(step) + ": unknown step";
  }
  return false;
}

bool Autoplay::Step() {
  while (!m_failed && m_next < m_steps.size()) {
    const nlohmann::json& step = m_steps[m_next];
    if (!m_waiting) {
      m_logSeen = step.value("since", std::string("step")) == "start" ? 0 : m_logSeen;
      m_waiting = Begin(step);
      if (m_failed) return false;
      if (!m_waiting) {
        ++m_next;
        continue;
      }
    }
    const double now = Time::unscaledTimeAsDouble();
    bool done = false;
    if (step.contains("wait")) {
      done = now >= m_waitUntil - 1e-6;
    } else if (step.contains("waitLog")) {
      auto texts = m_log->Texts();
      std::string wanted = step["waitLog"].get<std::string>();
      for (std::size_t i = m_logSeen; i < texts.size() && !done; ++i)
        if (texts[i].find(wanted) != std::string::npos) {
          done = true;
          m_logSeen = i + 1;
        }
    } else if (step.contains("waitScene")) {
      Scene* active = SceneManager::GetActiveScene();
      done = active && active->name == step["waitScene"].get<std::string>();
    } else if (step.contains("waitActive")) {
      done = ObjectActive(step["waitActive"].get<std::string>(), true);
    } else if (step.contains("waitInactive")) {
      done = ObjectActive(step["waitInactive"].get<std::string>(), false);
    }
    if (!done) {
      if (now > m_deadline) {
        m_failed = true;
        m_failure = "step " + std::to_string(m_next) + " " + Describe(step) + ": timed out";
        return false;
      }
      return true;
    }
    m_waiting = false;
    ++m_next;
  }
  return !m_failed && m_next < m_steps.size();
}
