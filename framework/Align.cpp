/*
 * Offers two transform operations as methods callable by name; this object is the one that
 * changes, and t is only the reference.
 */
#include "framework/Align.h"

#include "framework/VantleMethods.h"
#include "platform/core.h"

namespace _Vantle {

void Align::AlignTransform(Transform* t) {
  _VantleMethods::Align(&transform(), t);
}

void Align::UnParent() {
  transform().SetParent(nullptr);
}

void Align::Describe(TypeInfo<Align>& t) {
  t.method<void(Transform*)>("AlignTransform", &Align::AlignTransform)
      .method<void()>("UnParent", &Align::UnParent);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::Align, Align);
