/*
 * Runs a table of faulty JSON fragments through the timeline loader. Each case is spliced into a
 * timeline or a director's fields, staged in its own content folder and world, and compared with
 * the log; the director is then played for a few frames to show that the fault did not spread.
 */
#include <gtest/gtest.h>

#include "timeline_probe.h"

namespace {

// Each bad piece of a timeline or of a director's tables is one content error naming the file
// and the key; the rest loads, and the good track "Q" still plays.
TEST(TimelineContentErrors, BadTracksClipsAndBindingsAreContentErrors) {
  // Placed after the faulty track, so the faulty one is index 0 in the expected messages.
  const std::string good =
      R"({"type": "ProbeTrack", "name": "Q", "clips": [{"start": 0, "duration": 1}]})";
  const std::string asset = "content/assets/timelines/cut.json: ";
  const std::string director =
      R"(content/scenes/Cut.json: object "Director" (#director), component PlayableDirector, )";
  struct Case {
    const char* what;
    std::string track;  // before the good one
    // When empty, Q is bound to #target; a case about bindings supplies its own table.
    std::string fields;
    // May be just a part of the message, as in the ease case, which leaves out the file and track.
    std::string line;
  };
  // In the overlap case the clips span 0 to 1 and 0.5 to 1.5, and the later one is blamed. The
  // clip that leaves out its duration is reported as having no length.
  const std::vector<Case> cases = {
      {"unknown track type", R"({"type": "ProbeTrak", "name": "P"})", "",
       asset + R"(field "tracks" [0]: key "type": unknown track type "ProbeTrak")"},
      {"unknown clip field",
       R"({"type": "ProbeTrack", "name": "P", "clips": [
           {"start": 0, "duration": 1, "fields": {"lable": "a"}}]})",
       "",
       asset + R"(field "tracks" [0] (ProbeTrack "P"), clip 0: field "lable": unknown field )"
               R"(of ProbeClip)"},
      {"unknown clip key",
       R"({"type": "ProbeTrack", "name": "P", "clips": [{"start": 0, "duration": 1, "length": 1}]})",
       "", asset + R"(field "tracks" [0] (ProbeTrack "P"), clip 0: unknown key "length")"},
      {"clip of no length", R"({"type": "ProbeTrack", "name": "P", "clips": [{"start": 2}]})", "",
       asset + R"(field "tracks" [0] (ProbeTrack "P"), clip 0: key "duration": a clip lasts )"
               R"(more than 0 s)"},
      {"overlap of clips that do not blend",
       R"({"type": "StiffTrack", "name": "S", "clips": [
           {"start": 0, "duration": 1}, {"start": 0.5, "duration": 1}]})",
       "",
       asset + R"(field "tracks" [0] (StiffTrack "S"), clip 1: overlaps clip 0, and its clips )"
               R"(do not blend)"},
      {"ease on clips that do not blend",
       R"({"type": "StiffTrack", "name": "S", "clips": [
           {"start": 0, "duration": 1, "easeIn": 0.5}]})",
       "", "clips of StiffTrack do not blend"},
      {"clips on a track without clips",
       R"({"type": "SignalTrack", "name": "Signals", "clips": [{"start": 0, "duration": 1}]})", "",
       asset + R"(field "tracks" [0] (SignalTrack "Signals"), clip 0: SignalTrack holds no clips)"},
      {"unknown binding", "", R"("bindings": {"Q": "#target", "Playr": "#target"})",
       director + R"(field "bindings": no track of timeline "cut" streams as "Playr")"},
      {"binding to an unknown object", "", R"("bindings": {"Q": "#nobody"})",
       director + R"(field "bindings": "Q": unknown object "#nobody")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declaration order matters: the world is destroyed before the folder it reads from, and the
    // log capture starts once the world exists, so it holds what staging and playing report.
    ScratchContent content;
    World world(content.Options());
    LogCapture log;
    // A faulty track is joined to the good one by a comma, giving [bad, good]; without one the
    // array is just [good].
    PlayableDirector* director =
        StageCut(content, world, "[" + (c.track.empty() ? "" : c.track + ", ") + good + "]",
                 c.fields.empty() ? R"("bindings": {"Q": "#target"})" : c.fields);
    // A count above 1 would mean that a single fault was reported twice or upset its neighbours.
    EXPECT_EQ(ContentErrorCount(), 1) << testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.Contains(c.line)) << testing::PrintToString(log.Texts());
    ASSERT_NE(director, nullptr);
    ASSERT_NE(director->playableAsset.get(), nullptr);
    director->Play();
    world.RunFrames(3);
    EXPECT_EQ(Probes().tracks["Q"].frames, 3);
  }
}

}  // namespace
