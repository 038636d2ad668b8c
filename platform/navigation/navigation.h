#pragma once
// The navigation facility for game code: mesh queries, agents, links and bake settings.
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_settings.h"
#include "platform/navigation/off_mesh_link.h"
