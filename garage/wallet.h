// The wallet: the one integer "Cash" in the preference store, changed by reading, adding and
// writing back at once.
#pragma once

namespace wallet {

// "Cash" + amount (held at the ends of the int range), written at once; returns the new balance.
// The caller refreshes whatever text shows it.
int AddCash(int amount);

}  // namespace wallet
