#pragma once
// A text field. With richText on, markup tags shape the text and are not shown (rich_text.h).
#include <string>

#include "platform/ui/graphic.h"

class Text : public Graphic {
 public:
  bool richText = true;
  int fontSize = 14;

  const std::string& text() const { return m_text; }
  void text(std::string value) { m_text = std::move(value); }
  // What a reader sees: the text without its tags (with richText on).
  std::string visibleText() const;

  static void Describe(TypeInfo<Text>& t);

 private:
  std::string m_text;
};
