/*
 * Keeps callbacks with their due times in one list and hands them over once per frame or on
 * demand. OnFrame and Pump take a batch under m_mutex and pass it to Deliver, which runs it in
 * place or gives it to WorkerLoop and blocks on m_done until the batch has run. Callbacks run with
 * the mutex released, so they can schedule more; such items stay in the list for a later frame or
 * Pump.
 */
#include "platform/ads_sdk/sdk_dispatcher.h"

#include <algorithm>
#include <utility>

#include "platform/core/guarded_call.h"
#include "platform/core/main_thread.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

SdkDispatcher::SdkDispatcher(World& world, DeliveryThread thread)
    : m_world(world), m_thread(thread), m_now(world.UnscaledTime()) {
  if (m_thread == DeliveryThread::Worker) m_worker = std::thread([this] { WorkerLoop(); });
  m_world.AddPhaseHook(FramePhase::Input, [this] { OnFrame(); });
}

SdkDispatcher::~SdkDispatcher() {
  Shutdown();
}

void SdkDispatcher::Shutdown() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    m_pending.clear();
  }
  m_wake.notify_all();
  // Waits for callbacks that are already running. The lock is released before this, as the worker
  // needs it to see m_stop.
  if (m_worker.joinable()) m_worker.join();
}

void SdkDispatcher::Schedule(double delaySeconds, std::function<void()> callback) {
  std::lock_guard lock(m_mutex);
  if (m_stop) return;
  // The due time counts from the last frame's clock, which lets any thread schedule without
  // touching the world: with m_now at 10.0 and a delay of 0.1 the item is due at 10.1. A negative
  // delay counts as 0, and the sequence number keeps equal due times in scheduling order.
  m_pending.push_back({m_now + std::max(0.0, delaySeconds), m_nextSeq++, std::move(callback)});
}

std::size_t SdkDispatcher::Pending() const {
  std::lock_guard lock(m_mutex);
  return m_pending.size();
}

void SdkDispatcher::SetPumped(bool pumped) {
  std::lock_guard lock(m_mutex);
  m_pumped = pumped;
}

bool SdkDispatcher::Pumped() const {
  std::lock_guard lock(m_mutex);
  return m_pumped;
}

template <class Pred>
std::vector<std::function<void()>> SdkDispatcher::TakeLocked(Pred take) {
  std::stable_sort(m_pending.begin(), m_pending.end(), [](const Item& a, const Item& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  std::vector<std::function<void()>> batch;
  std::vector<Item> kept;
  for (Item& item : m_pending) {
    if (take(item))
      batch.push_back(std::move(item.callback));
    else
      kept.push_back(std::move(item));
  }
  m_pending = std::move(kept);
  return batch;
}

std::size_t SdkDispatcher::Pump() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(m_mutex);
    batch = TakeLocked([](const Item&) { return true; });
  }
  const std::size_t n = batch.size();
  Deliver(std::move(batch));
  return n;
}

void SdkDispatcher::OnFrame() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(m_mutex);
    m_now = m_world.UnscaledTime();
    if (m_pumped || m_pending.empty()) return;
    const double now = m_now;
    batch = TakeLocked([now](const Item& item) { return TimeReached(now, item.due); });
  }
  Deliver(std::move(batch));
}

void SdkDispatcher::Deliver(std::vector<std::function<void()>> batch) {
  if (batch.empty()) return;
  if (m_thread == DeliveryThread::Main) {
    for (auto& callback : batch) GuardedCall(nullptr, "an SDK callback", callback);
    return;
  }
  std::unique_lock lock(m_mutex);
  if (m_stop) return;
  m_batch = std::move(batch);
  m_batchRunning = true;
  m_wake.notify_all();
  // m_stop is part of the condition so that a shutdown ends the wait even if the batch never ran.
  m_done.wait(lock, [this] { return !m_batchRunning || m_stop; });
}

void SdkDispatcher::WorkerLoop() {
  std::unique_lock lock(m_mutex);
  while (true) {
    m_wake.wait(lock, [this] { return m_stop || m_batchRunning; });
    if (m_stop) break;
    auto batch = std::move(m_batch);
    m_batch.clear();
    lock.unlock();
    for (auto& callback : batch) GuardedCall(nullptr, "an SDK callback", callback);
    // Destroys the callbacks, and what they captured, before the main thread is told that the
    // batch is done.
    batch.clear();
    lock.lock();
    m_batchRunning = false;
    m_done.notify_all();
  }
  m_batchRunning = false;
  m_done.notify_all();
}
