#pragma once
// The World's virtual cameras and brains: which camera is live, and when each brain updates.
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"

class VirtualCamera;
class CameraBrain;

class CameraSystem : public WorldServiceOf<CameraSystem> {
 public:
  explicit CameraSystem(World& world);

  // Virtual cameras join when enabled (that is their activation) and leave when disabled.
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(CameraBrain& brain);
  void Remove(CameraBrain& brain);

  // Highest priority among the live cameras; ties go to the most recently activated.
  VirtualCamera* Best() const;

 private:
  void UpdateBrains(bool fixedStep);

  std::vector<Ref<VirtualCamera>> m_cameras;
  std::vector<Ref<CameraBrain>> m_brains;
  std::uint64_t m_nextActivation = 1;
};
