// What the platform layer's own files share: opening and closing the devices of a run.
#pragma once

namespace gw {

// The sound device (SDL's silent dummy device when headless); later the window and GL context.
void OpenDevices(bool headless);
void CloseDevices();

}  // namespace gw
