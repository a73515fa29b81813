// The turntable's turn: a yaw step per frame of scaled time.
#include "garage/turntable.h"

void Turntable::Update() { transform().Rotate(gw::Vec3(0, degreesPerSecond * gw::Time::deltaTime, 0)); }
