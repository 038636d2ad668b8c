/*
 * Start hands its own object to DontDestroyOnLoad, nothing more.
 */
#include "meta/BGM.h"

#include "platform/core.h"

void BGM::Start() {
  DontDestroyOnLoad(&gameObject());
}

REGISTER_TYPE(BGM);
