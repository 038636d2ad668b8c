#pragma once
// The timeline system: directors, timeline assets, the graph, and the built-in tracks.
#include "platform/timeline/activation_track.h"
#include "platform/timeline/animation_track.h"
#include "platform/timeline/exposed_reference.h"
#include "platform/timeline/playable.h"
#include "platform/timeline/playable_asset.h"
#include "platform/timeline/playable_director.h"
#include "platform/timeline/playable_graph.h"
#include "platform/timeline/signal_track.h"
#include "platform/timeline/timeline_asset.h"
#include "platform/timeline/timeline_system.h"
#include "platform/timeline/track_asset.h"
