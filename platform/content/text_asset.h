#pragma once
// A plain text file of the content folder (ad ids, notification texts), loaded as a data asset:
// "assets/ads/ids.txt" reads the whole file into `text`.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class TextAsset : public ScriptableObject {
 public:
  std::string text;

  static void Describe(TypeInfo<TextAsset>& t);
};
