/*
 * Finds the scene files, registers a builder for each with the World and reads the build list.
 * Installing checks the scene files but does not parse them; a builder that runs later goes
 * through BuildScene and Document, which parses the file on first use and keeps the result.
 * Problems become content errors, and the scenes that passed are still registered.
 */
#include "platform/content/content_loader.h"

#include <algorithm>
#include <set>

#include "platform/content/content_errors.h"
#include "platform/content/content_file.h"
#include "platform/content/content_json.h"
#include "platform/content/scene_reader.h"

namespace {
const std::filesystem::path kBuildFile = "build.json";
const std::filesystem::path kScenesFolder = "scenes";
}  // namespace

void InstallContent(World& world) {
  world.Service<ContentLoader>().Install();
}

void ContentLoader::Install() {
  const std::filesystem::path& folder = m_world.ContentFolder();
  if (folder.empty()) {
    ReportContentError("No content folder is set: no scenes were installed");
    return;
  }
  // Paths and parsed copies from an earlier Install are dropped, so a repeated call does not build
  // scenes from old documents.
  m_files.clear();
  m_documents.clear();
  for (const auto& file : FindSceneFiles()) {
    std::string name = file.stem().string();
    m_files[name] = file;
    // `name` is captured by value because it ends with this loop pass, while the builder runs
    // later. The builder also holds `this`, so the loader must still exist when a scene is built.
    m_world.RegisterScene(name, [this, name] { BuildScene(name); });
  }
  // Must follow the loop: ReadBuildList looks each listed name up in m_files.
  m_world.SetBuildList(ReadBuildList());
}

std::vector<std::filesystem::path> ContentLoader::FindSceneFiles() const {
  const std::string label = ContentDisplayPath(kScenesFolder);
  std::string error;
  auto scenes = ContentFilePath(m_world.ContentFolder(), kScenesFolder, error);
  if (!scenes) {
    ReportContentError(label + ": " + error);
    return {};
  }
  std::error_code ec;
  const auto type = std::filesystem::status(scenes->full, ec).type();
  if (type == std::filesystem::file_type::not_found) return {};  // the build list names the lack
  if (type != std::filesystem::file_type::directory) {
    ReportContentError(label + ": not a folder");
    return {};
  }
  std::vector<std::filesystem::path> files;
  std::filesystem::directory_iterator it(scenes->full, ec);
  // A failure to open the folder or to step to the next entry sets `ec` and ends the loop. Files
  // accepted before that are still returned, and the failure is reported once below.
  for (std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    const std::filesystem::path relative = kScenesFolder / it->path().filename();
    // A file in scenes/ can itself be a link, so each entry goes through the path rule as well as
    // the size and type check.
    auto file = ContentFilePath(m_world.ContentFolder(), relative, error);
    if (!file || !CheckContentFile(*file, error)) {
      ReportContentError(ContentDisplayPath(relative) + ": " + error);
      continue;
    }
    files.push_back(relative);
  }
  if (ec) ReportContentError(label + ": cannot be read (" + ec.message() + ")");
  // Directory iteration has no defined order; sorting makes the scenes register in the same order
  // on each run.
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<nlohmann::json> ContentLoader::ReadFile(const std::filesystem::path& relative,
                                                      std::string& error) const {
  auto path = ContentFilePath(m_world.ContentFolder(), relative, error);
  if (!path) return std::nullopt;
  return ReadJsonFile(*path, error);
}

std::vector<std::string> ContentLoader::ReadBuildList() {
  const std::string label = ContentDisplayPath(kBuildFile);
  std::string error;
  auto document = ReadFile(kBuildFile, error);
  if (!document) {
    ReportContentError(label + ": " + error);
    return {};
  }
  auto scenes = document->is_object() ? document->find("scenes") : document->end();
  if (!document->is_object() || scenes == document->end() || !scenes->is_array()) {
    ReportContentError(label + ": expected {\"scenes\": [\"Name\", ...]}");
    return {};
  }
  ReportUnknownKeys(*document, {"scenes"}, label + ": ");
  // Index i here is build index i. For example, ["A", 5, "A", "B"] gives "A", "", "", "B": the
  // number and the repeat are reported and left empty, and "B" stays at index 3.
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    const auto& entry = (*scenes)[i];
    const std::string at = label + ": scenes[" + std::to_string(i) + "]: ";
    // A bad entry keeps its place, so later build indices stay as written.
    names.emplace_back();
    if (!entry.is_string() || entry.get<std::string>().empty()) {
      ReportContentError(at + "expected a scene name");
      continue;
    }
    std::string name = entry.get<std::string>();
    if (!seen.insert(name).second) {
      ReportContentError(at + "scene \"" + name + "\" is listed twice");
      continue;
    }
    // A listed scene without a file is reported, yet its name is kept in the list, unlike the bad
    // entries above.
    if (!m_files.count(name))
      ReportContentError(at + "scene \"" + name + "\" has no file " +
                         ContentDisplayPath(kScenesFolder / (name + ".json")));
    names.back() = std::move(name);
  }
  return names;
}

std::vector<std::string> ContentLoader::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, file] : m_files) names.push_back(name);
  return names;
}

const nlohmann::json* ContentLoader::Document(const std::string& name) {
  auto cached = m_documents.find(name);
  if (cached == m_documents.end()) {
    std::string error;
    // `at` throws for an unknown name, so callers check m_files first, as BuildScene does.
    auto document = ReadFile(m_files.at(name), error);
    if (!document) ReportContentError(ContentDisplayPath(m_files.at(name)) + ": " + error);
    // A failed read is stored too, as nullopt, so a broken file is reported once and not read
    // again until Forget or Install clears the entry.
    cached = m_documents.emplace(name, std::move(document)).first;
  }
  // Points into the map's own element. Adding other scenes does not move it, but Forget on this
  // name or another Install makes the pointer invalid.
  return cached->second ? &*cached->second : nullptr;
}

std::filesystem::path ContentLoader::SceneFile(const std::string& name) const {
  auto it = m_files.find(name);
  return it == m_files.end() ? std::filesystem::path() : it->second;
}

void ContentLoader::BuildScene(const std::string& name) {
  if (!m_files.count(name)) return;
  if (const nlohmann::json* document = Document(name))
    SceneReader(m_world, m_files.at(name)).Build(*document);
}
