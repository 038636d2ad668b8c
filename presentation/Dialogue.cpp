/*
 * Registers a dialogue line's fields and labels it by its text, so "Hi" is listed as Dialogue
 * "Hi".
 */
#include "presentation/Dialogue.h"

#include "framework/ActionTrigger.h"

namespace _Vantle {

void Dialogue::DescribeRecord(RecordInfo<Dialogue>& r) {
  r.field("sentences", &Dialogue::sentences)
      .field("Actions", &Dialogue::Actions)
      .event("TriggerEvents", &Dialogue::TriggerEvents)
      .label([](const Dialogue& line) { return "Dialogue \"" + line.sentences + "\""; });
}

}  // namespace _Vantle
