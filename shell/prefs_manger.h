// PrefsManger: typed accessors for the ten pro-choice keys ("Vehicle1Pro" ... "Vehicle10Pro"),
// one getter and setter per vehicle kind, and SetVehicleStatus by catalogue index.
#pragma once

#include "engine/core/core.h"

class PrefsManger : public gw::Component {
  GW_COMPONENT(PrefsManger)
 public:
  // Key of each kind; the number is the catalogue index plus one.
  static constexpr const char* TruckProKey = "Vehicle1Pro";
  static constexpr const char* CraneProKey = "Vehicle2Pro";
  static constexpr const char* ForkLiftersProKey = "Vehicle3Pro";
  static constexpr const char* DiggersProKey = "Vehicle4Pro";
  static constexpr const char* DumpTruckGandaProKey = "Vehicle5Pro";
  static constexpr const char* TransportProKey = "Vehicle6Pro";
  static constexpr const char* RollerProKey = "Vehicle7Pro";
  static constexpr const char* SandThrowerProKey = "Vehicle8Pro";
  static constexpr const char* ConcreateMachineProKey = "Vehicle9Pro";
  static constexpr const char* NewTruckProKey = "Vehicle10Pro";

  // Getters read with default 0; setters write their argument.
  static int GetTruckProStatus();
  static void SetTruckProStatus(int value);
  static int GetCraneProStatus();
  static void SetCraneProStatus(int value);
  static int GetForkLiftersProStatus();
  static void SetForkLiftersProStatus(int value);
  static int GetDiggersProStatus();
  static void SetDiggersProStatus(int value);
  static int GetDumpTruckGandaProStatus();
  static void SetDumpTruckGandaProStatus(int value);
  static int GetTransportProStatus();
  static void SetTransportProStatus(int value);
  static int GetRollerProStatus();
  static void SetRollerProStatus(int value);
  static int GetSandThrowerProStatus();
  static void SetSandThrowerProStatus(int value);
  static int GetConcreateMachineProStatus();
  static void SetConcreateMachineProStatus(int value);
  static int GetNewTruckProStatus();
  static void SetNewTruckProStatus(int value);

  // Writes `value` through the setter of catalogue index `currentVehicle` (0 truck ... 9 new
  // truck); any other index writes nothing. Logs the index first.
  static void SetVehicleStatus(int currentVehicle, int value);
};
