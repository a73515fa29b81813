// The reward table: what a rewarded video watched to the end pays, by the pending reward type
// the asking screen recorded.
#pragma once

// Pays reward type `adType` once: 2 and 9 main-menu cash, 3 mission time, 4 the free-roam
// drive, 5 garage cash, 6 a store offer's video, 7 and 8 cash anywhere. A type without a row, or
// whose screen is not loaded, pays nothing. Main thread only (Data_Zel::payReward).
void PayReward(int adType);
