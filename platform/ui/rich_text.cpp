/*
 * Splits text into tokens, each one visible character or one markup tag, and answers questions
 * about rich text from them. Tokenize scans from left to right and asks TagLength at each '<';
 * what is not recognised as a tag stays as plain characters, so the tokens joined together give
 * the input back. Stripping, counting and typing all use this one split, so a prefix of
 * VisibleLength characters is the whole text.
 */
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Counts bytes, with both angle brackets included.
constexpr std::size_t kMaxTagLength = 256;

constexpr std::array<std::string_view, 38> kTagNames = {"b",           "i",
                                                        "u",           "s",
                                                        "color",       "size",
                                                        "material",    "quad",
                                                        "sprite",      "sup",
                                                        "sub",         "mark",
                                                        "alpha",       "font",
                                                        "link",        "align",
                                                        "cspace",      "indent",
                                                        "line-height", "line-indent",
                                                        "lowercase",   "uppercase",
                                                        "smallcaps",   "allcaps",
                                                        "margin",      "mspace",
                                                        "nobr",        "noparse",
                                                        "page",        "pos",
                                                        "rotate",      "space",
                                                        "style",       "voffset",
                                                        "width",       "gradient",
                                                        "br",          "strikethrough"};

bool IsHexColour(std::string_view name) {
  // At least one digit must follow the '#', but their number is not checked further.
  if (name.size() < 2 || name[0] != '#') return false;
  return std::all_of(name.begin() + 1, name.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

bool IsKnownName(std::string_view name) {
  if (IsHexColour(name)) return true;
  // Names are compared in lower case, so "B" and "b" are the same tag.
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kTagNames.begin(), kTagNames.end(), lower) != kTagNames.end();
}

// Length of the tag starting at text[pos] ('<'), or 0 when it is not a tag.
std::size_t TagLength(std::string_view text, std::size_t pos) {
  std::size_t end = text.find('>', pos + 1);
  if (end == std::string_view::npos || end - pos + 1 > kMaxTagLength) return 0;
  std::string_view inner = text.substr(pos + 1, end - pos - 1);
  // A second '<' before the '>' means the first was plain text: in "a < b <i>" only "<i>" is a
  // tag.
  if (inner.find('<') != std::string_view::npos || inner.find('\n') != std::string_view::npos)
    return 0;
  // Closing tags are looked up by the same name as opening ones.
  if (!inner.empty() && inner[0] == '/') inner.remove_prefix(1);
  // The name ends at '=' or a space, so "color=red" yields "color"; with neither, npos takes the
  // whole of it.
  std::size_t nameEnd = inner.find_first_of("= ");
  std::string_view name = inner.substr(0, nameEnd);
  if (name.empty() || !IsKnownName(name)) return 0;
  return end - pos + 1;
}

bool IsNoparse(std::string_view tag, bool closing) {
  std::string lower(tag);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == (closing ? "</noparse>" : "<noparse>");
}

// Bytes of the UTF-8 character starting with `lead` (1 for a stray continuation byte).
std::size_t CharLength(unsigned char lead) {
  // Decides by the lead byte alone: 0xE2 gives 3. Bytes from 0xF8 up fail this test and the inner
  // one below, and count as 1.
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::vector<RichTextToken> RichText::Tokenize(std::string_view text, bool richText) {
  std::vector<RichTextToken> tokens;
  bool noparse = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (richText && text[pos] == '<') {
      std::size_t len = TagLength(text, pos);
      std::string_view tag = text.substr(pos, len);
      // Inside noparse only the closing tag is still a tag: "<noparse><b></noparse>" gives a tag,
      // the three characters of "<b>", and a tag.
      if (len > 0 && (!noparse || IsNoparse(tag, true))) {
        if (IsNoparse(tag, false)) noparse = true;
        if (IsNoparse(tag, true)) noparse = false;
        // A sprite tag stands for something seen, so "<sprite=3>" counts as one character when
        // measuring and typing.
        bool visible = tag.size() > 7 && (tag.substr(1, 6) == "sprite");
        tokens.push_back({visible ? RichTextToken::Kind::Character : RichTextToken::Kind::Tag,
                          std::string(tag)});
        pos += len;
        continue;
      }
    }
    // A multi-byte character cut off by the end of the text takes just the bytes that are left. A
    // '<' that starts no tag also arrives here.
    std::size_t len =
        std::min(CharLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
    tokens.push_back({RichTextToken::Kind::Character, std::string(text.substr(pos, len))});
    pos += len;
  }
  return tokens;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const RichTextToken& t : Tokenize(text))
    if (t.kind == RichTextToken::Kind::Character) out += t.text;
  return out;
}

int RichText::VisibleLength(std::string_view text, bool richText) {
  int n = 0;
  // Counts characters, not bytes: a three-byte UTF-8 character adds one.
  for (const RichTextToken& t : Tokenize(text, richText))
    if (t.kind == RichTextToken::Kind::Character) ++n;
  return n;
}

std::string RichText::TypedPrefix(std::string_view text, int count, bool richText) {
  std::string out;
  int shown = 0;
  for (const RichTextToken& t : Tokenize(text, richText)) {
    if (t.kind == RichTextToken::Kind::Character) {
      // Stops at the first character too many, not at the last one allowed, so tags right after
      // the last shown character are kept: "<b>ab</b>c" gives "<b>ab</b>" for 2, "<b>a" for 1 and
      // "<b>" for 0.
      if (shown >= count) break;
      ++shown;
    }
    out += t.text;
  }
  return out;
}
