#pragma once
// A planned motion of the player, sampled in time: walking along path corners
// at a speed, standing, and standing hidden. Foresight plays it against Vossa.
#include <vector>

#include "engine/core/Math.h"

namespace vh::app::bot {

class Motion {
public:
    static constexpr float kStep = 0.25f;  // seconds between two samples

    struct Sample {
        float time = 0;  // seconds from now
        Vec3 at{0};
        bool hidden = false;
    };

    explicit Motion(const Vec3& start, bool hidden = false) {
        samples_.push_back({0, start, hidden});
    }

    // Along the corners (the first is taken as the current end) at `speed` units a second.
    Motion& walk(const std::vector<Vec3>& corners, float speed);
    Motion& stand(float seconds);
    Motion& hide(float seconds);  // in a hiding place, from the end

    const std::vector<Sample>& samples() const { return samples_; }
    Vec3 end() const { return samples_.back().at; }
    float duration() const { return samples_.back().time; }

private:
    void add(const Vec3& at, bool hidden, float dt);

    std::vector<Sample> samples_;
    float carry_ = 0;  // units walked since the last sample
};

}  // namespace vh::app::bot
