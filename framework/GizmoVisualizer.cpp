/*
 * Only registers the component type; it describes no fields.
 */
#include "framework/GizmoVisualizer.h"

REGISTER_TYPE(GizmoVisualizer);
