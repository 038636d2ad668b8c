/*
 * Checks that event lists held inside records can be wired from scene files. SheetScene builds a
 * scene with a CueListener and a CueSheet, LoadJsonScene loads it, and the tests invoke the events
 * of the loaded cues and read what the listener heard. Bad entries have to be counted and
 * described as content errors without harming their neighbours. A data asset holding the same
 * record may not wire its lists at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/content.h"
#include "platform/core.h"
#include "scratch_content.h"

namespace {

// A record with plain fields and two event lists, as game tables hold them.
struct Cue {
  std::string name;
  int weight = 0;
  Event<> OnCue;
  Event<int> OnCount;

  // Event lists are declared with event() and not field(), since they are wired to scene objects
  // rather than read as plain values. The label is what names the record in an error message, such
  // as Cue "Odd".
  static void DescribeRecord(RecordInfo<Cue>& r) {
    r.field("name", &Cue::name)
        .field("weight", &Cue::weight)
        .event("OnCue", &Cue::OnCue)
        .event("OnCount", &Cue::OnCount)
        .label([](const Cue& cue) { return "Cue \"" + cue.name + "\""; });
  }
};

class CueSheet : public Behaviour {
 public:
  std::vector<Cue> cues;
  static void Describe(TypeInfo<CueSheet>& t) { t.field("cues", &CueSheet::cues); }
};
REGISTER_TYPE(CueSheet);

// Holds the same record outside a scene. The second field shows whether loading goes on after the
// record has reported an error.
class CueAsset : public ScriptableObject {
 public:
  Cue cue;
  int other = 0;
  static void Describe(TypeInfo<CueAsset>& t) {
    t.field("cue", &CueAsset::cue).field("other", &CueAsset::other);
  }
};
REGISTER_TYPE(CueAsset);

class CueListener : public Behaviour {
 public:
  std::vector<std::string> heard;
  void Heard(std::string what) { heard.push_back(what); }
  void Counted(int n) { heard.push_back("count " + std::to_string(n)); }
  static void Describe(TypeInfo<CueListener>& t) {
    // Scene files refer to the methods by these names, and the signature decides which argument an
    // entry must supply.
    t.method<void(std::string)>("Heard", &CueListener::Heard)
        .method<void(int)>("Counted", &CueListener::Counted);
  }
};
REGISTER_TYPE(CueListener);

// The text is pasted in unchanged as the value of "cues", so it has to be a complete JSON array.
// Its entries can point at the listener as "#ear".
std::string SheetScene(const std::string& cues) {
  return R"({"objects": [
    {"id": "ear", "name": "Ear", "components": [{"type": "CueListener"}]},
    {"id": "sheet", "name": "Sheet", "components": [{"type": "CueSheet",
      "fields": {"cues": )" +
         cues + R"(}}]}]})";
}

TEST(RecordEvents, ListsInsideRecordsAreWiredToSceneTargets) {
  World world;
  LogCapture log;
  // The lists come before the plain fields in the file; they are wired after them all the same.
  LoadJsonScene(world, "Cues", SheetScene(R"([
    {"OnCue": [{"target": "#ear", "component": "CueListener", "method": "Heard", "arg": "a"},
               {"target": "#ear", "component": "CueListener", "method": "Heard", "arg": "b"}],
     "OnCount": [{"target": "#ear", "component": "CueListener", "method": "Counted",
                  "dynamic": true}],
     "name": "First", "weight": 2},
    {"name": "Second"}])"));
  ASSERT_EQ(ContentErrorCount(), 0) << (log.Texts().empty() ? "" : log.Texts().front());

  auto* sheet = FindObjectOfType<CueSheet>();
  auto* ear = FindObjectOfType<CueListener>();
  ASSERT_EQ(sheet->cues.size(), 2u);
  EXPECT_EQ(sheet->cues[0].weight, 2);
  EXPECT_EQ(sheet->cues[0].OnCue.GetPersistentEventCount(), 2);
  EXPECT_EQ(sheet->cues[1].OnCue.GetPersistentEventCount(), 0);
  sheet->cues[0].OnCue.Invoke();
  // The entry is marked dynamic, so the 7 given to Invoke reaches Counted and is heard as "count
  // 7". The Heard entries get the fixed "arg" from the file instead.
  sheet->cues[0].OnCount.Invoke(7);
  // The second cue has no entries, so this adds nothing to what was heard.
  sheet->cues[1].OnCue.Invoke();
  EXPECT_EQ(ear->heard, (std::vector<std::string>{"a", "b", "count 7"}));
}

TEST(RecordEvents, ABadEntryIsAContentErrorNamingTheRecordAndTheOthersStayWired) {
  struct Case {
    const char* what;
    const char* entry;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"unknown target", R"({"target": "#nobody", "component": "CueListener", "method": "Heard"})",
       R"(unknown object "#nobody")"},
      {"unknown method", R"({"target": "#ear", "component": "CueListener", "method": "Hear"})",
       R"(unknown method "Hear")"},
      {"missing argument", R"({"target": "#ear", "component": "CueListener", "method": "Heard"})",
       "needs an argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    LogCapture log;
    // The bad entry comes first and a good one follows. The error must therefore name index 0, and
    // "kept" must still arrive when the event is invoked.
    LoadJsonScene(world, "Cues",
                  SheetScene(std::string(R"([{"name": "Odd", "OnCue": [)") + c.entry +
                             R"(, {"target": "#ear", "component": "CueListener",
                                                  "method": "Heard", "arg": "kept"}]}])"));
    EXPECT_EQ(ContentErrorCount(), 1);
    // The message leads from the file through object, id, component and record label down to the
    // event and the index of the entry.
    EXPECT_TRUE(log.Contains(R"(content/scenes/Cues.json: object "Sheet" (#sheet), component )"
                             R"(CueSheet, Cue "Odd": event "OnCue" [0]: )"))
        << (log.Texts().empty() ? "" : log.Texts().front());
    EXPECT_TRUE(log.Contains(c.message));
    auto* sheet = FindObjectOfType<CueSheet>();
    ASSERT_EQ(sheet->cues.size(), 1u);
    sheet->cues[0].OnCue.Invoke();
    EXPECT_EQ(FindObjectOfType<CueListener>()->heard, (std::vector<std::string>{"kept"}));
  }
}

TEST(RecordEvents, ADataAssetCannotWireAListAndKeepsItsOtherFields) {
  ScratchContent content;
  // The list is empty on purpose: naming an event list in an asset is an error even when there is
  // nothing to wire.
  content.Write("assets/cue.json", R"({"type": "CueAsset", "fields": {
    "cue": {"name": "Lone", "OnCue": []}, "other": 3}})");
  World world(content.Options());
  LogCapture log;
  auto* asset = AssetCache::Current()->Load<CueAsset>("assets/cue.json");
  // The error is confined to the list; the asset still loads.
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->other, 3);
  EXPECT_EQ(ContentErrorCount(), 1);
  EXPECT_TRUE(log.Contains("field \"cue\": OnCue: event lists can only be wired in a scene"));
}

}  // namespace
