#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/content/content.h"
#include "platform/core.h"

namespace {
enum class WidgetSize { Small, Large };
}  // namespace

template <>
struct EnumNames<WidgetSize> {
  static constexpr std::pair<WidgetSize, const char*> values[] = {{WidgetSize::Small, "Small"},
                                                                  {WidgetSize::Large, "Large"}};
};
REGISTER_ENUM_NAMES(WidgetSize);

namespace {

class TestStyle : public ScriptableObject {
 public:
  float size = 0;
  Ref<TestStyle> parent;
  static void Describe(TypeInfo<TestStyle>& t) {
    t.field("size", &TestStyle::size).field("parent", &TestStyle::parent);
  }
};
REGISTER_TYPE(TestStyle);

class TestWidget : public Behaviour {
 public:
  int count = 0;
  Ref<TestWidget> peer;
  Ref<TestStyle> style;
  Event<> OnPress;
  void Press() {}
  void Take(TestWidget*) {}
  void SetSize(WidgetSize) {}
  static void Describe(TypeInfo<TestWidget>& t) {
    t.field("count", &TestWidget::count)
        .field("peer", &TestWidget::peer)
        .field("style", &TestWidget::style)
        .event("OnPress", &TestWidget::OnPress)
        .method<void()>("Press", &TestWidget::Press)
        .method<void(TestWidget*)>("Take", &TestWidget::Take)
        .method<void(WidgetSize)>("SetSize", &TestWidget::SetSize);
  }
};
REGISTER_TYPE(TestWidget);

class TestPlain : public Component {};
REGISTER_TYPE(TestPlain);

// A content folder written by the test, with a file just outside it.
class TempContent {
 public:
  TempContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    m_root = pattern;
    Write("build.json", R"({"scenes": ["Bad"]})");
    std::ofstream(m_root / "outside.json") << R"({"type": "TestStyle"})";
  }
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }
  void Write(const std::string& relative, const std::string& text) const {
    auto file = Folder() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  std::filesystem::path Root() const { return m_root; }
  std::filesystem::path Folder() const { return m_root / "content"; }
  WorldOptions Options() const {
    WorldOptions o;
    o.contentFolder = Folder();
    return o;
  }

 private:
  std::filesystem::path m_root;
};

GameObject* Named(const std::string& name) {
  GameObject* found = nullptr;
  World::Current().ForEachObject([&](GameObject& go) {
    if (!found && go.name == name) found = &go;
  });
  return found;
}

void LoadNow(World& world, const std::string& name) {
  world.SetLoadFrames(0);
  SceneManager::LoadSceneAsync(name);
}

// The object every bad scene ends with; it must load whatever came before it.
const char* kSurvivor =
    R"({"id": "survivor", "name": "Survivor",
        "components": [{"type": "TestWidget", "fields": {"count": 5}}]})";

std::string Hero(const std::string& components) {
  return R"({"id": "hero", "name": "Hero", "components": [)" + components + "]}";
}

std::string Press(const std::string& entry) {
  return Hero(R"({"type": "TestWidget", "events": {"OnPress": [)" + entry + "]}}");
}

