#pragma once
// The agent and voxel sizes a navigation mesh is baked for, and the scene component that sets them.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.f;
  float agentClimb = 0.4f;     // the highest step an agent walks up
  float agentSlope = 45.f;     // the steepest walkable slope, in degrees
  float cellSize = 1.f / 6.f;  // voxel width: walls and edges are followed to about this

  // Voxel height: half the width keeps steps and slopes as exact as the outline.
  float cellHeight() const { return cellSize * 0.5f; }

  struct Problem {
    const char* field;
    std::string why;
  };
  // One entry per value out of range; empty when the set can be baked.
  std::vector<Problem> Validate() const;
};

// Placed once in a scene (the first enabled one wins when several scenes are loaded). Without
// one, the mesh is baked with the defaults above.
class NavMeshSettings : public Behaviour {
 public:
  float agentRadius = NavMeshBuildSettings{}.agentRadius;
  float agentHeight = NavMeshBuildSettings{}.agentHeight;
  float agentClimb = NavMeshBuildSettings{}.agentClimb;
  float agentSlope = NavMeshBuildSettings{}.agentSlope;
  float cellSize = NavMeshBuildSettings{}.cellSize;

  NavMeshBuildSettings Values() const {
    return {agentRadius, agentHeight, agentClimb, agentSlope, cellSize};
  }
  // A scene with navigation content has its mesh baked, and its errors told, as it activates.
  void OnEnable() override;
  static void Describe(TypeInfo<NavMeshSettings>& t);
};
