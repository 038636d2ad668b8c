#pragma once
// When and on which thread an SDK stand-in delivers its callbacks.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class World;

// The thread an SDK raises its callbacks on.
enum class DeliveryThread {
  Worker,  // a thread of the SDK's own
  Main,    // the SDK's dispatcher on the main thread
};

// Delays count the engine's real time (the unscaled clock), so answers keep coming while the
// time scale is 0, and a run plays the same way every time. Once per frame, at step 4 after the
// main-thread queue, the callbacks that are due are delivered: on the main thread at once, or on
// the worker while the main thread waits for it to finish them. What a worker callback posts with
// MainThread::Post therefore runs at step 4 of the next frame, in the order it was posted.
// Pumped: nothing is delivered by the frame; Pump delivers, whatever the delays, in the order of
// due time, then of scheduling.
class SdkDispatcher {
 public:
  SdkDispatcher(World& world, DeliveryThread thread);
  ~SdkDispatcher();
  SdkDispatcher(const SdkDispatcher&) = delete;
  SdkDispatcher& operator=(const SdkDispatcher&) = delete;

  // From any thread.
  void Schedule(double delaySeconds, std::function<void()> callback);
  std::size_t Pending() const;

  void SetPumped(bool pumped);
  bool Pumped() const;
  // Delivers what is pending now (not what those callbacks schedule); returns how many. Main
  // thread only.
  std::size_t Pump();

  DeliveryThread Thread() const { return m_thread; }
  // Stops the worker and drops what is pending: nothing is delivered after it returns.
  void Shutdown();

 private:
  struct Item {
    double due;
    std::uint64_t seq;
    std::function<void()> callback;
  };

  void OnFrame();
  // Takes the items that `take` accepts, in delivery order.
  template <class Pred>
  std::vector<std::function<void()>> TakeLocked(Pred take);
  void Deliver(std::vector<std::function<void()>> batch);
  void WorkerLoop();

  World& m_world;
  const DeliveryThread m_thread;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::vector<Item> m_pending;
  std::vector<std::function<void()>> m_batch;
  bool m_batchRunning = false;
  bool m_stop = false;
  bool m_pumped = false;
  double m_now = 0;
  std::uint64_t m_nextSeq = 0;
  std::thread m_worker;
};
