#pragma once
// One injectable button or axis: what was injected since the last sample, and what the frame
// reads. Sampling happens once a frame, so every read within a frame agrees.
#include <vector>

class ButtonChannel {
 public:
  // Down for exactly the next sampled frame (again down if pressed again before the next one).
  void Press();
  // Down from the next sample until released; a hold released before it was sampled still
  // counts as one press.
  void Hold();
  void Release();
  // Extra "held" source for this sample only (a touch standing in for the mouse).
  void Sample(bool alsoHeld = false);

  bool held() const { return m_held; }
  bool down() const { return m_down; }
  bool up() const { return m_up; }

 private:
  bool m_pressPending = false;
  bool m_holdInjected = false;
  bool m_holdUnsampled = false;
  bool m_held = false;
  bool m_down = false;
  bool m_up = false;
};

class AxisChannel {
 public:
  // Held until changed.
  void Set(float value) { m_value = value; }
  // `total` spread evenly over the next `frames` samples; the last one takes what rounding left.
  void DragFrames(float total, int frames);
  // `total` spread over `seconds` of real time, in proportion to each frame's length, so the sum
  // is the same at any frame rate.
  void DragSeconds(float total, double seconds);
  void Sample(double unscaledDeltaTime);

  float value() const { return m_sampled; }

 private:
  struct Drag {
    float total = 0;
    float given = 0;
    int framesLeft = 0;   // by frames when > 0
    double duration = 0;  // by time otherwise
    double elapsed = 0;
    int frames = 0;
  };
  float m_value = 0;
  float m_sampled = 0;
  std::vector<Drag> m_drags;
};
