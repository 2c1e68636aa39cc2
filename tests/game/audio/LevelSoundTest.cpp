// The level scene as shipped, heard from the player's camera: Vossa's steps
// louder as she nears, from her side, muffled behind walls; the music turning
// calm -> tension -> chase -> calm as she comes, pursues and gives up; the caught
// stinger; the door creak; the room tones.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/ui/Button.h"
#include "game/adversaries/chasing.h"
#include "game/audio/DangerMusic.h"
#include "game/audio/GuardianVoice.h"
#include "game/common/ProgressKeys.h"
#include "game/shell/GameManagerMaster.h"

namespace {

using vh::GameObject;
using vh::Vec3;
using State = DangerMusic::State;

class LevelSound : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    GameObject* player = nullptr;
    GameObject* vossa = nullptr;
    GameObject* ears = nullptr;
    chasing* chaser = nullptr;
    DangerMusic* music = nullptr;
    Utiltiy::GameManagerMaster* gm = nullptr;

    LevelSound() { vh::Log::setEcho(false); }
    void TearDown() override {
        for (const std::string& l : log.lines())
            if (l.find(" stopped") != std::string::npos) ADD_FAILURE() << l;
    }
    ~LevelSound() override {
        if (HasFailure())
            for (const std::string& l : log.lines()) std::printf("  log: %s\n", l.c_str());
    }
    vh::RecordingAudioBackend& rec() { return *engine.system<vh::AudioSystem>().recording(); }
    void seconds(double s) { engine.runSeconds(s); }

    GameObject& root(const std::string& name) {
        for (GameObject* r : engine.roots())
            if (r->name == name) return *r;
        throw std::runtime_error("no " + name);
    }

    // Level 1 started as a player starts it; Vossa's own will switched off so the
    // test moves her.
    void SetUp() override {
        vh::LoadError error;
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(vh::ContentDir::get(), error))
            << error.message();
        vh::Prefs::SetInt(keys::PrivacyPolicy, 1);
        vh::Prefs::SetInt(keys::Tutorial, 1);
        vh::Prefs::SetInt(keys::Level, 0);
        // Through the splash and the menu, which leave the advertising controller behind.
        ASSERT_TRUE(engine.scenes().loadNow(engine, engine.scenes().buildOrder().front()));
        seconds(7.2);
        ASSERT_EQ(engine.scenes().activeSceneName(), "MainMenu");
        ASSERT_TRUE(engine.scenes().loadNow(engine, "MainScene"));
        seconds(0.3);
        gm = engine.findObjectsOfType<Utiltiy::GameManagerMaster>().front();
        gm->start->transform().GetChild(1)->gameObject().GetComponent<vh::Button>()->press();
        seconds(0.3);
        player = engine.findWithTag("Player");
        vossa = &root("Vossa");
        ears = &root("CameraRig");
        chaser = vossa->GetComponent<chasing>();
        music = root("Music").GetComponent<DangerMusic>();
        ASSERT_TRUE(player && chaser && music);
        chaser->setEnabled(false);
        vossa->GetComponent<vh::NavMeshAgent>()->setEnabled(false);
    }

    void placeVossa(Vec3 p) {
        vossa->transform().setPosition(p);
        vh::Physics::SyncTransforms();
    }
    // Walks her from `from` to `to` at walking pace; the last step she took.
    const vh::PlayedSound* walk(Vec3 from, Vec3 to, double secondsTaken = 1.0) {
        const int frames = static_cast<int>(secondsTaken * 60);
        for (int i = 0; i <= frames; ++i) {
            placeVossa(from + (to - from) * (static_cast<float>(i) / frames));
            engine.frame(1.0f / 60);
        }
        return rec().last("vossa_step");
    }
    Vec3 fromEars(float right, float ahead) {
        const vh::Transform& t = ears->transform();
        Vec3 flatAhead = t.forward();
        flatAhead.y = 0;
        flatAhead = glm::normalize(flatAhead);
        Vec3 p = t.position() + t.right() * right + flatAhead * ahead;
        p.y = vossa->transform().position().y;
        return p;
    }
};

