#pragma once
// The camera information on a season light (and on the battle camera path
// nodes): the realm camera reads the near fog distances and the curve that
// blends them into the season's fog by zoom; the battle camera paths read
// the timing, the curve and the height.
#include "engine/core/object.h"
#include "shell/Easing.h"

namespace ZarizadirEzoder {

class CameraInfo : public engine::Component {
 public:
  float Time = 0;
  float WaitTime = 0;
  Easing::Equation Curve = Easing::Equation::Linear;
  bool AutoHeight = false;
  float Height = 0;
  float FogNear = 0;
  float FogFar = 0;

  template <class V>
  void visit(V& v) {
    v("Time", Time);
    v("WaitTime", WaitTime);
    v("Curve", Curve);
    v("AutoHeight", AutoHeight);
    v("Height", Height);
    v("FogNear", FogNear);
    v("FogFar", FogFar);
  }
};

}  // namespace ZarizadirEzoder
