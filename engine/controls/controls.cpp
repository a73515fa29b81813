// The live bindings: read from the preference store on first use of an app run, rebound with
// conflict checks and swaps, restored to defaults; the slider ties and the device last used.
#include "engine/controls/controls.h"

#include <cassert>
#include <climits>
#include <map>

#include "engine/prefs/prefs.h"

namespace gw {
namespace {

struct State {
  // True only after a load from an open store; defaults taken without one leave it false, so that
  // Get tries again.
  bool loaded = false;
  // Codes by action id and slot, 0 for an empty slot. The transparent comparison lets a
  // string_view be looked up without building a string.
  std::map<std::string, std::array<int, kSlotCount>, std::less<>> bound;
  // Grows with each load, stored change and restore, so a reader can compare it to notice new
  // bindings.
  uint64_t revision = 1;
  std::vector<std::pair<RefBase, std::string>> sliders;
  Device lastDevice = Device::Keyboard;
};

// Gives keys such as "Bind.BoomUp.altKey". Changing an action id or a slot name would cut players
// off from their saved bindings.
std::string PrefKey(std::string_view action, Slot slot) {
  return "Bind." + std::string(action) + "." + std::string(SlotName(slot));
}

std::string DeviceName(Device d) { return d == Device::Keyboard ? "keyboard key" : "pad input"; }

std::string Describe(int code) {
  const BindableInput* in = Controls::FindInput(code);
  return in ? "\"" + std::string(in->name) + "\"" : "nothing";
}

// The stored code of a slot, or its default when absent or damaged (with one error line).
int StoredOrDefault(const ActionDef& a, Slot slot) {
  const int def = a.defaults[size_t(slot)];
  const std::string key = PrefKey(a.id, slot);
  if (!PlayerPrefs::HasKey(key)) return def;
  // INT_MIN stands for a key that holds no integer, and no input has that code.
  const int stored = PlayerPrefs::GetInt(key, INT_MIN);
  const BindableInput* in = Controls::FindInput(stored);
  // A stored 0 is a slot left empty on purpose and wins over the default. Other codes must belong
  // to the slot's device: 500, a pad input, in a key slot falls back to the default.
  if (stored == 0 || (in && in->device == DeviceOf(slot))) return stored;
  const std::string what = stored == INT_MIN ? "no whole number" : std::to_string(stored);
  LogError("Controls: stored binding \"" + key + "\" holds " + what + ", which is no " + DeviceName(DeviceOf(slot)) +
           "; the default " + Describe(def) + " applies");
  return def;
}

// Reads the bindings from the store, or takes the defaults while no store is open (a test
// without one); a store opened later is read then.
void Load(State& s) {
  const bool fromStore = PlayerPrefs::IsOpen();
  for (const ActionDef& a : Controls::Actions()) {
    auto& slots = s.bound[std::string(a.id)];
    for (int i = 0; i < kSlotCount; ++i)
      slots[size_t(i)] = fromStore ? StoredOrDefault(a, Slot(i)) : a.defaults[size_t(i)];
  }
  s.loaded = fromStore;
  ++s.revision;
}

State& Get() {
  static State* state = [] {
    // The reset assigns into the same object, so the pointer stays good and the next Get loads
    // again.
    RegisterStaticsReset([] { *state = State{}; });
    return new State();
  }();
  // Loads when there are no bindings yet, or when a store has opened since the defaults were
  // taken. Load must not call Get, or it would come back here before loaded is set.
  if (!state->loaded && (state->bound.empty() || PlayerPrefs::IsOpen())) Load(*state);
  return *state;
}

// The id must be a known action. The reference points into a map node, which later loads overwrite
// in place.
std::array<int, kSlotCount>& SlotsOf(std::string_view action) {
  auto it = Get().bound.find(action);
  assert(it != Get().bound.end() && "Controls: expected the id of an action from Controls::Actions()");
  return it->second;
}

// Keeps memory, store and revision in step. An emptied slot is written as 0 instead of being
// deleted, since a missing key would bring the default back.
void Store(std::string_view action, Slot slot, int code) {
  SlotsOf(action)[size_t(slot)] = code;
  PlayerPrefs::SetInt(PrefKey(action, slot), code);
  ++Get().revision;
}

// Driving actions are live with everything; joint actions only with their own machine's.
bool LiveTogether(ActionGroup a, ActionGroup b) {
  return a == ActionGroup::Driving || b == ActionGroup::Driving || a == b;
}

}  // namespace

// Null for an empty slot, as no input has code 0.
const BindableInput* Controls::Bound(std::string_view action, Slot slot) {
  return FindInput(SlotsOf(action)[size_t(slot)]);
}

// The alternate slot is shown only when the first one is empty; null means the device has no
// binding for the action.
const BindableInput* Controls::Shown(std::string_view action, Device device) {
  const Slot first = device == Device::Keyboard ? Slot::Key : Slot::Pad;
  const Slot second = device == Device::Keyboard ? Slot::AltKey : Slot::AltPad;
  if (const BindableInput* in = Bound(action, first)) return in;
  return Bound(action, second);
}

uint64_t Controls::revision() { return Get().revision; }

// Finds the first other slot, in action order, that holds the code among actions live together
// with this one. BoomUp may share 'r' with BedUp, because crane and truck differ, but 'w' clashes
// with Throttle.
std::optional<BindingRef> Controls::ConflictOf(std::string_view action, Slot slot, int code) {
  const ActionDef* self = FindAction(action);
  assert(self && "Controls: expected the id of an action from Controls::Actions()");
  if (code == 0) return std::nullopt;
  for (const ActionDef& other : Actions()) {
    if (!LiveTogether(self->group, other.group)) continue;
    const auto& slots = SlotsOf(other.id);
    for (int s = 0; s < kSlotCount; ++s) {
      // Only the very slot being bound is skipped; the action's other slots count as conflicts.
      const bool same = other.id == action && Slot(s) == slot;
      if (!same && slots[size_t(s)] == code) return BindingRef{std::string(other.id), Slot(s)};
    }
  }
  return std::nullopt;
}

// On a conflict nothing changes and the holder is returned; an empty result means the binding is
// in place.
std::optional<BindingRef> Controls::Rebind(std::string_view action, Slot slot, int code) {
  const BindableInput* in = FindInput(code);
  assert((code == 0 || (in && in->device == DeviceOf(slot))) && "Controls: expected an input of the slot's device");
  (void)in;
  if (auto conflict = ConflictOf(action, slot, code)) return conflict;
  if (SlotsOf(action)[size_t(slot)] != code) Store(action, slot, code);
  return std::nullopt;
}

void Controls::RebindSwapping(std::string_view action, Slot slot, int code) {
  // Read before anything is stored, because the holder of the code receives it. Moving BoomUp from
  // 'r' to 't' gives ArmUp 'r'.
  const int old = SlotsOf(action)[size_t(slot)];
  if (auto conflict = ConflictOf(action, slot, code)) Store(conflict->action, conflict->slot, old);
  if (old != code) Store(action, slot, code);
}

void Controls::RestoreDefaults() {
  for (const ActionDef& a : Actions()) {
    SlotsOf(a.id) = a.defaults;
    // Deletes the keys instead of writing the defaults, so a later load takes whatever the action
    // table then holds.
    for (int s = 0; s < kSlotCount; ++s) PlayerPrefs::DeleteKey(PrefKey(a.id, Slot(s)));
  }
  ++Get().revision;
}

void Controls::BindSlider(const Component& slider, std::string_view axis) {
  assert(FindJoint(axis) && "Controls: expected a joint axis from Controls::Joints()");
  auto& ties = Get().sliders;
  // Drops this slider's earlier tie, so it has at most one, and clears ties whose object is gone.
  std::erase_if(ties, [&](const auto& tie) {
    const Object* tied = tie.first.GetObject();
    return !tied || tied == &slider;
  });
  ties.emplace_back(RefBase(&slider), std::string(axis));
}

// Empty when the slider has no tie. The view points into the stored string, so copy it if it must
// outlast the next BindSlider or reset.
std::string_view Controls::SliderAxis(const Component& slider) {
  for (const auto& [ref, axis] : Get().sliders)
    if (ref.GetObject() == &slider) return axis;
  return {};
}

// Leaves the revision alone, so a change of device does not show there.
void Controls::NoteDevice(Device device) { Get().lastDevice = device; }
Device Controls::lastDevice() { return Get().lastDevice; }

}  // namespace gw
