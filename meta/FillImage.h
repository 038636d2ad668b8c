#pragma once
// Fills a UI image at a steady rate (FillAmount x Speed per second), for decorative bars.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class Image;

class FillImage : public Behaviour {
 public:
  Ref<Image> image;
  float FillAmount = 0;
  float Speed = 0;

  void Start() override;

  static void Describe(TypeInfo<FillImage>& t);

 private:
  Routine Fill();
};
