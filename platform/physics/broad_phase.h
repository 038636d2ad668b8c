#pragma once
// Uniform grid over the colliders' boxes, rebuilt at each physics sync, so that a query only
// looks at the colliders near it. Boxes that would cover many cells (floors, big walls) are kept
// in a short list that every query visits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/physics/physics_shape.h"

class BroadPhase {
 public:
  // boxes[i] belongs to slot i; slots with live[i] == 0 are left out.
  void Build(const std::vector<Aabb>& boxes, const std::vector<char>& live);

  // Calls visit(slot) once for each box that overlaps `query`.
  template <class Visit>
  void Overlapping(const Aabb& query, Visit&& visit);

  // Calls visit(slot) for the boxes in the cells the ray crosses, nearest cell first, and stops
  // once reach() (the nearest hit found so far) lies before the next cell. A box may be visited
  // without the ray touching it.
  template <class Visit, class Reach>
  void AlongRay(const Vector3& origin, const Vector3& dir, float maxDistance, Visit&& visit,
                Reach&& reach);

  // Around every box of the last build; false when there was none.
  bool Extent(Aabb& out) const;

 private:
  struct Entry {
    std::uint64_t key;
    int slot;
    bool operator<(const Entry& o) const { return key < o.key || (key == o.key && slot < o.slot); }
  };
  struct Cell {
    std::uint64_t key;
    int begin, end;  // its run of m_entries
  };
  static constexpr int kCellLimit = 1 << 20;
  static constexpr long long kMaxCellsPerBox = 64;
  static constexpr long long kMaxCellsPerQuery = 4096;

  int CellOf(float v) const {
    float c = std::floor(v * m_inverseCell);
    if (!(c == c)) return 0;
    c = std::clamp(c, static_cast<float>(-kCellLimit + 1), static_cast<float>(kCellLimit - 2));
    return static_cast<int>(c);
  }
  static std::uint64_t Key(int x, int y, int z) {
    auto u = [](int v) { return static_cast<std::uint64_t>(v + kCellLimit); };
    return (u(x) << 42) | (u(y) << 21) | u(z);
  }
  std::uint32_t NextStamp();
  const Cell* FindCell(std::uint64_t key) const {
    if (m_table.empty()) return nullptr;
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
      const int c = m_table[i];
      if (c < 0) return nullptr;
      if (m_cells[static_cast<std::size_t>(c)].key == key)
        return &m_cells[static_cast<std::size_t>(c)];
    }
  }
  // The top bits of the product: every part of the key reaches them.
  std::size_t Hash(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> m_hashShift);
  }
  template <class Visit>
  void VisitCell(int x, int y, int z, std::uint32_t stamp, const Aabb* filter, Visit& visit);

  std::vector<Aabb> m_boxes;
  std::vector<Entry> m_entries;  // sorted by key
  std::vector<Cell> m_cells;
  std::vector<int> m_table;  // open addressing over m_cells; -1 is empty
  std::vector<int> m_small;  // slots in the grid
  std::vector<int> m_large;  // slots visited by every query
  std::vector<std::uint32_t> m_stamps;
  std::vector<float> m_sides;
  std::uint32_t m_stamp = 0;
  int m_hashShift = 60;
  float m_cell = 1.f;
  float m_inverseCell = 1.f;
  Aabb m_gridExtent{};  // around the small boxes
  Aabb m_allExtent{};
  bool m_any = false;
};

template <class Visit>
void BroadPhase::VisitCell(int x, int y, int z, std::uint32_t stamp, const Aabb* filter,
                           Visit& visit) {
  const Cell* cell = FindCell(Key(x, y, z));
  if (!cell) return;
  for (int e = cell->begin; e < cell->end; ++e) {
    const int slot = m_entries[static_cast<std::size_t>(e)].slot;
    if (m_stamps[static_cast<std::size_t>(slot)] == stamp) continue;
    m_stamps[static_cast<std::size_t>(slot)] = stamp;
    if (filter && !m_boxes[static_cast<std::size_t>(slot)].Overlaps(*filter)) continue;
    visit(slot);
  }
}

template <class Visit>
void BroadPhase::Overlapping(const Aabb& query, Visit&& visit) {
  for (int slot : m_large)
    if (m_boxes[static_cast<std::size_t>(slot)].Overlaps(query)) visit(slot);
  if (m_small.empty() || !query.Overlaps(m_gridExtent)) return;
  const Vector3 lo = Vector3::Max(query.lo, m_gridExtent.lo);
  const Vector3 hi = Vector3::Min(query.hi, m_gridExtent.hi);
  const int x0 = CellOf(lo.x), y0 = CellOf(lo.y), z0 = CellOf(lo.z);
  const int x1 = CellOf(hi.x), y1 = CellOf(hi.y), z1 = CellOf(hi.z);
  const long long cells = static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1);
  if (cells > kMaxCellsPerQuery) {
    for (int slot : m_small)
      if (m_boxes[static_cast<std::size_t>(slot)].Overlaps(query)) visit(slot);
    return;
  }
  const std::uint32_t stamp = NextStamp();
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      for (int z = z0; z <= z1; ++z) VisitCell(x, y, z, stamp, &query, visit);
}

template <class Visit, class Reach>
void BroadPhase::AlongRay(const Vector3& o, const Vector3& d, float maxDistance, Visit&& visit,
                          Reach&& reach) {
  for (int slot : m_large) visit(slot);
  if (m_small.empty()) return;
  // Clip the ray to the grid.
  const float od[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
  const float lo[3] = {m_gridExtent.lo.x, m_gridExtent.lo.y, m_gridExtent.lo.z};
  const float hi[3] = {m_gridExtent.hi.x, m_gridExtent.hi.y, m_gridExtent.hi.z};
  constexpr float inf = std::numeric_limits<float>::infinity();
  float t0 = 0.f, t1 = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dd[i]) < 1e-12f) {
      if (od[i] < lo[i] || od[i] > hi[i]) return;
      continue;
    }
    float a = (lo[i] - od[i]) / dd[i], b = (hi[i] - od[i]) / dd[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (t0 > t1) return;
  const int first[3] = {CellOf(lo[0]), CellOf(lo[1]), CellOf(lo[2])};
  const int last[3] = {CellOf(hi[0]), CellOf(hi[1]), CellOf(hi[2])};
  int cell[3], step[3];
  float next[3], delta[3];
  for (int i = 0; i < 3; ++i) {
    cell[i] = std::clamp(CellOf(od[i] + dd[i] * t0), first[i], last[i]);
    if (dd[i] > 1e-12f) {
      step[i] = 1;
      next[i] = (static_cast<float>(cell[i] + 1) * m_cell - od[i]) / dd[i];
      delta[i] = m_cell / dd[i];
    } else if (dd[i] < -1e-12f) {
      step[i] = -1;
      next[i] = (static_cast<float>(cell[i]) * m_cell - od[i]) / dd[i];
      delta[i] = -m_cell / dd[i];
    } else {
      step[i] = 0;
      next[i] = inf;
      delta[i] = inf;
    }
  }
  const std::uint32_t stamp = NextStamp();
  for (;;) {
    VisitCell(cell[0], cell[1], cell[2], stamp, nullptr, visit);
    int axis = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
    const float exit = next[axis];
    if (reach() <= exit || exit > t1) return;
    cell[axis] += step[axis];
    if (cell[axis] < first[axis] || cell[axis] > last[axis]) return;
    next[axis] += delta[axis];
  }
}
