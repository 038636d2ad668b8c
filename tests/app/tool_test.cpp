// The designer tools as program commands, on a scratch content folder: what they write back to
// the scene file, what they refuse, and that a refused or failed run leaves the file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/tool.h"
#include "platform/content/content.h"
#include "platform/core.h"
#include "platform/persistence/files.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/mesh_renderer.h"

namespace fs = std::filesystem;

namespace {

// A statue with a skinned mesh, a sculptor that carries the bake tool aimed at it, a group of
// props (one already with a collider), and two objects of one name.
const char* kYard = R"({"objects": [
  {"id": "statue", "name": "Statue", "components": [{"type": "SkinnedMeshRenderer", "fields": {
    "sharedMesh": "assets/meshes/statue.json", "materials": ["assets/materials/stone.json"]}}]},
  {"id": "sculptor", "name": "Sculptor", "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "SkinMeshToMesh", "fields": {"skinmesh": "#statue"}}]},
  {"id": "props", "name": "Props", "components": [
    {"type": "MeshRenderer"}, {"type": "MeshFilter", "fields": {"sharedMesh": "assets/meshes/statue.json"}}]},
  {"id": "crate", "name": "Crate", "parent": "#props",
   "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider"}]},
  {"id": "barrel", "name": "Barrel", "parent": "#props", "components": [{"type": "MeshRenderer"}]},
  {"name": "Twin"},
  {"name": "Twin"}
]})";

// A single triangle with whole-number corners, so the baked copy can be compared exactly with what
// went in.
const char* kStatueMesh =
    R"({"type": "Mesh", "fields": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2]}})";

// The code starts at -1, which no expected result uses, so a run that left it unset would not pass
// for a success.
struct ToolRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Commands share nothing here but the files on disk: one call loads the scratch folder, changes it
// and writes it back, and the next starts from the result. Tests therefore judge a command by
// reading the files again.
class ToolCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable string, and the folder's real name
    // is read from that string afterwards.
    std::string pattern = (fs::temp_directory_path() / "qv-tool-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // Broken is left out of this list, yet the tool finds it by its file and reports content
    // errors rather than a missing scene.
    Put("build.json", R"({"scenes": ["Yard"]})");
    Put("scenes/Yard.json", kYard);
    // The renderer does not accept this field, which gives a scene that is found and parsed but
    // has a content error.
    Put("scenes/Broken.json", R"({"objects": [{"name": "Rock", "components": [
      {"type": "MeshRenderer", "fields": {"colour": 3}}]}]})");
    Put("assets/meshes/statue.json", kStatueMesh);
    Put("assets/materials/stone.json", R"({"type": "Material", "fields": {"shader": "Stone"}})");
  }
  void TearDown() override {
    // The switch is global. It is reset here so that a test that stopped halfway cannot make the
    // next SetUp fail to write its files.
    Files::SetFailBeforeRename(false);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Put(const std::string& relative, const std::string& text) {
    // WriteAtomic also makes the folders on the way, such as scenes. A failed ASSERT leaves just
    // this helper, not the test that called it.
    ASSERT_TRUE(Files::WriteAtomic(dir / relative, text));
  }
  std::string Text(const std::string& relative) const {
    // Before "::" the name Files means the class, though this fixture has a method of the same
    // name. An unreadable file gives empty text, which Entry then fails to parse with an
    // exception.
    return Files::ReadAll(dir / relative).value_or("");
  }
  // Every file of the content folder.
  std::set<std::string> Files() const {
    // Paths are relative and sorted, so two listings can be compared whole and a stray temporary
    // file shows as a difference.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), dir).string());
    return files;
  }
  // The program's command line, as main runs it, on the scratch folder.
  ToolRun Quorvelle(std::vector<const char*> args) {
    args.insert(args.begin(), "quorvelle");
    // The argument list holds a bare pointer into this string, so it must live until the parse is
    // over.
    const std::string content = dir.string();
    // The folder goes last, so a case with too few words is parsed as it stands: "tool" becomes
    // "quorvelle tool --content DIR".
    args.push_back("--content");
    args.push_back(content.c_str());
    std::ostringstream out, err;
    // Collects the log for this one command; its texts are copied out below before it goes out of
    // scope.
    LogCapture quiet;
    ToolRun run;
    ParsedCommandLine parsed =
        ParseCommandLine(static_cast<int>(args.size()), args.data(), "content", out, err);
    // A code from the parser ends the run before any tool starts, as with 2 for a wrong command
    // line. Otherwise the tool decides, with 0 for done and 1 for refused or failed.
    run.code = parsed.exitCode ? *parsed.exitCode : RunTool(parsed.options, out, err);
    run.out = out.str();
    run.err = err.str();
    logged = quiet.Texts();
    return run;
  }
  // The written scene's object entries by name (the first of a name).
  nlohmann::json Entry(const std::string& name) const {
    // Parsed afresh on each call, so the answer reflects the latest write. A name that is not
    // there gives a null value.
    const nlohmann::json document = nlohmann::json::parse(Text("scenes/Yard.json"));
    for (const nlohmann::json& o : document["objects"])
      if (o.value("name", "") == name) return o;
    return nullptr;
  }
  static std::vector<std::string> TypesOf(const nlohmann::json& entry) {
    std::vector<std::string> types;
    // An entry without components counts as an empty list. The order of the file is kept, and the
    // tests compare it too.
    for (const nlohmann::json& c : entry.value("components", nlohmann::json::array()))
      types.push_back(c["type"]);
    return types;
  }

  fs::path dir;
  // Holds the log of the latest Quorvelle call; the next call replaces it.
  std::vector<std::string> logged;
};

