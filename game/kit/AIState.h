#pragma once
// What a kit-driven fighter is doing, as the kit's AI components report it. The
// values are fixed: scene data and other movers compare against them.
enum class AIState { Moving = 0, Pausing = 1, Idle = 2, Patrol = 3 };
