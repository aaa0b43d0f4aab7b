#pragma once
// The piggy bank's and the orb bank's views and the bank-level notification view.

namespace banks_scene {

inline constexpr const char* kPiggyBankIcon = "Banks/PiggyBank";
inline constexpr const char* kOrbBankIcon = "Banks/OrbBank";

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterBankViews();

}  // namespace banks_scene
