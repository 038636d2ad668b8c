#pragma once
// Scene-file entries for live objects, in the form SceneReader reads back: name, tag, layer,
// activity, local pose, and components with their registered fields and persistent event wiring.
// Run-time state that is not a registered field is not written.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"

class GameObject;

// The object and everything below it, parents before children, children in order.
std::vector<const GameObject*> SubtreeOf(const GameObject& root);

// One entry per object, in the given order (parents before children keeps sibling order). An
// object's "parent" is written only when the parent is one of `objects`. Each value that cannot
// be written is left out and described by one line of `errors`. Ids come from `names.OwnId`,
// asked after every reference was written.
nlohmann::json WriteObjectEntries(const std::vector<const GameObject*>& objects,
                                  WriteContext& names, std::vector<std::string>& errors);