using Types = std::vector<std::string>;

TEST_F(ToolCommand, ConvertBakesThePoseIntoANewObjectAndWritesTheSceneBack) {
  // A leading # picks an object by id, a bare word by name. The sculptor has no skinned mesh of
  // its own, so its tool component leads to the statue's mesh, while the baked file is still named
  // after the sculptor.
  const ToolRun run = Quorvelle({"tool", "convert", "Yard", "#sculptor"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("baked \"Sculptor\" into \"SkinMeshToMesh\""), std::string::npos)
      << run.out;
  EXPECT_EQ(run.err, "");

  EXPECT_EQ(TypesOf(Entry("Sculptor")), Types{}) << "the tool removed itself";
  EXPECT_EQ(TypesOf(Entry("Statue")), Types{"SkinnedMeshRenderer"});
  const nlohmann::json made = Entry("SkinMeshToMesh");
  // A missing entry is null and TypesOf would throw on it, so the test stops here first.
  ASSERT_FALSE(made.is_null());
  // The extra parentheses keep the macro from splitting the list at its comma.
  EXPECT_EQ(TypesOf(made), (Types{"MeshRenderer", "MeshFilter"}));
  // The material comes from the statue's renderer, not from the sculptor, which has none.
  EXPECT_EQ(made["components"][0]["fields"]["materials"],
            nlohmann::json::array({"assets/materials/stone.json"}));
  EXPECT_EQ(made["components"][1]["fields"]["sharedMesh"], "assets/baked/Yard-Sculptor.json");

  // The written scene loads back, the new object where the sculptor stands, with the mesh.
  WorldOptions options;
  options.contentFolder = dir;
  World world(options);
  InstallContent(world);
  // With no load frames the scene is there when the call returns, so the objects can be searched
  // without a tick.
  world.SetLoadFrames(0);
  SceneManager::LoadSceneAsync("Yard");
  EXPECT_EQ(ContentErrorCount(), 0);
  GameObject* baked = nullptr;
  world.ForEachObject([&](GameObject& go) {
    if (go.name == "SkinMeshToMesh") baked = &go;
  });
  ASSERT_NE(baked, nullptr);
  EXPECT_EQ(baked->transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(baked->transform().rotation(), Quaternion::Euler(0, 90, 0));
  Mesh* mesh = baked->GetComponent<MeshFilter>()->sharedMesh.get();
  ASSERT_NE(mesh, nullptr);
  // The vertices are the statue's own numbers. The sculptor's place and quarter turn sit in the
  // new object's transform and are not worked into the mesh.
  EXPECT_EQ(mesh->vertices, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2}));
}

TEST_F(ToolCommand, ConvertBakesAnObjectsOwnSkinnedMeshAndNeverOverwritesABake) {
  // The statue has no tool component, so its own mesh is baked. The second run finds the first
  // file's name taken and writes one ending in -2.
  ASSERT_EQ(Quorvelle({"tool", "convert", "Yard", "Statue"}).code, 0);
  ASSERT_EQ(Quorvelle({"tool", "convert", "Yard", "Statue"}).code, 0);
  EXPECT_TRUE(Files().contains("assets/baked/Yard-Statue.json"));
  EXPECT_TRUE(Files().contains("assets/baked/Yard-Statue-2.json"));
  EXPECT_EQ(TypesOf(Entry("Statue")), Types{"SkinnedMeshRenderer"});
}

