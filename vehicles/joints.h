// The joint step shared by every machine controller: a hinged part read, folded, moved by a
// fixed rate while its hydraulic slider is pushed past a dead zone, clamped and written back.
#pragma once

#include "engine/core/core.h"

namespace joints {

// An Euler angle read in [0, 360) folded into (-180, 180]: a - 360 when a > 180.
float Fold(float degrees);
// lo when v < lo, else hi when v > hi, else v.
float Clamp(float v, float lo, float hi);

// Where a hinge turns and how it is written back.
enum class Axis {
  WorldX,  // world X angle; the world Y and Z angles are kept (limits hold against the horizon)
  LocalX,  // local X angle; written as (a, 0, 0)
  LocalY,  // local Y angle; written as (0, a, 0)
};

// One hinge of a machine's joint table.
struct Hinge {
  Axis axis = Axis::LocalX;
  float deadZone = 0;    // the slider moves the hinge only when > deadZone or < -deadZone
  float pushRate = 0;    // degrees per second while the slider is above the dead zone;
                         // the opposite while it is below it
  float lo = 0, hi = 0;  // limits, degrees
};

// Turns `part` by `delta` degrees on `axis`: read, fold, add, clamp to [lo, hi], write back.
void Step(gw::Transform& part, Axis axis, float delta, float lo, float hi);

// The slider's two tests, each reading `slider` afresh: above the dead zone the hinge steps by
// pushRate x frame time, then below the negative dead zone by -pushRate x frame time. An unset
// part does nothing (its controller reported it when it woke).
void Drive(const gw::Ref<gw::Transform>& part, const float& slider, const Hinge& hinge);

}  // namespace joints

// A gate hinged about its local X axis within limits from content: the digger's gate, the
// dump truck's tailgate and the transporter's loading gate.
struct GateHinge {
  gw::Ref<gw::Transform> TruckGate;
  float min = 0, max = 0;  // degrees

  // "TruckGate", "min", "max".
  void DescribeGate(gw::Fields& f);
  // Moves the gate from `slider` past `deadZone` at `pushRate` degrees per second while pushed
  // (the opposite while pulled), written as (a, 0, 0).
  void MoveGate(const float& slider, float deadZone, float pushRate) const;
};
