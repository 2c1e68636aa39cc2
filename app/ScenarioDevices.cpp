// The scenario's device: the offline advert network, the local clock, keys and
// the sounds the recording audio backend heard.
#include "app/ScenarioRunner.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/clock/ClockSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

namespace vh::app {

bool ScenarioRunner::device(const Command& c, std::string& found) {
    switch (c.op) {
        case Op::Key: {
            // The name is checked before anything is pressed, so an unknown key fails the step and
            // leaves the input untouched.
            if (!keyFromName(c.name)) {
                found = "\"" + c.name + "\" is not a key";
                return false;
            }
            engine_.system<InputSystem>().pressKey(c.name);
            // No frame is played here. The key stays down until frames() has played its next frame
            // and then releases it, so several key steps in a row are held together in that frame.
            keysDown_.push_back(c.name);
            return true;
        }
        case Op::Ads: {
            using O = ScriptedAdNetwork::Outcome;
            // Any name other than "ready" or "fail" gives NoFill.
            const O outcome = c.name == "ready"  ? O::Ready
                              : c.name == "fail" ? O::Error
                                                 : O::NoFill;
            // The outcome is set for later loads and also given to those already waiting, so the
            // step works before or after the game asks for an advert.
            ads_->setLoadOutcome(outcome);
            ads_->completePendingLoads(outcome);
            return true;
        }
        case Op::AdClose:
            if (ads_->closeOpenAd()) return true;
            found = "no full-screen advert is open";
            return false;
        case Op::AdReward:
            if (ads_->grantReward()) return true;
            found = "no rewarded advert is open";
            return false;
        case Op::ClockSet:
            engine_.system<ClockSystem>().useFixedClock(
                DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second));
            return true;
        case Op::ClockAdvance: {
            auto& clock = engine_.system<ClockSystem>();
            // A clock that is already fixed is moved on; otherwise one is fixed at the present
            // time plus the step. Advancing by 60 at 10:00:00 fixes 10:01:00, and a second advance
            // by 60 gives 10:02:00.
            if (FixedLocalClock* fixed = clock.fixedClock())
                fixed->advanceSeconds(c.number);
            else
                clock.useFixedClock(clock.now().addSeconds(c.number));
            return true;
        }
        case Op::ExpectSound: {
            RecordingAudioBackend* rec = engine_.system<AudioSystem>().recording();
            if (!rec) {
                found = "the audio backend does not record";
                return false;
            }
            // One play among those recorded is enough; it need not be the latest sound.
            if (rec->count(c.name) > 0) return true;
            found = rec->played().empty()
                        ? "no sound played"
                        : "it never played; the last sound was " + rec->played().back().clip;
            return false;
        }
        default:
            found = "not a device command";
            return false;
    }
}

}  // namespace vh::app
