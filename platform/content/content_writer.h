#pragma once
// Writing a loaded scene back to its scene file, as the designer tools do: its objects (its
// templates under "templates"), keeping their ids, in the form the scene reader loads back to the
// same objects. An object without an id gets a new one only when something refers to it. The file
// is replaced atomically: a failed write leaves the old one as it was.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Scene;

// The scene as a scene-file document; each value that cannot be written is one line of `errors`.
nlohmann::json WriteSceneDocument(const Scene& scene, std::vector<std::string>& errors);

// Writes `scene` to `file`. False, with the reasons logged and the old file kept, when a value
// cannot be written or the file cannot be replaced.
bool WriteSceneFile(const Scene& scene, const std::filesystem::path& file);
// Writes `scene` over the content file it was loaded from; the next load of it reads that file.
bool WriteSceneFile(const Scene& scene);
