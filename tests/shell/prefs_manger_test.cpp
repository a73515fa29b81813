// The pro-choice accessors and the per-vehicle key builders: every kind reads and writes its
// own key, SetVehicleStatus dispatches by catalogue index and ignores indices outside 0..9.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/shell_test_util.h"

namespace shell_test {
namespace {

using gw::PlayerPrefs;

// Checks that every get/set pair in the table works on exactly one stored key, and that
// SetVehicleStatus reaches the same keys by index. Two tests walk the same table, one calling the
// setter directly and one going through the index. Both empty the store for each row and then
// compare the complete key list, so a write to a neighbour's key fails too.
struct Accessor {
  const char* key;
  int catalogueIndex;
  int (*get)();
  void (*set)(int);
};

// Key numbers run one ahead of the catalogue index: index 0 belongs to Vehicle1Pro and index 9 to
// Vehicle10Pro.
const std::vector<Accessor> kAccessors = {
    {"Vehicle1Pro", 0, &PrefsManger::GetTruckProStatus, &PrefsManger::SetTruckProStatus},
    {"Vehicle2Pro", 1, &PrefsManger::GetCraneProStatus, &PrefsManger::SetCraneProStatus},
    {"Vehicle3Pro", 2, &PrefsManger::GetForkLiftersProStatus, &PrefsManger::SetForkLiftersProStatus},
    {"Vehicle4Pro", 3, &PrefsManger::GetDiggersProStatus, &PrefsManger::SetDiggersProStatus},
    {"Vehicle5Pro", 4, &PrefsManger::GetDumpTruckGandaProStatus, &PrefsManger::SetDumpTruckGandaProStatus},
    {"Vehicle6Pro", 5, &PrefsManger::GetTransportProStatus, &PrefsManger::SetTransportProStatus},
    {"Vehicle7Pro", 6, &PrefsManger::GetRollerProStatus, &PrefsManger::SetRollerProStatus},
    {"Vehicle8Pro", 7, &PrefsManger::GetSandThrowerProStatus, &PrefsManger::SetSandThrowerProStatus},
    {"Vehicle9Pro", 8, &PrefsManger::GetConcreateMachineProStatus, &PrefsManger::SetConcreateMachineProStatus},
    {"Vehicle10Pro", 9, &PrefsManger::GetNewTruckProStatus, &PrefsManger::SetNewTruckProStatus},
};

// The keys stored right now, in key order.
std::vector<std::string> StoredKeys() {
  std::vector<std::string> keys;
  for (const auto& e : PlayerPrefs::All()) keys.push_back(e.key);
  return keys;
}

using PrefsMangerTest = ShellTest;

TEST_F(PrefsMangerTest, EachAccessorOwnsItsKey) {
  for (const Accessor& a : kAccessors) {
    SCOPED_TRACE(a.key);
    // Clears the previous row's key, which would otherwise appear in the list compared below.
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(a.get(), 0) << "absent key reads 0";
    // A value other than 0 and 1 shows that the number is stored as given and not reduced to a
    // flag.
    a.set(7);
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{a.key});
    EXPECT_EQ(PlayerPrefs::GetInt(a.key), 7);
    EXPECT_EQ(a.get(), 7);
    EXPECT_EQ(pref_keys::VehicleProKey(a.catalogueIndex), a.key);
  }
}

TEST_F(PrefsMangerTest, SetVehicleStatusWritesThroughTheSetterOfItsIndex) {
  for (const Accessor& a : kAccessors) {
    SCOPED_TRACE(a.key);
    PlayerPrefs::DeleteAll();
    // The index searched for in the log must come from this row's call.
    gw::ClearLog();
    PrefsManger::SetVehicleStatus(a.catalogueIndex, 1);
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{a.key});
    EXPECT_EQ(a.get(), 1);
    EXPECT_TRUE(gw::LogContains(std::to_string(a.catalogueIndex)));
    PrefsManger::SetVehicleStatus(a.catalogueIndex, 0);
    EXPECT_EQ(a.get(), 0);
  }
}

TEST_F(PrefsMangerTest, SetVehicleStatusOutsideTheCatalogueWritesNothing) {
  // -1 and 10 lie directly outside the valid range 0..9. Nothing is cleared between the rounds, so
  // a stray write stays visible in the later ones.
  for (int index : {-1, 10, 11, 1000}) {
    SCOPED_TRACE(index);
    PrefsManger::SetVehicleStatus(index, 1);
    EXPECT_TRUE(StoredKeys().empty());
  }
}

// Needs no fixture, as the builders only compose strings. Status and video keys use the index
// unchanged while pro keys add one, so index 9 gives Vehicle9Status but Vehicle10Pro.
TEST(PrefKeys, PerVehicleKeysFollowTheCatalogueIndex) {
  EXPECT_EQ(pref_keys::VehicleStatusKey(0), "Vehicle0Status");
  EXPECT_EQ(pref_keys::VehicleStatusKey(9), "Vehicle9Status");
  EXPECT_EQ(pref_keys::VehicleProKey(0), "Vehicle1Pro");
  EXPECT_EQ(pref_keys::VehicleProKey(9), "Vehicle10Pro");
  for (int n = 0; n < pref_keys::kCatalogueSize; ++n) EXPECT_NE(pref_keys::VehicleProKey(n), "Vehicle0Pro");
  EXPECT_EQ(pref_keys::WatchVideoKey(3), "GetWatchVideo3");
}

}  // namespace
}  // namespace shell_test
