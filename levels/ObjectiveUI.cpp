/*
 * Paints one row from an objective record. Init can be called again on the same row, which is how
 * a later completion changes its colour. Each part is painted on its own, so a row lacking one
 * still shows the other.
 */
#include "levels/ObjectiveUI.h"

#include <string>

#include "framework/SetUpError.h"
#include "framework/VantleMethods.h"
#include "levels/ObjectiveStatus.h"
#include "platform/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace _Vantle {

void ObjectiveUI::Init(const ObjectiveStatus& value) {
  ObjectiveID = value.m_ObjectiveID;
  gameObject().name = value.m_Objective;
  if (m_ObjectTxt) m_ObjectTxt->text(value.m_Objective);
  if (m_CompleteImage)
    m_CompleteImage->color =
        _VantleMethods::BoolCondition(value.StatusComplete, Color::green(), Color::white());
  // The flag keeps repeated repaints from logging the same gap again.
  if ((m_ObjectTxt && m_CompleteImage) || m_missingPartsLogged) return;
  m_missingPartsLogged = true;
  // Lists the absent parts with a comma only between two: "m_ObjectTxt, m_CompleteImage" when both
  // are gone.
  std::string missing = m_ObjectTxt ? "" : "m_ObjectTxt";
  if (!m_CompleteImage) missing += missing.empty() ? "m_CompleteImage" : ", m_CompleteImage";
  LogSetUpError("ObjectiveUI", "Init", "row '" + gameObject().name + "' has no " + missing);
}

void ObjectiveUI::Describe(TypeInfo<ObjectiveUI>& t) {
  t.field("ObjectiveID", &ObjectiveUI::ObjectiveID)
      .field("m_ObjectTxt", &ObjectiveUI::m_ObjectTxt)
      .field("m_CompleteImage", &ObjectiveUI::m_CompleteImage);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::ObjectiveUI, ObjectiveUI);
