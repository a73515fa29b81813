// Reading the ad networks' settings (files and the --ads spec).
#include "engine/ads/ads.h"
