/*
 * Stores the handler it is given and logs the game time of each hand-over, including repeats and
 * null.
 */
#include "platform/feedback/zip_line_action.h"

#include "platform/core/time.h"

void ZipLineAction::SetHandler(GameObject* handlerObject) {
  handler = handlerObject;
  m_handovers.push_back(Time::timeAsDouble());
}

void ZipLineAction::Describe(TypeInfo<ZipLineAction>& t) {
  t.field("handler", &ZipLineAction::handler)
      .method<void(GameObject*)>("SetHandler", &ZipLineAction::SetHandler);
}
REGISTER_TYPE(ZipLineAction);
