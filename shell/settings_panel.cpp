// Quality buttons with their check marks, the master-volume slider, the music switch and the
// way to the controls page. Only the volume and the music switch are stored here.
#include "shell/settings_panel.h"

#include <iterator>

#include "engine/audio/audio.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "shell/pref_keys.h"
#include "shell/scene_refs.h"
#include "shell/ui_parts.h"

using gw::PlayerPrefs;

void SettingScript::Methods(gw::MethodTable<SettingScript>& m) {
  m("SetGameQuality", &SettingScript::SetGameQuality);
  m("SetSound", &SettingScript::SetSound);
  m("OpenControls", &SettingScript::OpenControls);
}

// The panel's CONTROLS button sits on the music row, under the quality buttons' last column; it
// is wired like the panel's other buttons and opens the controls page over the whole panel.
void SettingScript::Awake() {
  ReportUnsetRefs(*this);
  controlsPage_ = &ControlsPage::Build(transform());
  gw::Transform* box = transform().Find("Box");
  gw::Button& button = ui_parts::MakeButton("ControlsButton", box ? *box : transform(),
                                            {gw::Vec2(0.5f), gw::Vec2(0.5f), gw::Vec2(430, -150), gw::Vec2(240, 96)},
                                            "CONTROLS", ui_parts::Rgba(0x3a4a5cff), nullptr);
  gw::WiredCall open;
  open.target = &gameObject();
  open.call = "SettingScript.OpenControls";
  button.onClick.push_back(open);
}

void SettingScript::OpenControls() {
  if (ControlsPage* page = controlsPage_.get()) page->Open();
}

int SettingScript::QualityLevelOfButton(int no) {
  // The platform's presets for the buttons "low", "medium" and "high".
  static constexpr int kLevels[] = {0, 2, 4};
  return no >= 0 && no < int(std::size(kLevels)) ? kLevels[no] : -1;
}

void SettingScript::SetGameQuality(int no) {
  for (const auto& mark : CheckMarks) SetShown(mark, false);
  if (no >= 0 && size_t(no) < CheckMarks.size()) SetShown(CheckMarks[size_t(no)], true);
  const int level = QualityLevelOfButton(no);
  if (level < 0) return;
  gw::QualitySettings::SetQualityLevel(level);
  gw::LogLine("Quality level " + std::to_string(level));
}

void SettingScript::SetSound(gw::GameObject* slider) {
  const gw::Slider* s = slider ? slider->GetComponent<gw::Slider>() : nullptr;
  if (!s) {
    gw::LogError(gameObject().Path() + " (SettingScript): SetSound needs an object with a Slider, got " +
                 (slider ? "\"" + slider->Path() + "\"" : std::string("none")));
    return;
  }
  gw::AudioListener::volume = s->value();
  PlayerPrefs::SetFloat(pref_keys::kSound, s->value());
}

void MusicSettingsScript::Describe(gw::Fields& f) {
  f("musicOn", musicOn);
  f("musicOFF", musicOFF);
}

void MusicSettingsScript::Methods(gw::MethodTable<MusicSettingsScript>& m) {
  m("MusicClicked_ON", &MusicSettingsScript::MusicClicked_ON);
  m("MusicClicked_OFF", &MusicSettingsScript::MusicClicked_OFF);
}

void MusicSettingsScript::Awake() { ReportUnsetRefs(*this); }

void MusicSettingsScript::MusicClicked_ON() {
  SetShown(musicOFF, true);
  SetShown(musicOn, false);
  PlayerPrefs::SetInt(pref_keys::kMusic, 1);
}

void MusicSettingsScript::MusicClicked_OFF() {
  SetShown(musicOn, true);
  SetShown(musicOFF, false);
  PlayerPrefs::SetInt(pref_keys::kMusic, 0);
}
