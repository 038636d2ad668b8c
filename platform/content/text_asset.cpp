/*
 * Registers the asset type with one designer field, its `text`.
 */
#include "platform/content/text_asset.h"

void TextAsset::Describe(TypeInfo<TextAsset>& t) {
  t.field("text", &TextAsset::text);
}
REGISTER_TYPE(TextAsset);
