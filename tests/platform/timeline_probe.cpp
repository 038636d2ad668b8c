// Registrations of the probe families (once for the test binary).
#include "timeline_probe.h"

REGISTER_TYPE(ProbeTarget);
REGISTER_TYPE(ProbeClip);
REGISTER_TYPE(StiffClip);
REGISTER_TRACK(ProbeTrack, ProbeClip, ProbeTarget);
REGISTER_TRACK(StiffTrack, StiffClip, Object);
