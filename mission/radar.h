// The radar: RadarScript moves the rig over the driven vehicle, turns the heading arrow and
// shows a marker on the destination, or on the radar's edge when the destination lies farther
// than its radius; RadarObjectScript registers a vehicle and its destination with it.
#pragma once

#include <vector>

#include "engine/core/core.h"

class RadarScript : public gw::Component {
  GW_COMPONENT(RadarScript)
 public:
  gw::Ref<gw::GameObject> radarPrefab;                 // the marker template
  float switchDistance = 0;                            // the radar's radius, world units
  gw::Ref<gw::GameObject> Arrow;                       // the heading arrow
  std::vector<gw::Ref<gw::GameObject>> radarObjecs;    // markers on the destination
  std::vector<gw::Ref<gw::GameObject>> borderObjects;  // edge markers, same index

  static inline gw::Ref<RadarScript> instance;
  static inline gw::Ref<gw::GameObject> trackedObjects;  // the current destination
  static inline gw::Ref<gw::Transform> helpTransform;    // reference point on the driven vehicle

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<RadarScript>& m);
  static void Statics(gw::Fields& f);
  static void ResetStatics();

  void Awake() override;
  void Update() override;

  // Builds a marker and an edge marker on the destination `trackedObjects`.
  void creatRadarObjects();
  // Removes every marker; the next vehicle's registration builds new ones.
  void ChangeTrackedObjects();
};

class RadarObjectScript : public gw::Component {
  GW_COMPONENT(RadarObjectScript)
 public:
  gw::Ref<gw::Transform> helpTrans;    // the vehicle's reference point, a child of its body
  gw::Ref<gw::GameObject> targetObjs;  // the destination of this vehicle's stage

  void Describe(gw::Fields& f) override;

  // Registers this vehicle and its destination with the radar and shows the destination.
  void Start() override;
  // Keeps the radar on this vehicle (the one whose component ran last).
  void Update() override;
};
