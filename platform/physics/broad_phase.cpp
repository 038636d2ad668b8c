/*
 * Sorts boxes into a grid of cells found through a hash table. Build picks a cell size, lists each
 * small box under the cells it covers, sorts these entries into one run per cell and indexes the
 * runs. Boxes that are not finite or cover too many cells go to m_large instead. Each Build
 * replaces the previous contents.
 */
#include "platform/physics/broad_phase.h"

namespace {
bool Finite(const Aabb& b) {
  return std::isfinite(b.lo.x) && std::isfinite(b.lo.y) && std::isfinite(b.lo.z) &&
         std::isfinite(b.hi.x) && std::isfinite(b.hi.y) && std::isfinite(b.hi.z);
}
Aabb Union(const Aabb& a, const Aabb& b) {
  return {Vector3::Min(a.lo, b.lo), Vector3::Max(a.hi, b.hi)};
}
}  // namespace

void BroadPhase::Build(const std::vector<Aabb>& boxes, const std::vector<char>& live) {
  m_boxes = boxes;
  m_entries.clear();
  m_small.clear();
  m_large.clear();
  m_sides.clear();
  m_stamps.assign(boxes.size(), 0u);
  m_stamp = 0;
  m_any = false;

  // Cells about twice the size of a typical collider.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!live[i] || !Finite(boxes[i])) continue;
    Vector3 s = boxes[i].hi - boxes[i].lo;
    m_sides.push_back(std::max({s.x, s.y, s.z}));
  }
  if (!m_sides.empty()) {
    auto mid = m_sides.begin() + static_cast<std::ptrdiff_t>(m_sides.size() / 2);
    // The median keeps one huge box from inflating the cells: sides 1, 1 and 40 give a cell of 2.
    std::nth_element(m_sides.begin(), mid, m_sides.end());
    m_cell = std::clamp(*mid * 2.f, 0.25f, 256.f);
  } else {
    m_cell = 1.f;
  }
  m_inverseCell = 1.f / m_cell;

  bool anySmall = false;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!live[i]) continue;
    const int slot = static_cast<int>(i);
    const Aabb& b = boxes[i];
    if (Finite(b)) {
      m_allExtent = m_any ? Union(m_allExtent, b) : b;
      m_any = true;
    }
    const int x0 = CellOf(b.lo.x), y0 = CellOf(b.lo.y), z0 = CellOf(b.lo.z);
    const int x1 = CellOf(b.hi.x), y1 = CellOf(b.hi.y), z1 = CellOf(b.hi.z);
    // The cast makes the product 64-bit; 2000 cells per axis would overflow an int.
    const long long cells = static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1);
    if (!Finite(b) || cells > kMaxCellsPerBox) {
      m_large.push_back(slot);
      continue;
    }
    m_small.push_back(slot);
    m_gridExtent = anySmall ? Union(m_gridExtent, b) : b;
    anySmall = true;
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        for (int z = z0; z <= z1; ++z) m_entries.push_back({Key(x, y, z), slot});
  }
  // The loop below starts a run whenever the key changes, so entries of one cell must be adjacent.
  std::sort(m_entries.begin(), m_entries.end());

  m_cells.clear();
  for (std::size_t e = 0; e < m_entries.size(); ++e) {
    if (m_cells.empty() || m_cells.back().key != m_entries[e].key)
      m_cells.push_back({m_entries[e].key, static_cast<int>(e), static_cast<int>(e)});
    m_cells.back().end = static_cast<int>(e) + 1;
  }
  // The size stays a power of two for the mask, and at least twice the cell count so that probing
  // finds a free slot. Ten cells give 32 slots and a shift of 59.
  std::size_t size = 16;
  m_hashShift = 60;
  while (size < m_cells.size() * 2) {
    size *= 2;
    --m_hashShift;
  }
  m_table.assign(size, -1);
  const std::size_t mask = size - 1;
  for (std::size_t c = 0; c < m_cells.size(); ++c) {
    std::size_t i = Hash(m_cells[c].key) & mask;
    while (m_table[i] >= 0) i = (i + 1) & mask;
    m_table[i] = static_cast<int>(c);
  }
}

bool BroadPhase::Extent(Aabb& out) const {
  // With no finite live box, `out` is left untouched.
  if (!m_any) return false;
  out = m_allExtent;
  return true;
}

std::uint32_t BroadPhase::NextStamp() {
  // On wrap-around old stamps could match new ones, so all are cleared and 0 is skipped.
  if (++m_stamp == 0) {
    std::fill(m_stamps.begin(), m_stamps.end(), 0u);
    m_stamp = 1;
  }
  return m_stamp;
}
