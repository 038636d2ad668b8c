#pragma once
// Memory housekeeping. The original engine collects garbage and unloads unused assets here; this
// one owns its memory outright, so a request is only counted for tests to read back.
struct Memory {
  static void ClearMemory();
  // Requests made in the current World.
  static int clearRequests();
};
