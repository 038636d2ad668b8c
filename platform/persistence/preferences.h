#pragma once
// Key-value preferences: int, float and string values by key, kept in one JSON file.
//
// File layout: one JSON object, a member per key, each value tagged with its kind so that an int
// stays an int and a float stays a float across a save and a load:
//   { "Cash": {"int": 100}, "Volume": {"float": 0.75}, "Name": {"string": "Ana"} }
// Floats are printed with enough digits to read back exactly; NaN and the infinities are written
// as the strings "nan", "inf" and "-inf".
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/persistence/files.h"

class PreferenceStore {
 public:
  // Memory only: Save() writes nothing.
  PreferenceStore() = default;
  // Loads `file` now. A missing file reads as empty; one that does not parse, has the wrong shape
  // or is past the size limit is logged, kept aside as NAME.corrupt and read as empty; one that
  // cannot be read or kept aside reads as empty and is never written over (see StoreFile).
  explicit PreferenceStore(std::filesystem::path file);

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key holds one kind of value; reading it as another kind gives the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  // Setting a key replaces its value, whatever kind it held.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file atomically when something changed since the last save. False when that write
  // failed (logged); the changes stay pending for the next Save.
  bool Save();

  const std::optional<std::filesystem::path>& File() const { return m_file; }

 private:
  using Value = std::variant<int, float, std::string>;

  template <typename T>
  T Get(std::string_view key, T defaultValue) const;
  void Set(std::string_view key, Value value);
  void Load();

  std::optional<std::filesystem::path> m_file;
  std::optional<StoreFile> m_store;  // set with m_file
  mutable std::mutex m_mutex;
  std::map<std::string, Value, std::less<>> m_values;
  bool m_dirty = false;
};

// Static preferences for game code. Acts on the store bound with Bind (the World binds its own and
// unbinds with nullptr when it goes); with none bound, on a process-wide store kept in memory only.
struct PlayerPrefs {
  static void Bind(PreferenceStore* store);

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
};
