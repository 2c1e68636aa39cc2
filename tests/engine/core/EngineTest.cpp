/*
 * Smoke test: an Engine can be built and run one frame.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Engine, Builds) { vh::Engine e; e.frame(0.1f); }
