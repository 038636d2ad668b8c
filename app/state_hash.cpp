#include "app/state_hash.h"

#include <bit>
#include <cstdio>
#include <string_view>

#include "platform/core.h"
#include "platform/persistence/files.h"
#include "platform/persistence/preferences.h"
#include "platform/persistence/save_package.h"

namespace {

// 64-bit FNV-1a: simple, and the same on every platform.
class Fnv {
 public:
  explicit Fnv(std::uint64_t start = 14695981039346656037ull) : m_value(start) {}

  void Bytes(std::string_view bytes) {
    for (unsigned char c : bytes) {
      m_value ^= c;
      m_value *= 1099511628211ull;
    }
  }
  void Number(std::uint64_t n) {
    for (int i = 0; i < 8; ++i) {
      m_value ^= (n >> (8 * i)) & 0xffu;
      m_value *= 1099511628211ull;
    }
  }
  // Length first, so "ab" + "c" and "a" + "bc" differ.
  void Text(std::string_view text) {
    Number(text.size());
    Bytes(text);
  }
  // Bitwise, so -0 and 0 (or two NaNs) that differ in bits differ here too.
  void Float(float f) { Number(std::bit_cast<std::uint32_t>(f)); }
  void Vector(const Vector3& v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  void Rotation(const Quaternion& q) {
    Float(q.x);
    Float(q.y);
    Float(q.z);
    Float(q.w);
  }
  std::uint64_t Value() const { return m_value; }

 private:
  std::uint64_t m_value;
};

// The object's path, from it up to its root, without building the path as text.
void AddPath(Fnv& fnv, const GameObject& go) {
  std::uint64_t depth = 0;
  for (const Transform* t = &go.transform(); t; t = t->parent(), ++depth)
    fnv.Text(t->gameObject().name);
  fnv.Number(depth);
}

void AddFile(Fnv& fnv, const std::optional<std::filesystem::path>& file) {
  if (!file) {
    fnv.Number(0);
    return;
  }
  const std::optional<std::string> bytes = Files::ReadAll(*file);
  fnv.Number(bytes ? 1 : 0);
  if (bytes) fnv.Text(*bytes);
}

std::string WithoutFolder(std::string text, const std::string& folder) {
  if (folder.empty()) return text;
  const std::string_view mark = "<data>";
  for (std::size_t at = text.find(folder); at != std::string::npos;
       at = text.find(folder, at + mark.size()))
    text.replace(at, folder.size(), mark);
  return text;
}

}  // namespace

StateHash::StateHash() : m_log(true), m_logHash(Fnv().Value()) {}

std::uint64_t StateHash::Of(World& world) {
  const std::string folder = world.DataFolder().string();
  // Lines are copied only when there are new ones; a capture is never cleared, so a line
  // written by another thread meanwhile is not lost.
  if (m_log.Count("") > m_logSeen) {
    const std::vector<LogLine> lines = m_log.Lines();
    Fnv log(m_logHash);
    for (std::size_t i = m_logSeen; i < lines.size(); ++i) {
      log.Number(static_cast<std::uint64_t>(lines[i].level));
      log.Text(WithoutFolder(lines[i].text, folder));
    }
    m_logSeen = lines.size();
    m_logHash = log.Value();
  }

  Fnv state(m_logHash);
  world.ForEachObject([&](GameObject& go) {
    state.Text(go.scene() ? go.scene()->name : std::string());
    AddPath(state, go);
    state.Number(go.activeSelf() ? 1 : 0);
    const Transform& t = go.transform();
    state.Vector(t.localPosition());
    state.Rotation(t.localRotation());
    state.Vector(t.localScale());
  });
  world.Preferences().Save();
  AddFile(state, world.Preferences().File());
  AddFile(state, world.SavePackageFile().File());
  return state.Value();
}

std::string FormatStateHash(std::uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}
