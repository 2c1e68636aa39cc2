// Every test starts a fresh run: the game's run state is reset before the test's
// fixture is built, so no test sees what an earlier one left behind.
#include <gtest/gtest.h>

#include "game/common/RunState.h"

namespace {

class FreshRun : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { runState.reset(); }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRun);
    return true;
}();

}  // namespace