TEST(ContentErrors, EachBadInputIsOneLineNamingFileObjectAndKey) {
  struct Case {
    std::string objects;   // objects before the survivor
    std::string expected;  // the whole error line, or its start
  };
  const std::string file = "content/scenes/Bad.json: ";
  const std::string hero = file + R"(object "Hero" (#hero), )";
  const std::string widget = hero + "component TestWidget, ";
  const std::string press = widget + R"(event "OnPress" [0]: )";
  const std::vector<Case> cases = {
      {"5", file + "objects[0]: expected an object, got a number"},
      {Hero(R"({"type": "Nope"})"), hero + "component Nope: unknown type"},
      {Hero(R"({"type": "TestStyle"})"), hero + "component TestStyle: is not a component type"},
      {Hero(R"({})"), hero + R"(components[0]: key "type": expected)"},
      {Hero(R"({"type": "TestWidget", "fields": {"cuont": 1}})"),
       widget + R"(field "cuont": unknown field of TestWidget)"},
      {Hero(R"({"type": "TestWidget", "fields": {"count": "many"}})"),
       widget + R"(field "count": expected a number)"},
      {Hero(R"({"type": "TestWidget", "fields": {"count": 1.5}})"),
       widget + R"(field "count": expected an integer)"},
      {Hero(R"({"type": "TestWidget", "fields": {"peer": "#ghost"}})"),
       widget + R"(field "peer": unknown object "#ghost")"},
      {Hero(R"({"type": "TestWidget", "fields": {"style": "assets/none.json"}})"),
       widget + R"(field "style": asset "assets/none.json": file not found)"},
      {Hero(R"({"type": "TestWidget", "fields": {"style": "assets/broken.json"}})"),
       widget + R"(field "style": asset "assets/broken.json": bad JSON: )"},
      {Hero(R"({"type": "TestWidget", "fields": {"style": "assets/note.txt"}})"),
       widget + R"(field "style": asset "assets/note.txt" is not of the field's type)"},
      {Hero(R"({"type": "TestWidget", "fields": {"style": "assets/untyped.json"}})"),
       widget + R"(field "style": asset "assets/untyped.json": expected "type")"},
      {Hero(R"({"type": "TestWidget", "fields": {"style": "assets/widget.json"}})"),
       widget +
           R"(field "style": asset "assets/widget.json": type TestWidget is not a data asset)"},
      {Hero(R"({"type": "TestWidget", "fields": {"style": "assets/badfield.json"}})") + ", " +
           R"({"name": "Other", "components": [{"type": "TestWidget",
                "fields": {"style": "assets/badfield.json"}}]})",
       R"(content/assets/badfield.json: field "size": expected a number)"},
      {Hero(R"({"type": "TestWidget", "fields": {"style": "assets/a.json"}})"),
       R"(content/assets/b.json: field "parent": asset cycle refused: )"
       R"(assets/a.json -> assets/b.json -> assets/a.json)"},
      {Hero(R"({"type": "TestWidget", "fields": {"style": "../outside.json"}})"),
       widget + R"(field "style": path "../outside.json" leaves the content folder)"},
      {Hero(R"({"type": "TestWidget", "fields": {"style": "assets/link/outside.json"}})"),
       widget + R"(field "style": path "assets/link/outside.json" leaves the content folder)"},
      {Hero(R"({"type": "TestPlain", "enabled": false})"),
       hero + R"(component TestPlain, key "enabled": TestPlain cannot be disabled)"},
      {Hero(R"({"type": "TestWidget", "colour": 1})"), widget + R"(unknown key "colour")"},
      {Hero(R"({"type": "TestWidget", "events": {"OnNope": []}})"),
       widget + R"(event "OnNope": unknown event of TestWidget)"},
      {Press(R"({"target": "#survivor", "component": "TestWidget", "method": "Jump"})"),
       press + R"(key "method": unknown method "Jump" of TestWidget)"},
      {Press(R"({"target": "#survivor", "component": "TestWidget", "method": "Take", "arg": "x"})"),
       press + R"(key "method": "Take" of TestWidget takes no string argument)"},
      {Press(R"({"target": "#survivor", "component": "TestWidget", "method": "Take"})"),
       press + R"(key "method": "Take" of TestWidget needs an argument)"},
      {Press(R"({"target": "#survivor", "component": "TestWidget", "method": "Press",
                 "arg": [1]})"),
       press + R"(key "arg": expected a bool, a number)"},
      {Press(R"({"target": "#ghost", "component": "TestWidget", "method": "Press"})"),
       press + R"(key "target": unknown object "#ghost")"},
      {Press(R"({"target": "#survivor", "component": "TestPlain", "method": "Press"})"),
       press + R"(key "component": object "Survivor" has no TestPlain)"},
      {Press(R"({"target": "#survivor", "component": "TestWidget", "index": 1,
                 "method": "Press"})"),
       press + R"(key "component": object "Survivor" has no TestWidget [1])"},
      {Press(R"({"target": "#survivor", "component": "Nope", "method": "Press"})"),
       press + R"(key "component": unknown component type "Nope")"},
      {Press(R"({"target": "#survivor", "component": "TestWidget", "method": "SetSize",
                 "arg": {"enum": "Huge"}})"),
       press + R"(key "arg": unknown enum value "Huge")"},
      {Press(R"({"target": "#survivor", "component": "TestWidget", "method": "Press",
                 "dynamic": true})"),
       press + R"(key "dynamic": the event has no argument to pass)"},
      {Hero(R"({"type": "TestPlain"}, {"type": "TestWidget", "events": {"OnPress": [
                {"target": "#hero", "component": "TestPlain", "method": "enabled", "arg": false}]}})"),
       press + R"(key "method": unknown method "enabled" of TestPlain)"},
      {Press(R"({"target": "#survivor", "component": "GameObject", "method": "SetActive"})"),
       press + R"(key "method": "SetActive" of GameObject needs an argument)"},
      {Press(R"({"target": "#survivor", "method": "Press", "when": 1})"),
       press + R"(unknown key "when")"},
      {R"({"id": "hero", "name": "Hero", "parent": "#ghost"})",
       hero + R"(key "parent": unknown object "#ghost")"},
      {R"({"id": "a", "name": "A", "parent": "#b"}, {"id": "b", "name": "B", "parent": "#a"})",
       file + R"(object "B" (#b), key "parent": "#a" is this object or one of its children)"},
      {R"({"id": "hero", "name": "Hero"}, {"id": "hero", "name": "Twin"})",
       file + R"(object "Twin" (#hero), key "id": another object already has the id "hero")"},
      {R"({"id": "hero", "name": "Hero", "postion": [0, 0, 0]})",
       hero + R"(unknown key "postion")"},
      {R"({"id": "hero", "name": "Hero", "layer": 40})",
       hero + R"(key "layer": expected a layer 0..31, got 40)"},
      {R"({"id": "hero", "name": "Hero", "position": [1, 2]})",
       hero + R"(key "position": expected an array of 3 numbers)"},
      {R"({"id": "hero", "name": "Hero", "active": "no"})",
       hero + R"(key "active": expected a bool)"},
      {R"({"id": "#hero", "name": "Hero"})", file + R"(objects[0]: key "id": expected)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    TempContent content;
    content.Write("scenes/Bad.json", R"({"objects": [)" + c.objects + ", " + kSurvivor + "]}");
    content.Write("assets/broken.json", R"({"type": )");
    content.Write("assets/note.txt", "a note");
    content.Write("assets/untyped.json", R"({"fields": {}})");
    content.Write("assets/widget.json", R"({"type": "TestWidget"})");
    content.Write("assets/badfield.json", R"({"type": "TestStyle", "fields": {"size": "big"}})");
    content.Write("assets/a.json",
                  R"({"type": "TestStyle", "fields": {"parent": "assets/b.json"}})");
    content.Write("assets/b.json",
                  R"({"type": "TestStyle", "fields": {"parent": "assets/a.json"}})");
    std::filesystem::create_symlink(content.Root(), content.Folder() / "assets" / "link");

    World world(content.Options());
    LogCapture log;
    InstallContent(world);
    LoadNow(world, "Bad");
    EXPECT_EQ(ContentErrorCount(), 1) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(c.expected), 1u) << ::testing::PrintToString(log.Texts());
    GameObject* survivor = Named("Survivor");
    ASSERT_NE(survivor, nullptr);
    ASSERT_NE(survivor->GetComponent<TestWidget>(), nullptr);
    EXPECT_EQ(survivor->GetComponent<TestWidget>()->count, 5);
  }
}

TEST(ContentErrors, AFileThatIsNotASceneLoadsEmpty) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {R"({"objects": [})", "content/scenes/Bad.json: bad JSON: "},
      {"[]", R"(content/scenes/Bad.json: expected an object with "objects")"},
      {R"({"objects": {}})", R"(content/scenes/Bad.json: key "objects": expected an array)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempContent content;
    content.Write("scenes/Bad.json", c.text);
    World world(content.Options());
    LogCapture log;
    InstallContent(world);
    LoadNow(world, "Bad");
    EXPECT_EQ(ContentErrorCount(), 1);
    EXPECT_EQ(log.Count(c.expected), 1u) << ::testing::PrintToString(log.Texts());
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Bad");
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
  }
}

TEST(ContentErrors, BuildListKeepsIndicesPastBadEntries) {
  TempContent content;
  content.Write("build.json", R"({"scenes": ["Menu", "Missing", 5, "Menu", "Game"]})");
  content.Write("scenes/Menu.json", R"({"objects": [{"name": "MenuObject"}]})");
  content.Write("scenes/Game.json", R"({"objects": [{"name": "GameObject1"}]})");
  World world(content.Options());
  LogCapture log;
  InstallContent(world);
  EXPECT_EQ(ContentErrorCount(), 3);
  EXPECT_TRUE(log.Contains(R"(content/build.json: scenes[1]: scene "Missing" has no file )"
                           R"(content/scenes/Missing.json)"));
  EXPECT_TRUE(log.Contains("content/build.json: scenes[2]: expected a scene name"));
  EXPECT_TRUE(log.Contains(R"(content/build.json: scenes[3]: scene "Menu" is listed twice)"));

  world.SetLoadFrames(0);
  SceneManager::LoadSceneAsync(4);
  EXPECT_NE(Named("GameObject1"), nullptr);
  auto op = SceneManager::LoadSceneAsync(1);  // listed, but there is no file
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->error().empty());
  EXPECT_NE(Named("GameObject1"), nullptr);
}

