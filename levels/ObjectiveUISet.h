#pragma once
// A level's objectives: Set shows them on the objectives panel, ObjectiveStatusComplete ticks
// off those with one id. The panel paints its rows from these very records.
#include <vector>

#include "levels/ObjectiveStatus.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"

namespace _Vantle {

class ObjectiveUISet : public Behaviour {
 public:
  // Raised at the start of every rebuild this set asks for.
  Event<> OnObjectiveUpdate;
  std::vector<ObjectiveStatus> ObjectiveToSet;

  // Rebuilds the panel from this set; the rebuild runs on the panel, so hiding this object does
  // not stop it.
  void Set();
  // Marks every record with id `ID` complete and repaints its row if the row is on show; a
  // record without a row shows the mark at the next rebuild.
  void ObjectiveStatusComplete(int ID);

  static void Describe(TypeInfo<ObjectiveUISet>& t);
};

}  // namespace _Vantle
