// The music keeper's wake: the first music object persists, a later scene's copy goes at once
// (hidden now so no lookup finds it, destroyed at the end of the frame).
#include "shell/music_script.h"

void musicScript::Awake() {
  if (instance && instance.get() != this) {
    gameObject().SetActive(false);
    gw::Destroy(&gameObject());
    return;
  }
  instance = this;
  gw::DontDestroyOnLoad(&gameObject());
}
