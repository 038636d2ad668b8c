#pragma once
// One row of the objectives panel: the objective's text and an image whose colour shows whether
// it is done.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Image;
class Text;

namespace _Vantle {

struct ObjectiveStatus;

class ObjectiveUI : public Behaviour {
 public:
  int ObjectiveID = 0;
  Ref<Text> m_ObjectTxt;
  Ref<Image> m_CompleteImage;

  // Paints the row from `value`: id, text, object name and the completion colour. A missing text
  // or image is logged once per row and that part is left unpainted.
  void Init(const ObjectiveStatus& value);

  static void Describe(TypeInfo<ObjectiveUI>& t);

 private:
  bool m_missingPartsLogged = false;
};

}  // namespace _Vantle
