#pragma once
// The director's and the outcome controller's name for the shared class links.
#include "game/common/ClassLinks.h"

class SceneLinks : public ClassLinks {};
