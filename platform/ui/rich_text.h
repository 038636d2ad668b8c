#pragma once
// Rich-text markup of text fields: <b>, <i>, <color=#ff0000>, <size=40>, </b>, ... Only known
// tag names count as tags; anything else between angle brackets is shown as typed. Text inside
// <noparse>...</noparse> is never read as tags.
#include <string>
#include <string_view>
#include <vector>

struct RichTextToken {
  enum class Kind { Character, Tag };
  Kind kind;
  // The exact source text: one whole UTF-8 character, or one whole tag.
  std::string text;
};

// With `richText` false nothing is a tag: every character shows as typed.
struct RichText {
  // Concatenating the tokens' texts gives the input back exactly.
  static std::vector<RichTextToken> Tokenize(std::string_view text, bool richText = true);
  // The characters a reader sees, tags removed.
  static std::string StripTags(std::string_view text);
  static int VisibleLength(std::string_view text, bool richText = true);
  // The first `count` visible characters with every tag before the next hidden one, so tags are
  // never cut and a closing tag follows its last shown character at once. All characters (or
  // more) gives the input back exactly.
  static std::string TypedPrefix(std::string_view text, int count, bool richText = true);
};