TEST_F(LevelSound, HerStepsGrowLouderAsSheNearsAndComeFromHerSide) {
    float last = 0;
    for (float ahead : {12.0f, 8.0f, 5.0f, 3.0f}) {
        const Vec3 at = fromEars(0, ahead);
        const vh::PlayedSound* step = walk(at + Vec3(1.0f, 0, 0), at, 0.8);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->source, "Voice");
        if (!step->occluded) {
            EXPECT_GT(step->gain, last) << ahead << " units ahead";
            last = step->gain;
        }
    }
    EXPECT_GT(last, 0.2f);
    const vh::PlayedSound* left = walk(fromEars(-4, 0), fromEars(-4, 1.0f), 0.8);
    EXPECT_LT(left->pan, -0.3f);  // the camera looks down on her: part of her offset is below
    const vh::PlayedSound* right = walk(fromEars(4, 0), fromEars(4, 1.0f), 0.8);
    EXPECT_GT(right->pan, 0.3f);
    const auto* breath = rec().activeVoice("vossa_breath", "Voice");
    ASSERT_NE(breath, nullptr);  // her breathing follows her too
    EXPECT_GT(breath->sound.pan, 0.3f);
}

TEST_F(LevelSound, AWallBetweenMufflesHer) {
    // In the study, behind the bedroom's east wall (low enough under the camera's
    // line that the wall stands between: the house has no ceiling).
    const vh::PlayedSound* near = walk(fromEars(0, 3), fromEars(1, 3), 0.8);
    ASSERT_NE(near, nullptr);
    EXPECT_FALSE(near->occluded);
    const Vec3 p = player->transform().position();
    const vh::PlayedSound* behind = walk(p + Vec3(6, 0, 1), p + Vec3(6, 0, 2), 0.8);
    ASSERT_NE(behind, nullptr);
    EXPECT_TRUE(behind->occluded);
    EXPECT_LT(behind->gain, near->gain);
}

TEST_F(LevelSound, MusicGoesCalmTensionChaseAndCalmAgain) {
    placeVossa({35, vossa->transform().position().y, 6});
    seconds(2);
    EXPECT_EQ(music->state(), State::Calm);
    EXPECT_NEAR(music->calmLevel(), 1.0f, 1e-3f);
    const auto* calm = rec().activeVoice("music_calm");
    ASSERT_NE(calm, nullptr);
    EXPECT_GT(calm->sound.gain, 0.5f);
    EXPECT_FLOAT_EQ(calm->sound.pan, 0.0f);  // music is flat

    const Vec3 p = player->transform().position();
    placeVossa(p + Vec3(6, 0, 0));
    seconds(2);
    EXPECT_EQ(music->state(), State::Tension);
    EXPECT_GT(music->tensionLevel(), music->calmLevel());
    EXPECT_GT(rec().activeVoice("music_tension")->sound.gain, calm->sound.gain);

    chaser->modee = chasing::mode::chase;
    seconds(1);
    EXPECT_EQ(music->state(), State::Chase);
    EXPECT_NEAR(music->chaseLevel(), 1.0f, 1e-3f);
    EXPECT_NEAR(rec().activeVoice("music_chase")->sound.gain, 0.9f, 1e-3f);
    EXPECT_EQ(rec().count("vossa_growl"), 1);

    chaser->modee = chasing::mode::waypoint;  // she lost the player
    placeVossa({35, vossa->transform().position().y, 6});
    seconds(3);
    EXPECT_EQ(music->state(), State::Calm);
    EXPECT_NEAR(music->calmLevel(), 1.0f, 1e-3f);
    EXPECT_NEAR(music->chaseLevel(), 0.0f, 1e-3f);
    EXPECT_TRUE(log.contains("Music: calm -> tension"));
    EXPECT_TRUE(log.contains("Music: tension -> chase"));
    EXPECT_TRUE(log.contains("Music: chase -> calm"));
}

TEST_F(LevelSound, CaughtStopsTheMusicUnderItsStinger) {
    placeVossa(player->transform().position() + Vec3(1, 0, 0));
    chaser->modee = chasing::mode::chase;
    seconds(1);
    gm->isfailed = true;  // her catch: the blood overlay, the failure window after
    root("Windows").transform().Find("Blood")->gameObject().SetActive(true);
    seconds(1);
    EXPECT_EQ(music->state(), State::Ended);
    EXPECT_EQ(rec().count("caught"), 1);
    EXPECT_FLOAT_EQ(rec().activeVoice("music_chase")->sound.gain, 0.0f);
    seconds(1);
    EXPECT_EQ(rec().count("caught"), 1);
}

TEST_F(LevelSound, RoomTonesPlayAndTheHouseCreaks) {
    for (const char* tone : {"amb_house", "amb_lawn", "amb_street"})
        EXPECT_NE(rec().activeVoice(tone), nullptr) << tone;
    // In the house: its own tone full, the street's faint.
    EXPECT_GT(rec().activeVoice("amb_house")->sound.gain, 0.3f);
    EXPECT_LT(rec().activeVoice("amb_street")->sound.gain,
              rec().activeVoice("amb_house")->sound.gain);
    seconds(30);
    EXPECT_GE(rec().count("creak_1") + rec().count("creak_2"), 1);
}

}  // namespace
