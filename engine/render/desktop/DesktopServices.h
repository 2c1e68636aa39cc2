#pragma once
// The platform services a window gives the engine: the offline ad network,
// sound through SDL, and links opened in the desktop's browser or mail program.
// Call before the first scene loads, so the advertising controller starts on
// the real network. Calling it again changes nothing.
namespace vh {
class Engine;
class OpenAlAudioBackend;
}  // namespace vh

namespace vh::desktop {

// The audio backend now in use (owned by the engine's AudioSystem).
OpenAlAudioBackend* installDesktopServices(Engine& engine);

}  // namespace vh::desktop
