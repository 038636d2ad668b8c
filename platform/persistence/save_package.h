#pragma once
// Key-value save package for checkpoints: poses, bools and ints under a key, in one JSON file.
// Every write reaches the file at once (through the atomic write); checkpoints are rare.
//
// File layout: one JSON object, a member per key, each value tagged with its kind:
//   { "savePos": {"pose": {"position": [x, y, z], "rotation": [x, y, z, w]}},
//     "isCheck2": {"bool": true}, "CIndex": {"int": 2} }
// Pose numbers are printed to read back exactly; NaN and the infinities as "nan", "inf", "-inf".
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/persistence/files.h"

struct Pose {
  Vector3 position{0.0f, 0.0f, 0.0f};
  Quaternion rotation = Quaternion::identity();
};

class SavePackageStore {
 public:
  // Memory only: nothing is written.
  SavePackageStore() = default;
  // Loads `file` now. A missing file reads as empty; one that does not parse, has the wrong shape
  // or is past the size limit is logged, kept aside as NAME.corrupt and read as empty; one that
  // cannot be read or kept aside reads as empty and is never written over (see StoreFile).
  explicit SavePackageStore(std::filesystem::path file);

  SavePackageStore(const SavePackageStore&) = delete;
  SavePackageStore& operator=(const SavePackageStore&) = delete;

  // Each replaces the key's value, whatever kind it held, and writes the file. False when that
  // write failed (logged); the value is kept and goes out with the next write.
  bool SavePose(std::string_view key, const Pose& pose);
  bool SaveBool(std::string_view key, bool value);
  bool SaveInt(std::string_view key, int value);

  // A key of another kind reads as absent.
  std::optional<Pose> LoadPose(std::string_view key) const;
  bool LoadBool(std::string_view key, bool defaultValue = false) const;
  int LoadInt(std::string_view key, int defaultValue = 0) const;

  bool Exists(std::string_view key) const;
  bool DeleteKey(std::string_view key);

  const std::optional<std::filesystem::path>& File() const { return m_file; }

 private:
  using Value = std::variant<Pose, bool, int>;

  template <typename T>
  std::optional<T> Find(std::string_view key) const;
  bool Put(std::string_view key, Value value);
  bool WriteLocked();
  void Load();

  std::optional<std::filesystem::path> m_file;
  std::optional<StoreFile> m_store;  // set with m_file
  mutable std::mutex m_mutex;
  std::map<std::string, Value, std::less<>> m_values;
};

// Static save package for game code. Acts on the store bound with Bind (the World binds its own
// and unbinds with nullptr when it goes); with none bound, on a process-wide in-memory store.
struct SavePackage {
  static void Bind(SavePackageStore* store);

  static bool SavePose(std::string_view key, const Pose& pose);
  static bool SaveBool(std::string_view key, bool value);
  static bool SaveInt(std::string_view key, int value);
  static std::optional<Pose> LoadPose(std::string_view key);
  static bool LoadBool(std::string_view key, bool defaultValue = false);
  static int LoadInt(std::string_view key, int defaultValue = 0);
  static bool Exists(std::string_view key);
  static bool DeleteKey(std::string_view key);
};
