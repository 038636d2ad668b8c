/*
 * Checks how rich text is split into tags and visible characters, and that text typed over time
 * never shows part of either. The typing tests run a label frame by frame and hold each shown
 * string against the tokens of the full text, so they rely on the tokenizer that the first test
 * checks. At sixty frames per second, a duration in seconds also gives the frame on which the full
 * text must first appear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/tween/tween_package.h"
#include "platform/ui/ui.h"

namespace {

using Kind = RichTextToken::Kind;

// Tokenizing must lose nothing: the joined tokens equal the input. Unknown or unclosed tags stay
// visible text, and so does a tag between noparse tags.
TEST(RichText, TokensKeepTagsWhole) {
  struct Case {
    const char* text;
    std::vector<std::string> tags;  // in order
    const char* visible;
  };
  const Case cases[] = {
      {"a<b>c</b>", {"<b>", "</b>"}, "ac"},
      {"<color=#ff0000>red</color>", {"<color=#ff0000>", "</color>"}, "red"},
      {"<#00ff00>go</color>", {"<#00ff00>", "</color>"}, "go"},
      {"<size=40>Big</size>", {"<size=40>", "</size>"}, "Big"},
      {"x < y > z", {}, "x < y > z"},
      {"<unknown>tag", {}, "<unknown>tag"},
      {"open <b", {}, "open <b"},
      {"<noparse><b></noparse>", {"<noparse>", "</noparse>"}, "<b>"},
      {"caf\xC3\xA9", {}, "caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string joined;
    std::vector<std::string> tags;
    for (const RichTextToken& t : RichText::Tokenize(c.text)) {
      joined += t.text;
      if (t.kind == Kind::Tag) tags.push_back(t.text);
    }
    EXPECT_EQ(joined, c.text);
    EXPECT_EQ(tags, c.tags);
    EXPECT_EQ(RichText::StripTags(c.text), c.visible);
  }
  // Length counts characters, not bytes: the accented letter takes two bytes, so five bytes count
  // as 4. A typed prefix also takes in the tags that follow its last visible character, so two
  // characters bring the closing tag along and zero characters still give the opening one.
  EXPECT_EQ(RichText::VisibleLength("caf\xC3\xA9"), 4);
  EXPECT_EQ(RichText::TypedPrefix("<b>ab</b>c", 2), "<b>ab</b>");
  EXPECT_EQ(RichText::TypedPrefix("<b>ab</b>c", 0), "<b>");
}

// What a typing tween may show: a prefix of the input that ends between tokens.
void ExpectWholeTokens(const std::string& shown, const std::string& full) {
  ASSERT_EQ(full.compare(0, shown.size(), shown), 0) << shown;
  std::string rebuilt;
  for (const RichTextToken& t : RichText::Tokenize(full)) {
    if (rebuilt.size() >= shown.size()) break;
    rebuilt += t.text;
  }
  EXPECT_EQ(rebuilt, shown) << "a tag or character was cut";
}

struct TypingFixture : ::testing::Test {
  // Declared before label because members are initialised in order, and label's initialiser
  // creates an object.
  World world;
  Text* label = GameObject::Create("Task")->AddComponent<Text>();
  const std::string task = "Find <b>the</b> <color=#ff0000>red key</color> now";

  // Frame by frame until the text stops changing; the frame it first equals `full`.
  int WatchTyping(const std::string& full, int frames) {
    std::size_t lastVisible = 0;
    int doneAt = -1;
    for (int frame = 1; frame <= frames; ++frame) {
      world.Tick(1 / 60.0);
      const std::string shown = label->text();
      ExpectWholeTokens(shown, full);
      std::size_t visible = RichText::StripTags(shown).size();
      EXPECT_GE(visible, lastVisible);
      lastVisible = visible;
      if (shown == full && doneAt < 0) doneAt = frame;
    }
    return doneAt;
  }
};

// The old text is cleared at once, before any frame runs. The full text must appear on frame 60
// and not sooner, and the ten further frames show that it stays.
TEST_F(TypingFixture, TypesWholeTagsAndEndsWithTheInput) {
  label->text("old task");
  TweenControl::TypeText(*label, task, 1.f);
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(WatchTyping(task, 70), 60);
  EXPECT_EQ(label->text(), task);
}

TEST_F(TypingFixture, TypingLinearlyRevealsHalfAtHalfTime) {
  TweenControl::TypeText(*label, "abcdefghij", 1.f, Ease::Linear);
  world.RunFrames(30);
  EXPECT_EQ(label->text(), "abcde");
}

// The replacement has its own half second, counted from the second call, hence 30 frames. Any
// leftover of the first text would fail at once, because it is not a prefix of the new one.
TEST_F(TypingFixture, ANewTextReplacesTheOneBeingTyped) {
  TweenControl::TypeText(*label, "first task text", 1.f);
  world.RunFrames(20);
  TweenControl::TypeText(*label, task, 0.5f);
  EXPECT_EQ(WatchTyping(task, 40), 30);
}

// The last argument makes typing follow real time; scaled time does not advance here.
TEST_F(TypingFixture, RealTimeTypingWhileGameTimeStands) {
  Time::timeScale(0);
  TweenControl::TypeText(*label, "paused", 1.f, Ease::Linear, true);
  world.RunFrames(60);
  EXPECT_EQ(label->text(), "paused");
}

TEST_F(TypingFixture, ATypingTweenComponentDoesTheSame) {
  auto* t = label->gameObject().AddComponent<Tween>();
  t->id = "Task";
  t->target = TweenTarget::TextTyping;
  t->text = task;
  t->duration = 2.f;
  TweenControl::Restart(label->gameObject(), "Task");
  EXPECT_EQ(WatchTyping(task, 130), 120);
}

// With rich text off the tags count as characters, eight in all. Frame 23 gives 8 * 23 / 60 =
// 3.07, rounded down to 3, while frame 22 would give only 2.93.
TEST_F(TypingFixture, PlainTextTypesTheBracketsToo) {
  label->richText = false;
  TweenControl::TypeText(*label, "<b>x</b>", 1.f, Ease::Linear);
  world.RunFrames(23);  // 3 of 8 characters
  EXPECT_EQ(label->text(), "<b>");
}

}  // namespace
