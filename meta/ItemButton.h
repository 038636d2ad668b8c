#pragma once
// On each item button of the shop: the item the button previews.
#include "meta/Item.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class ItemButton : public Behaviour {
 public:
  Ref<Item> item;

  static void Describe(TypeInfo<ItemButton>& t);
};