TEST(ContentErrors, SceneFilesAreReadOncePerWorld) {
  TempContent content;
  content.Write("scenes/Bad.json", R"({"objects": [{"name": "First"}]})");
  {
    World world(content.Options());
    InstallContent(world);
    LoadNow(world, "Bad");
    content.Write("scenes/Bad.json", R"({"objects": [{"name": "Second"}]})");
    LoadNow(world, "Bad");
    EXPECT_NE(Named("First"), nullptr);
  }
  World world(content.Options());
  InstallContent(world);
  LoadNow(world, "Bad");
  EXPECT_NE(Named("Second"), nullptr);
}

TEST(ContentErrors, AssetPathsMustStayInTheContentFolder) {
  TempContent content;
  content.Write("assets/style.json", R"({"type": "TestStyle", "fields": {"size": 3}})");
  std::filesystem::create_symlink(content.Root(), content.Folder() / "assets" / "link");
  World world(content.Options());
  AssetCache& assets = world.Service<AssetCache>();
  LogCapture log;
  const std::vector<std::string> refused = {"../outside.json",
                                            "assets/../../outside.json",
                                            "assets/link/outside.json",
                                            (content.Root() / "outside.json").string(),
                                            "assets\\x.json",
                                            "",
                                            "assets/.."};
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    EXPECT_EQ(assets.Load(path), nullptr);
  }
  EXPECT_EQ(ContentErrorCount(), 7);
  EXPECT_EQ(log.Count("leaves the content folder"), 4u);
  EXPECT_EQ(log.Count("is absolute"), 1u);

  TestStyle* style = assets.Load<TestStyle>("assets/style.json");
  ASSERT_NE(style, nullptr);
  EXPECT_FLOAT_EQ(style->size, 3.f);
  EXPECT_EQ(assets.Load("assets/link/../style.json"), style);  // stays inside: the same asset
}

}  // namespace
