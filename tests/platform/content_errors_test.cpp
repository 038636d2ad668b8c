/*
 * Writes throw-away content folders to disk, loads them into a World and checks how the loader
 * answers broken input: how many errors it counts, what each logged line says, and what still
 * loads afterwards. Two enums, a style asset and two components are registered so that the JSON
 * can name them. Most tests take the same path: TempContent writes the files, a World is built
 * from its Options, a LogCapture starts, InstallContent runs, and LoadNow loads the scene "Bad".
 * That order matters, because files must be in place before the loader looks and the capture must
 * run before it complains. Other tests call the asset cache or the single value readers directly,
 * without a scene.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "platform/animation/runtime_animator_controller.h"
#include "platform/camera/volume_profile.h"
#include "platform/content/content.h"
#include "platform/content/content_file.h"
#include "platform/core.h"
#include "platform/core/field_codec_math.h"
#include "platform/tween/tween_value.h"

namespace {
// The values are 0 and 1, so 2 and -1 are the nearest numbers that a reader has to refuse.
enum class WidgetSize { Small, Large };
// A set of flags: a number may combine them.
enum class WidgetFlags { None = 0, Shiny = 1, Loud = 2 };
// Shiny | Loud gives 1 | 2 = 3, a number with no enumerator of its own. The cast is still well
// defined, because a scoped enum can hold every value of its underlying int.
constexpr WidgetFlags operator|(WidgetFlags a, WidgetFlags b) {
  return static_cast<WidgetFlags>(static_cast<int>(a) | static_cast<int>(b));
}
}  // namespace

// The specialisation stands outside the unnamed namespace because C++ wants it in a namespace that
// encloses the template. WidgetSize is still visible here without a qualifier.
template <>
struct EnumNames<WidgetSize> {
  static constexpr std::pair<WidgetSize, const char*> values[] = {{WidgetSize::Small, "Small"},
                                                                  {WidgetSize::Large, "Large"}};
};
REGISTER_ENUM_NAMES(WidgetSize);

// Only single flags have names. The combination 3 has none, yet the tests expect it to be read as
// a number, while 4 and -1 carry bits that no entry here has and are expected to be refused.
template <>
struct EnumNames<WidgetFlags> {
  static constexpr std::pair<WidgetFlags, const char*> values[] = {
      {WidgetFlags::None, "None"}, {WidgetFlags::Shiny, "Shiny"}, {WidgetFlags::Loud, "Loud"}};
};
REGISTER_ENUM_NAMES(WidgetFlags);

namespace {

// A data asset rather than a component, which is why listing it among an object's components is
// one of the bad inputs. The parent field refers to its own type, so two files can form a cycle.
class TestStyle : public ScriptableObject {
 public:
  float size = 0;
  Ref<TestStyle> parent;
  // These strings are the keys the JSON uses and the names the error lines quote, so a rename here
  // must be repeated in the expected texts.
  static void Describe(TypeInfo<TestStyle>& t) {
    t.field("size", &TestStyle::size).field("parent", &TestStyle::parent);
  }
};
REGISTER_TYPE(TestStyle);

// Each member opens the way to a different kind of mistake: count and weight for number type and
// range, size and flags for enum values, peer for scene references, style for asset paths, OnPress
// for wiring.
class TestWidget : public Behaviour {
 public:
  int count = 0;
  float weight = 0;
  WidgetSize size = WidgetSize::Small;
  WidgetFlags flags = WidgetFlags::None;
  Ref<TestWidget> peer;
  Ref<TestStyle> style;
  // The event carries no value, so an entry marked "dynamic" has nothing to pass on and is an
  // error.
  Event<> OnPress;
  void Press() {}
  // The pointer parameter gives two error cases: a string argument doesn't fit it, and leaving the
  // argument out isn't allowed either.
  void Take(TestWidget*) {}
  void SetSize(WidgetSize value) { size = value; }
  void SetFlags(WidgetFlags value) { flags = value; }
  void SetWeight(float value) { weight = value; }
  static void Describe(TypeInfo<TestWidget>& t) {
    t.field("count", &TestWidget::count)
        .field("weight", &TestWidget::weight)
        .field("size", &TestWidget::size)
        .field("flags", &TestWidget::flags)
        .field("peer", &TestWidget::peer)
        .field("style", &TestWidget::style)
        .event("OnPress", &TestWidget::OnPress)
        .method<void()>("Press", &TestWidget::Press)
        .method<void(TestWidget*)>("Take", &TestWidget::Take)
        .method<void(WidgetSize)>("SetSize", &TestWidget::SetSize)
        .method<void(WidgetFlags)>("SetFlags", &TestWidget::SetFlags)
        .method<void(float)>("SetWeight", &TestWidget::SetWeight);
  }
};
REGISTER_TYPE(TestWidget);

// Derives from Component and not from Behaviour, so it has no enabled switch. Both the key
// "enabled" and a wired call to "enabled" must be refused for it.
class TestPlain : public Component {};
REGISTER_TYPE(TestPlain);

// A content folder written by the test, with a file just outside it.
class TempContent {
 public:
  // Each object gets a folder of its own, with a build list that names the scene "Bad". Tests that
  // need another list write build.json again.
  TempContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-content-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the buffer it is given, so pattern must be a
    // writable string and holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    m_root = pattern;
    Write("build.json", R"({"scenes": ["Bad"]})");
    // The file is a valid style on purpose. If a path out of the content folder were followed, the
    // load would succeed, so a refusal can only come from the path itself.
    std::ofstream(m_root / "outside.json") << R"({"type": "TestStyle"})";
  }
  // The error_code overload keeps a failed clean-up from throwing out of the destructor.
  // remove_all deletes symbolic links without following them, so a link back to the root causes no
  // loop.
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }
  // Makes missing parent folders first and replaces a file that already exists, which lets a test
  // change content between two loads.
  void Write(const std::string& relative, const std::string& text) const {
    auto file = Folder() / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and a
    // loader started next sees the whole text.
    std::ofstream(file) << text;
  }
  std::filesystem::path Root() const { return m_root; }
  // One level below the root, which leaves room beside it for outside.json. The expected error
  // lines begin with this folder's name.
  std::filesystem::path Folder() const { return m_root / "content"; }
  // The options carry just the path. Tests declare the TempContent before the World, so the World
  // is destroyed first and its files exist as long as it does.
  WorldOptions Options() const {
    WorldOptions o;
    o.contentFolder = Folder();
    return o;
  }

 private:
  std::filesystem::path m_root;
};

// Looks through the current world and keeps the first match; the visit can't be stopped early, so
// later matches are skipped by the test on found. Returns null when nothing has that name.
GameObject* Named(const std::string& name) {
  GameObject* found = nullptr;
  World::Current().ForEachObject([&](GameObject& go) {
    if (!found && go.name == name) found = &go;
  });
  return found;
}

// With zero load frames the asynchronous load finishes inside the call, so the caller can look at
// the scene without ticking. The setting is not put back.
void LoadNow(World& world, const std::string& name) {
  world.SetLoadFrames(0);
  SceneManager::LoadSceneAsync(name);
}

// The object every bad scene ends with; it must load whatever came before it.
const char* kSurvivor =
    R"({"id": "survivor", "name": "Survivor",
        "components": [{"type": "TestWidget", "fields": {"count": 5}}]})";

// The components go in as raw JSON, so the text may hold several, separated by commas, or
// something that is no component at all. The fixed id and name give the error prefix: object
// "Hero" (#hero).
std::string Hero(const std::string& components) {
  return R"({"id": "hero", "name": "Hero", "components": [)" + components + "]}";
}

// An entry calling `method` of the survivor's widget with `arg`.
std::string Call(const std::string& method, const std::string& arg) {
  // arg is pasted in as JSON, not as a string: Call("SetSize", "7") ends in "arg": 7, and a text
  // argument would have to bring its own quotes.
  return R"({"target": "#survivor", "component": "TestWidget", "method": ")" + method +
         R"(", "arg": )" + arg + "}";
}

// The entry is the single element of the OnPress list, so errors about it carry the index [0].
std::string Press(const std::string& entry) {
  return Hero(R"({"type": "TestWidget", "events": {"OnPress": [)" + entry + "]}}");
}

// Each case puts one mistake in front of the survivor and expects three things: one counted error,
// one log line with the expected text, and a survivor whose fields were read. Together they show
// that a mistake is neither swallowed nor reported twice, and that it doesn't stop the load.
TEST(ContentErrors, EachBadInputIsOneLineNamingFileObjectAndKey) {
  struct Case {
    // A comma-separated list without a trailing comma, since the loop adds the comma before the
    // survivor. It may hold more than one object.
    std::string objects;   // objects before the survivor
    std::string expected;  // the whole error line, or its start
  };
  // The prefixes build on each other, from file to object to component to event entry. The longest
  // reads: content/scenes/Bad.json: object "Hero" (#hero), component TestWidget, event "OnPress"
  // [0]: and then the message.
  const std::string file = "content/scenes/Bad.json: ";
  const std::string hero = file + R"(object "Hero" (#hero), )";
  const std::string widget = hero + "component TestWidget, ";
  const std::string press = widget + R"(event "OnPress" [0]: )";
  // Some cases hold a second rule. Two objects share badfield.json, yet its bad field must be
  // reported once. When A and B name each other as parent, the error falls on B, whose request
  // closes the loop. For size, 2 fits an int but names no value, while 4294967296 is 2 to the 32nd
  // and fails earlier, as an integer out of range. The largest float is about 3.403e38, so both
  // 1e39 and -3.5e38 lie beyond it.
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
      {Hero(R"({"type": "TestWidget", "fields": {"weight": 1e39}})"),
       widget + R"(field "weight": number 1e+39 is out of range for a float)"},
      {Hero(R"({"type": "TestWidget", "fields": {"weight": -3.5e38}})"),
       widget + R"(field "weight": number -3.5e+38 is out of range for a float)"},
      {R"({"id": "hero", "name": "Hero", "position": [0, 1e39, 0]})",
       hero + R"(key "position": number 1e+39 is out of range for a float)"},
      {Hero(R"({"type": "TestWidget", "fields": {"size": 2}})"),
       widget + R"(field "size": number 2 is not a value of the enum)"},
      {Hero(R"({"type": "TestWidget", "fields": {"size": -1}})"),
       widget + R"(field "size": number -1 is not a value of the enum)"},
      {Hero(R"({"type": "TestWidget", "fields": {"size": 4294967296}})"),
       widget + R"(field "size": integer out of range)"},
      {Hero(R"({"type": "TestWidget", "fields": {"flags": 4}})"),
       widget + R"(field "flags": number 4 is not a value of the enum)"},
      {Press(Call("SetSize", R"({"enum": 7})")),
       press + R"(key "arg": number 7 is not a value of the parameter's enum)"},
      {Press(Call("SetSize", "7")),
       press + R"(key "arg": number 7 is not a value of the parameter's enum)"},
      {Press(Call("SetFlags", R"({"enum": 5})")),
       press + R"(key "arg": number 5 is not a value of the parameter's enum)"},
      {Press(Call("SetSize", R"({"enum": 99999999999})")),
       press + R"(key "arg": enum number 99999999999 is out of range)"},
      {Press(Call("SetWeight", "1e39")),
       press + R"(key "arg": number 1e+39 is out of range for a float)"},
  };
  // A new folder and a new world for each case keep the errors of one from being counted in the
  // next.
  for (const Case& c : cases) {
    // Adds the case's JSON to a failure message, which would otherwise show just the shared line
    // in the loop.
    SCOPED_TRACE(c.objects);
    TempContent content;
    content.Write("scenes/Bad.json", R"({"objects": [)" + c.objects + ", " + kSurvivor + "]}");
    // The text stops after the key, so it can't be parsed as JSON. The four files after it are
    // readable and fail later, each for a reason of its own.
    content.Write("assets/broken.json", R"({"type": )");
    content.Write("assets/note.txt", "a note");
    content.Write("assets/untyped.json", R"({"fields": {}})");
    content.Write("assets/widget.json", R"({"type": "TestWidget"})");
    content.Write("assets/badfield.json", R"({"type": "TestStyle", "fields": {"size": "big"}})");
    // The link leads to the root, so assets/link/outside.json looks as if it were inside the
    // folder but ends outside it. It comes after the writes because they create the assets folder,
    // and create_symlink makes no parent folders.
    std::filesystem::create_symlink(content.Root(), content.Folder() / "assets" / "link");

    World world(content.Options());
    // Starts before InstallContent so that errors found while the content is set up are captured
    // too.
    LogCapture log;
    InstallContent(world);
    LoadNow(world, "Bad");
    // A count of 1 rules out follow-up errors, such as a second complaint about a component that
    // was already refused. On failure the captured log is printed.
    EXPECT_EQ(ContentErrorCount(), 1) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(c.expected), 1u) << ::testing::PrintToString(log.Texts());
    GameObject* survivor = Named("Survivor");
    // A failed ASSERT returns from the whole test, so the remaining cases don't run. It is needed
    // here because the next lines use the pointer.
    ASSERT_NE(survivor, nullptr);
    ASSERT_NE(survivor->GetComponent<TestWidget>(), nullptr);
    EXPECT_EQ(survivor->GetComponent<TestWidget>()->count, 5);
  }
}

// Each asset of a cycle is created before any field is read, so each finds the other; a bad
// field inside the cycle is still an error against its own file.
TEST(ContentErrors, AssetsInACycleLoadAndLinkEachOther) {
  TempContent content;
  content.Write("assets/a.json",
                R"({"type": "TestStyle", "fields": {"size": 1, "parent": "assets/b.json"}})");
  // The parent comes before the bad size and must still be linked: refusing one field doesn't
  // discard the others or the asset.
  content.Write("assets/b.json",
                R"({"type": "TestStyle", "fields": {"parent": "assets/a.json", "size": "big"}})");
  World world(content.Options());
  LogCapture log;
  // The cache is asked directly, without InstallContent, as no scene is involved. Loading a pulls
  // in b through its parent field.
  auto* a = world.Service<AssetCache>().Load<TestStyle>("assets/a.json");
  ASSERT_NE(a, nullptr) << ::testing::PrintToString(log.Texts());
  ASSERT_TRUE(a->parent);
  EXPECT_EQ(a->parent->parent.get(), a);
  EXPECT_FLOAT_EQ(a->size, 1.f);
  // b is already loaded through the link, so this returns the same object, and the count below
  // shows that its bad field isn't reported again.
  EXPECT_EQ(world.Service<AssetCache>().Load<TestStyle>("assets/b.json"), a->parent.get());
  EXPECT_EQ(ContentErrorCount(), 1);
  EXPECT_EQ(log.Count(R"(content/assets/b.json: field "size": expected a number)"), 1u)
      << ::testing::PrintToString(log.Texts());
}

// The three texts fail one step apart: not JSON, JSON but not an object, and an object whose
// "objects" is not an array.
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
    // The load still counts as done: a scene called "Bad" becomes active with no root objects,
    // instead of the request failing and the former scene staying.
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Bad");
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
  }
}

// Code loads scenes by their position in the list, so a bad entry has to keep its place. Dropping
// entries 1 to 3 here would move "Game" from index 4 to 1 and make numbers used elsewhere point at
// other scenes.
TEST(ContentErrors, BuildListKeepsIndicesPastBadEntries) {
  TempContent content;
  content.Write("build.json", R"({"scenes": ["Menu", "Missing", 5, "Menu", "Game"]})");
  content.Write("scenes/Menu.json", R"({"objects": [{"name": "MenuObject"}]})");
  content.Write("scenes/Game.json", R"({"objects": [{"name": "GameObject1"}]})");
  World world(content.Options());
  LogCapture log;
  InstallContent(world);
  // One error each for the missing file, the number and the repeated name.
  EXPECT_EQ(ContentErrorCount(), 3);
  EXPECT_TRUE(log.Contains(R"(content/build.json: scenes[1]: scene "Missing" has no file )"
                           R"(content/scenes/Missing.json)"));
  EXPECT_TRUE(log.Contains("content/build.json: scenes[2]: expected a scene name"));
  EXPECT_TRUE(log.Contains(R"(content/build.json: scenes[3]: scene "Menu" is listed twice)"));

  world.SetLoadFrames(0);
  SceneManager::LoadSceneAsync(4);
  EXPECT_NE(Named("GameObject1"), nullptr);
  auto op = SceneManager::LoadSceneAsync(1);  // listed, but there is no file
  // A request that can't be met is finished at once and carries an error, and the running scene is
  // left alone, as the last check shows.
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->error().empty());
  EXPECT_NE(Named("GameObject1"), nullptr);
}

// A world keeps the text it read on the first load, so a file changed while it runs has no effect
// until the next world.
TEST(ContentErrors, SceneFilesAreReadOncePerWorld) {
  TempContent content;
  content.Write("scenes/Bad.json", R"({"objects": [{"name": "First"}]})");
  {
    // The inner block ends this world before the second one is made, so the searches by name below
    // can't find its objects.
    World world(content.Options());
    InstallContent(world);
    LoadNow(world, "Bad");
    // Replaces the file between two loads of the same world. The second load must still produce
    // "First".
    content.Write("scenes/Bad.json", R"({"objects": [{"name": "Second"}]})");
    LoadNow(world, "Bad");
    EXPECT_NE(Named("First"), nullptr);
  }
  World world(content.Options());
  InstallContent(world);
  LoadNow(world, "Bad");
  EXPECT_NE(Named("Second"), nullptr);
}

// Paths are refused both for how they are written, such as an absolute path or a backslash, and
// for where they lead once links are followed.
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
  // Seven paths give seven errors. Four are checked as leaving the folder and one as absolute; the
  // other two are covered by this total alone.
  EXPECT_EQ(ContentErrorCount(), 7);
  EXPECT_EQ(log.Count("leaves the content folder"), 4u);
  EXPECT_EQ(log.Count("is absolute"), 1u);

  // A good path must still load after the refusals, without any lasting effect from them.
  TestStyle* style = assets.Load<TestStyle>("assets/style.json");
  ASSERT_NE(style, nullptr);
  EXPECT_FLOAT_EQ(style->size, 3.f);
  // Taken as text, link/.. cancels out and leaves assets/style.json. Followed on disk, link leads
  // to the root and .. to the folder above it, where there is no such file. Getting the same
  // object therefore depends on the path being normalised before links are looked at.
  EXPECT_EQ(assets.Load("assets/link/../style.json"), style);  // stays inside: the same asset
}

// The counterpart of the refusals: numbers just inside the limits must load without an error.
// 3.4e38 is a little below the largest float, and flags 3 combines both flags.
TEST(ContentErrors, NumbersAtTheEndsOfTheirRangesLoad) {
  TempContent content;
  // The three wired arguments differ from the field values, so the state after the event can't be
  // left over from loading. Enum arguments appear both as a plain number and as an object with the
  // key "enum".
  content.Write("scenes/Bad.json", R"({"objects": [{"id": "hero", "name": "Hero",
      "position": [3.4e38, -3.4e38, 0],
      "components": [{"type": "TestWidget",
        "fields": {"weight": 3.4e38, "size": 1, "flags": 3},
        "events": {"OnPress": [
          {"target": "#hero", "component": "TestWidget", "method": "SetSize", "arg": 0},
          {"target": "#hero", "component": "TestWidget", "method": "SetFlags", "arg": {"enum": 2}},
          {"target": "#hero", "component": "TestWidget", "method": "SetWeight", "arg": -3.4e38}]}}]}]})");
  World world(content.Options());
  LogCapture log;
  InstallContent(world);
  LoadNow(world, "Bad");
  EXPECT_EQ(ContentErrorCount(), 0) << ::testing::PrintToString(log.Texts());
  GameObject* hero = Named("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_FLOAT_EQ(hero->transform().localPosition().x, 3.4e38f);
  auto* widget = hero->GetComponent<TestWidget>();
  ASSERT_NE(widget, nullptr);
  EXPECT_FLOAT_EQ(widget->weight, 3.4e38f);
  EXPECT_EQ(widget->size, WidgetSize::Large);
  EXPECT_EQ(widget->flags, WidgetFlags::Shiny | WidgetFlags::Loud);
  // The calls change size from 1 to 0, flags from 3 to 2 and turn the sign of weight.
  widget->OnPress.Invoke();
  EXPECT_EQ(widget->size, WidgetSize::Small);
  EXPECT_EQ(widget->flags, WidgetFlags::Loud);
  EXPECT_FLOAT_EQ(widget->weight, -3.4e38f);
}

// Field readers that need no references.
class NoReferences : public FieldContext {
 public:
  GameObject* ResolveObject(std::string_view) override { return nullptr; }
  Object* ResolveAsset(std::string_view) override { return nullptr; }
  // Drops what a reader reports without throwing, so CodecError sees thrown FieldErrors and
  // nothing else.
  void Error(const std::string&) override {}
};

// What T's reader says of `text`; empty when it read the value.
template <class T>
std::string CodecError(const std::string& text) {
  // Runs one reader without a world or a file. Text that isn't JSON would raise the parser's own
  // exception, which the handler below doesn't catch, so the cases must be well formed.
  NoReferences context;
  T value{};
  try {
    FieldCodec<T>::Read(value, nlohmann::json::parse(text), context);
  } catch (const FieldError& e) {
    return e.what();
  }
  return {};
}

// Checks the readers one by one, since each type that holds floats, such as a vector, a colour or
// a curve, must pass on the range check for its elements.
TEST(ContentErrors, EachNumberReaderRefusesANumberBeyondItsType) {
  struct Case {
    const char* reader;
    // A plain function pointer has the same type for every T, which lets one table hold readers
    // for different types.
    std::string (*read)(const std::string&);
    std::string text;
    std::string error;  // empty: read
  };
  const std::string beyond = "number 1e+39 is out of range for a float";
  // The same 1e39 is refused wherever a float is stored, while double takes even 1e300. The
  // integer limits are those of a 32-bit int: 3000000000 is above 2147483647, and -2147483648 is
  // the lowest value that fits. For flags, 3 is 1 | 2, but -1 has every bit set.
  const std::vector<Case> cases = {
      {"float", CodecError<float>, "1e39", beyond},
      {"float", CodecError<float>, "3.4e38", ""},
      {"double", CodecError<double>, "1e300", ""},
      {"Vector3", CodecError<Vector3>, "[0, 1e39, 0]", beyond},
      {"Color", CodecError<Color>, "[1, 1, 1, 1e39]", beyond},
      {"AnimationCurve", CodecError<AnimationCurve>, "[[0, 1e39]]", beyond},
      {"TweenValue", CodecError<TweenValue>, "1e39", beyond},
      {"TweenValue", CodecError<TweenValue>, "[1, 1e39]", beyond},
      {"VolumeParameters", CodecError<VolumeParameters>, R"({"intensity": 1e39})",
       "intensity: " + beyond},
      {"AnimationEventArgument", CodecError<AnimationEventArgument>, "1e39", beyond},
      {"AnimationEventArgument", CodecError<AnimationEventArgument>, "3000000000",
       "integer out of range"},
      {"AnimationEventArgument", CodecError<AnimationEventArgument>, "-2147483648", ""},
      {"enum", CodecError<WidgetSize>, "1", ""},
      {"enum", CodecError<WidgetSize>, "2", "number 2 is not a value of the enum"},
      {"flags enum", CodecError<WidgetFlags>, "3", ""},
      {"flags enum", CodecError<WidgetFlags>, "-1", "number -1 is not a value of the enum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reader) + " " + c.text);
    EXPECT_EQ(c.read(c.text), c.error);
  }
}

// Replaces `relative` in the content folder with a link to the file just outside it.
void LinkOut(const TempContent& content, const std::string& relative) {
  // create_symlink fails when the path is taken, so the file written earlier has to go first.
  std::filesystem::remove_all(content.Folder() / relative);
  std::filesystem::create_symlink(content.Root() / "outside.json", content.Folder() / relative);
}

void Pipe(const TempContent& content, const std::string& relative) {
  // Opening a pipe for reading normally waits until someone opens it for writing, and no one does
  // here. A loader that opened the path before checking its kind would hang instead of reporting
  // an error. remove_all also clears a whole folder, which the "scenes" case needs.
  std::filesystem::remove_all(content.Folder() / relative);
  ASSERT_EQ(::mkfifo((content.Folder() / relative).c_str(), 0600), 0);
}

void OverLimit(const TempContent& content, const std::string& relative) {
  // One byte past the limit is the smallest size that must be refused. resize_file needs an
  // existing file and fills the added part with zero bytes.
  std::filesystem::resize_file(content.Folder() / relative, kMaxContentFileBytes + 1);
}

// Each case damages one thing in a folder that is otherwise good, then expects exactly one error.
// The kinds of damage are a link to the outside, a pipe and a file over the limit, applied to
// scenes, the scenes folder, build.json, data assets and text assets.
TEST(ContentErrors, EveryContentFileStaysInTheFolderIsARegularFileAndHasALimit) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const TempContent&)> make;
    std::string expected;  // the one error line, or its start
  };
  const std::string scene = "content/scenes/Other.json: ";
  // An asset requested from code has no scene or field to name, so its error line starts with this
  // general text and the path.
  const std::string style = R"(Asset couldn't be loaded: asset "assets/style.json": )";
  const std::string note = R"(Asset couldn't be loaded: asset "assets/note.txt": )";
  const std::string tooLarge = "file larger than 16 MiB, the limit for a content file";
  const std::vector<Case> cases = {
      {"scene, link out", [](const TempContent& c) { LinkOut(c, "scenes/Other.json"); },
       scene + "leaves the content folder"},
      {"scene, pipe", [](const TempContent& c) { Pipe(c, "scenes/Other.json"); },
       scene + "not a regular file"},
      {"scene, too large", [](const TempContent& c) { OverLimit(c, "scenes/Other.json"); },
       scene + tooLarge},
      {"scenes folder, link out",
       [](const TempContent& c) {
         // Here the folder itself becomes a link, to a directory that exists but lies beside the
         // content folder.
         fs::create_directories(c.Root() / "elsewhere");
         fs::remove_all(c.Folder() / "scenes");
         fs::create_directory_symlink(c.Root() / "elsewhere", c.Folder() / "scenes");
       },
       "content/scenes: leaves the content folder"},
      {"scenes folder, pipe", [](const TempContent& c) { Pipe(c, "scenes"); },
       "content/scenes: not a folder"},
      {"build.json, link out", [](const TempContent& c) { LinkOut(c, "build.json"); },
       "content/build.json: leaves the content folder"},
      {"build.json, pipe", [](const TempContent& c) { Pipe(c, "build.json"); },
       "content/build.json: not a regular file"},
      {"build.json, too large", [](const TempContent& c) { OverLimit(c, "build.json"); },
       "content/build.json: " + tooLarge},
      {"asset, link out", [](const TempContent& c) { LinkOut(c, "assets/style.json"); },
       R"(Asset couldn't be loaded: path "assets/style.json" leaves the content folder)"},
      {"asset, pipe", [](const TempContent& c) { Pipe(c, "assets/style.json"); },
       style + "not a regular file"},
      {"asset, too large", [](const TempContent& c) { OverLimit(c, "assets/style.json"); },
       style + tooLarge},
      {"text asset, link out", [](const TempContent& c) { LinkOut(c, "assets/note.txt"); },
       R"(Asset couldn't be loaded: path "assets/note.txt" leaves the content folder)"},
      {"text asset, pipe", [](const TempContent& c) { Pipe(c, "assets/note.txt"); },
       note + "not a regular file"},
      {"text asset, too large", [](const TempContent& c) { OverLimit(c, "assets/note.txt"); },
       note + tooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempContent content;
    // Empties the list the constructor wrote. It names "Bad", which has no file in this test and
    // would add an error of its own.
    content.Write("build.json", R"({"scenes": []})");
    content.Write("scenes/Other.json", R"({"objects": []})");
    content.Write("assets/style.json", R"({"type": "TestStyle"})");
    content.Write("assets/note.txt", "a note");
    // Runs after the writes, because it replaces or grows those files, and before the world is set
    // up, which has to meet the damage.
    c.make(content);
    World world(content.Options());
    LogCapture log;
    // No scene is loaded in this test, so errors about scene files, the scenes folder and the
    // build list must come from this call.
    InstallContent(world);
    // Both assets are loaded in every case. The undamaged ones must stay silent for the count to
    // be 1.
    world.Service<AssetCache>().Load("assets/style.json");
    world.Service<AssetCache>().Load("assets/note.txt");
    EXPECT_EQ(ContentErrorCount(), 1) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(c.expected), 1u) << ::testing::PrintToString(log.Texts());
  }
}

TEST(ContentErrors, ASceneSwappedForAPipeAfterStartUpIsRefusedWhenLoaded) {
  TempContent content;
  content.Write("scenes/Bad.json", R"({"objects": [{"name": "First"}]})");
  World world(content.Options());
  LogCapture log;
  InstallContent(world);
  // The swap comes after InstallContent has accepted a regular file, so the kind of file has to be
  // checked again when the scene is read.
  Pipe(content, "scenes/Bad.json");
  LoadNow(world, "Bad");
  EXPECT_EQ(log.Count("content/scenes/Bad.json: not a regular file"), 1u)
      << ::testing::PrintToString(log.Texts());
  // Finding nothing shows that the earlier text wasn't kept at start-up and used in place of the
  // pipe.
  EXPECT_EQ(Named("First"), nullptr);
}

TEST(ContentErrors, AFileOfExactlyTheLimitIsRead) {
  TempContent content;
  // resize_file works on an existing file, so an empty one is made first and then grown to the
  // limit itself, which is still allowed.
  content.Write("assets/note.txt", "");
  std::filesystem::resize_file(content.Folder() / "assets" / "note.txt", kMaxContentFileBytes);
  World world(content.Options());
  // A text asset is used because its bytes aren't parsed; the zero bytes that fill the file would
  // not be valid JSON.
  auto* note = world.Service<AssetCache>().Load<TextAsset>("assets/note.txt");
  ASSERT_NE(note, nullptr);
  // The full size shows that the zero bytes are kept and don't end the text early.
  EXPECT_EQ(note->text.size(), kMaxContentFileBytes);
}

}  // namespace
