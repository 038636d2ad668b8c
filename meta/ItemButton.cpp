/*
 * Registers the component and exposes its item reference as a named field.
 */
#include "meta/ItemButton.h"

void ItemButton::Describe(TypeInfo<ItemButton>& t) {
  t.field("item", &ItemButton::item);
}

REGISTER_TYPE(ItemButton);
