#pragma once
// The device screen of the current World. Settable for tests and the program (0 included).
struct Screen {
  static int width();
  static int height();
  static float dpi();
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  static int sleepTimeout();
  static void sleepTimeout(int value);
  static constexpr int NeverSleep = -1;
};
