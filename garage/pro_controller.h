// ProController: the vehicle kinds each mission needs, the companion kind the garage offers
// beside a mission's first kind, and the delayed start of the mission from the garage.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"

class ProController : public gw::Component {
  GW_COMPONENT(ProController)
 public:
  // The catalogue's kinds; the value is the catalogue index.
  enum class VehicleType {
    Truck,
    Crane,
    ForkLifter,
    Digger,
    DumpTruck,
    TransPortTruck,
    RoadRoller,
    SandThrower,
    ConcreatMachine,
    NewTruck,
  };

  // One mission level: a label and the kinds it uses in the order they are driven (element 0
  // is the vehicle the player starts with). Content writes kinds as their numbers.
  struct LevelType {
    std::string name;
    std::vector<VehicleType> vehicleTypes;
    void Describe(gw::Fields& f);
  };

  // --- content ---------------------------------------------------------------------------------
  std::vector<LevelType> levelType;  // element k describes level k + 1

  // --- class-wide ------------------------------------------------------------------------------
  static inline gw::Ref<ProController> Instance;  // the first controller loaded in the run
  static inline int PreviousNum = 0;              // catalogue index of the mission's first kind
  static inline int nextNum = 0;                  // catalogue index of its companion kind

  static constexpr float kMissionDelay = 2;  // seconds from the garage's choice to "GamePlay"

  // --- operations ------------------------------------------------------------------------------
  // PreviousNum = the first kind of level `levelNum`, nextNum = its companion; a first kind
  // outside the catalogue (or a level the table lacks) keeps both.
  void GetVehiclesNum(int levelNum);
  // Starts the mission: LoadNextScene two seconds later, whatever `num` is.
  void CheckProStatus(int num);
  void LoadNextScene();  // "GamePlay"

  // The companion kind offered beside first kind `first` (0..9).
  static int CompanionOf(int first);

  // --- engine hooks ----------------------------------------------------------------------------
  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<ProController>& m);
  static void Statics(gw::Fields& f);
  void Awake() override;
};
