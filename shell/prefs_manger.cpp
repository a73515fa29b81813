// The pro-choice accessors: each reads or writes its own key; SetVehicleStatus picks the
// setter by catalogue index.
#include "shell/prefs_manger.h"

#include <array>

#include "engine/prefs/prefs.h"
#include "shell/pref_keys.h"

using gw::PlayerPrefs;

// Keeps one integer per vehicle kind directly in the preference store, with no copy held here, so
// a getter sees what was last written under its key, whoever wrote it. The accessors need no
// component instance and pass values through unchecked. SetVehicleStatus reaches the same setters
// through a table, for callers that hold a catalogue index instead of a kind.
int PrefsManger::GetTruckProStatus() { return PlayerPrefs::GetInt(TruckProKey, 0); }
void PrefsManger::SetTruckProStatus(int value) { PlayerPrefs::SetInt(TruckProKey, value); }
int PrefsManger::GetCraneProStatus() { return PlayerPrefs::GetInt(CraneProKey, 0); }
void PrefsManger::SetCraneProStatus(int value) { PlayerPrefs::SetInt(CraneProKey, value); }
int PrefsManger::GetForkLiftersProStatus() { return PlayerPrefs::GetInt(ForkLiftersProKey, 0); }
void PrefsManger::SetForkLiftersProStatus(int value) { PlayerPrefs::SetInt(ForkLiftersProKey, value); }
int PrefsManger::GetDiggersProStatus() { return PlayerPrefs::GetInt(DiggersProKey, 0); }
void PrefsManger::SetDiggersProStatus(int value) { PlayerPrefs::SetInt(DiggersProKey, value); }
int PrefsManger::GetDumpTruckGandaProStatus() { return PlayerPrefs::GetInt(DumpTruckGandaProKey, 0); }
void PrefsManger::SetDumpTruckGandaProStatus(int value) { PlayerPrefs::SetInt(DumpTruckGandaProKey, value); }
int PrefsManger::GetTransportProStatus() { return PlayerPrefs::GetInt(TransportProKey, 0); }
void PrefsManger::SetTransportProStatus(int value) { PlayerPrefs::SetInt(TransportProKey, value); }
int PrefsManger::GetRollerProStatus() { return PlayerPrefs::GetInt(RollerProKey, 0); }
void PrefsManger::SetRollerProStatus(int value) { PlayerPrefs::SetInt(RollerProKey, value); }
int PrefsManger::GetSandThrowerProStatus() { return PlayerPrefs::GetInt(SandThrowerProKey, 0); }
void PrefsManger::SetSandThrowerProStatus(int value) { PlayerPrefs::SetInt(SandThrowerProKey, value); }
int PrefsManger::GetConcreateMachineProStatus() { return PlayerPrefs::GetInt(ConcreateMachineProKey, 0); }
void PrefsManger::SetConcreateMachineProStatus(int value) { PlayerPrefs::SetInt(ConcreateMachineProKey, value); }
// The default of 0 makes a key that was never written indistinguishable from one stored as 0.
int PrefsManger::GetNewTruckProStatus() { return PlayerPrefs::GetInt(NewTruckProKey, 0); }
void PrefsManger::SetNewTruckProStatus(int value) { PlayerPrefs::SetInt(NewTruckProKey, value); }

// Writes the "Vehicle<n+1>Pro" keys, not the "Vehicle<n>Status" keys its name suggests. Index 4,
// for example, picks SetDumpTruckGandaProStatus and so writes "Vehicle5Pro", the key
// VehicleProKey(4) builds.
void PrefsManger::SetVehicleStatus(int currentVehicle, int value) {
  // Logged ahead of the range check, so a rejected index still leaves a trace.
  gw::LogLine("SetVehicleStatus : " + std::to_string(currentVehicle));
  // Setters in catalogue order.
  static constexpr std::array<void (*)(int), pref_keys::kCatalogueSize> kSetters = {
      &SetTruckProStatus,   &SetCraneProStatus,          &SetForkLiftersProStatus,
      &SetDiggersProStatus, &SetDumpTruckGandaProStatus, &SetTransportProStatus,
      &SetRollerProStatus,  &SetSandThrowerProStatus,    &SetConcreateMachineProStatus,
      &SetNewTruckProStatus};
  // Index 9 is the last one accepted; -1 and 10 return without a write. The size is cast to int to
  // keep the comparison signed.
  if (currentVehicle < 0 || currentVehicle >= int(kSetters.size())) return;
  // If kCatalogueSize grows without a new table entry, the code still compiles, but the added slot
  // is a null pointer that would be called here.
  kSetters[size_t(currentVehicle)](value);
}
