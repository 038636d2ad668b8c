/*
 * Gives the text as a reader sees it. Tags are stripped from the stored text on each call, so the
 * result follows changes to the text or to richText.
 */
#include "platform/ui/text.h"

#include "platform/ui/rich_text.h"

std::string Text::visibleText() const {
  return richText ? RichText::StripTags(m_text) : m_text;
}

void Text::Describe(TypeInfo<Text>& t) {
  t.base<Graphic>()
      .field("text", &Text::m_text)
      .field("richText", &Text::richText)
      .field("fontSize", &Text::fontSize)
      .method<void(std::string)>("text", &Text::text);
}
REGISTER_TYPE(Text);
