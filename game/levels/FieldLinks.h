#pragma once
// The story scene's name for the shared class links (fields reached by name).
#include "game/common/ClassLinks.h"

class FieldLinks : public ClassLinks {};
