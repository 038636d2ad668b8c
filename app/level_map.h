#pragma once
// The top-down picture of a run: the player's and every navigation agent's positions are sampled
// after each frame, and the loaded level is drawn over them when the run ends.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/image/rgba_image.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

class NavMeshAgent;

namespace level_map {

inline constexpr int kMaxSize = 1024;  // pixels on the longer side
inline constexpr int kMargin = 40;     // pixels around the level; the scale bar sits below it

// Static colliders are shaded by the height of their top: the lowest like kGround, the highest
// like kWall.
inline constexpr Rgba kBackground{250, 250, 250, 255};
inline constexpr Rgba kGround{205, 205, 205, 255};
inline constexpr Rgba kWall{70, 70, 70, 255};
inline constexpr Rgba kMesh{110, 170, 235, 200};
inline constexpr Rgba kMeshEdge{50, 110, 200, 255};
inline constexpr Rgba kLink{240, 140, 0, 255};
inline constexpr Rgba kAgentTrack{200, 40, 40, 255};
inline constexpr Rgba kAgentPath{230, 0, 230, 255};
inline constexpr Rgba kGuideLine{0, 170, 0, 255};
inline constexpr Rgba kPlayerTrack{20, 20, 20, 255};
inline constexpr Rgba kPlayerStart{255, 200, 0, 255};
inline constexpr Rgba kScaleBar{0, 0, 0, 255};

// Positions seen from above, in strokes: a jump (a warp, a new level) starts a new stroke.
struct Track {
  std::vector<std::vector<Vector3>> strokes;
  void Add(const Vector3& position);
};

// Where the ground lands in the picture: x to the right, z up, `scale` pixels a metre.
struct View {
  float minX = 0.f;
  float maxZ = 0.f;
  float scale = 1.f;
  Vector2 ToPixel(const Vector3& p) const {
    return {kMargin + (p.x - minX) * scale, kMargin + (maxZ - p.z) * scale};
  }
};

class Recorder {
 public:
  // Notes where the player and each enabled agent stand now; call once a frame.
  void Sample();
  // The loaded scenes as they stand now, with the tracks sampled so far.
  // `view`, when given, receives where the ground was drawn.
  RgbaImage Draw(View* view = nullptr) const;
  bool Write(const std::filesystem::path& file, std::string& error, View* view = nullptr) const;

  const Track& player() const { return m_player; }

 private:
  struct AgentTrack {
    Ref<NavMeshAgent> agent;
    Track track;
  };
  Track m_player;
  std::vector<AgentTrack> m_agents;
};

}  // namespace level_map
