#pragma once
// Event wiring of a scene file: each entry names a target object, a component type on it (or
// "GameObject"), a bindable method and its constant argument; the overload is chosen by the
// argument's kind. Entries are written back in the same form.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/registry.h"

// Adds the persistent entries of `events` ({"OnInit": [entry, ...], ...}) to `component`'s
// registered events. Each bad entry is one content error starting with `prefix`; the others are
// still wired. `objects` resolves "#id" and asset paths.
void WireEvents(Component& component, const TypeDescriptor& type, const nlohmann::json& events,
                FieldContext& objects, const std::string& prefix);

// Adds the persistent entries of one event list ([entry, ...]). Each bad entry is one content
// error `at` + " [i]: " + why; the others are still wired.
void WireEventList(EventBase& event, const nlohmann::json& entries, FieldContext& objects,
                   const std::string& at);

// The persistent entries of `event` as wiring entries; entries whose target is gone are left out.
// Throws FieldError for an entry whose target or argument cannot be named.
nlohmann::json WriteEventEntries(const EventBase& event, WriteContext& names);
