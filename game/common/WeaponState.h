#pragma once
// Whether the player's weapon is drawn; kept for the whole run (RunState).
enum class WeaponState { UNARMED = 0, ARMED = 1 };