TEST_F(ToolCommand, CollidersAreAddedAndRemovedThroughTheFile) {
  const ToolRun add = Quorvelle({"tool", "colliders", "Yard", "#props"});
  ASSERT_EQ(add.code, 0) << add.err;
  // Three objects under and including Props have renderers; Crate already has a collider and is
  // passed over, which leaves two.
  EXPECT_NE(add.out.find("added 2 mesh collider(s)"), std::string::npos) << add.out;
  EXPECT_NE(std::find(logged.begin(), logged.end(), "Add MeshCollider To Object Named Barrel"),
            logged.end());
  EXPECT_EQ(TypesOf(Entry("Props")), (Types{"MeshRenderer", "MeshFilter", "MeshCollider"}));
  // Props has a mesh filter, so its new collider takes the same mesh.
  EXPECT_EQ(Entry("Props")["components"][2]["fields"]["sharedMesh"], "assets/meshes/statue.json");
  EXPECT_EQ(TypesOf(Entry("Crate")), (Types{"MeshRenderer", "BoxCollider"}));
  EXPECT_EQ(TypesOf(Entry("Barrel")), (Types{"MeshRenderer", "MeshCollider"}));

  const ToolRun remove = Quorvelle({"tool", "colliders", "Yard", "#props", "--remove"});
  ASSERT_EQ(remove.code, 0) << remove.err;
  // Two were added above and the third is Crate's own box collider: removal takes every collider
  // in the group, so it does not restore the starting scene.
  EXPECT_NE(remove.out.find("removed 3 collider(s)"), std::string::npos) << remove.out;
  EXPECT_EQ(TypesOf(Entry("Props")), (Types{"MeshRenderer", "MeshFilter"}));
  EXPECT_EQ(TypesOf(Entry("Crate")), Types{"MeshRenderer"});
  EXPECT_EQ(TypesOf(Entry("Barrel")), Types{"MeshRenderer"});
  EXPECT_EQ(TypesOf(Entry("Statue")), Types{"SkinnedMeshRenderer"}) << "others are left alone";
}

TEST_F(ToolCommand, RefusalsNameTheProblemExitNonZeroAndLeaveTheFilesAlone) {
  struct Case {
    std::vector<const char*> args;
    // A command line that is wrong in itself gives 2; one that reads well but names something the
    // tool cannot work on gives 1.
    int code;
    const char* err;
  };
  const std::vector<Case> cases = {
      {{"tool", "convert", "Nowhere", "#statue"}, 1, "no scene \"Nowhere\" in "},
      {{"tool", "colliders", "Yard", "Ghost"}, 1, "no object \"Ghost\" in scene \"Yard\""},
      {{"tool", "colliders", "Yard", "Twin"}, 1, "2 objects are named \"Twin\""},
      {{"tool", "convert", "Yard", "#props"}, 1, "\"Props\" has no skinned mesh to bake"},
      {{"tool", "colliders", "Broken", "Rock"}, 1, "scene \"Broken\" has content errors"},
      {{"tool", "paint", "Yard", "#props"}, 2, "unknown tool paint"},
      {{"tool"}, 2, "tool needs a tool name"},
      {{"tool", "convert", "Yard"}, 2, "tool convert takes SCENE and OBJECT"},
      {{"tool", "colliders", "Yard", "#props", "extra"}, 2, "takes SCENE and OBJECT"},
      {{"tool", "convert", "Yard", "#statue", "--remove"}, 2, "--remove belongs to tool colliders"},
      {{"tool", "colliders", "Yard", "#props", "--fast"}, 2, "unknown option --fast"},
  };
  // Taken once, before the loop. The cases share one folder, so a change made by one would also
  // show up in those after it.
  const std::set<std::string> files = Files();
  const std::string yard = Text("scenes/Yard.json");
  const std::string broken = Text("scenes/Broken.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const ToolRun run = Quorvelle(c.args);
    EXPECT_EQ(run.code, c.code);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Text("scenes/Yard.json"), yard);
    EXPECT_EQ(Text("scenes/Broken.json"), broken);
    // Catches files the scene texts cannot show, such as a baked mesh or a leftover temporary
    // file.
    EXPECT_EQ(Files(), files);
  }
}

TEST_F(ToolCommand, ASceneFileThatCannotBeReplacedStaysByteIdentical) {
  const std::string yard = Text("scenes/Yard.json");
  // Switched on after SetUp has written the yard, because the fixture's own files go through the
  // same writer.
  Files::SetFailBeforeRename(true);
  // The sculptor has no renderer, so colliders finds nothing to add, yet the run still writes the
  // scene and has to report that it could not.
  for (const char* tool : {"colliders", "convert"}) {
    SCOPED_TRACE(tool);
    const ToolRun run = Quorvelle({"tool", tool, "Yard", "#sculptor"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("could not be written"), std::string::npos) << run.err;
    EXPECT_EQ(Text("scenes/Yard.json"), yard);
  }
  // Convert produces a mesh file besides the scene; without a written scene to use it, the mesh
  // must not stay behind.
  EXPECT_FALSE(Files().contains("assets/baked/Yard-Sculptor.json"));
}

}  // namespace
