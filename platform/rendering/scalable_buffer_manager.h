#pragma once
// The dynamic-resolution buffers of the current World, as a fraction of full size. Only cameras
// that allow dynamic resolution would draw at this size.
struct ScalableBufferManager {
  // Each factor is kept within 0..1.
  static void ResizeBuffers(float widthScale, float heightScale);
  static float widthScaleFactor();
  static float heightScaleFactor();
  // How many times ResizeBuffers was called in this World.
  static int resizeCount();
};
