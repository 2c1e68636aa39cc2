// The quest helpers beside the director: the collection chain, the free-mode side
// note, the player-model pick and the "Trigger" receiver.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/levels/CollectionQuest.h"
#include "game/levels/FreeQuests.h"
#include "game/levels/QuestProgress.h"
#include "game/player/PointsAndDestinations.h"

namespace {

// Runs four quest helpers in small scenes and checks what they leave behind in the engine's object
// list, the log and the labels. The collection tests follow a chain in which StartQuest places the
// first piece after a delay and each gotOne removes a piece and places the next. The model tests
// fill a list before a frame runs, because the choice is made in that frame. Counts and searches
// by name skip objects waiting to be destroyed, so a collected piece is treated as gone.
int countNamed(const vh::Engine& engine, const std::string& name) {
    int n = 0;
    for (auto& o : engine.objects())
        if (o->name == name && !o->destroyPending()) ++n;
    return n;
}

class Collection : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    // The engine must be declared before these references, because members are initialized in
    // order and both objects are created from it.
    vh::GameObject& meat = engine.createObject("Meat");
    CollectionQuest& quest = engine.createObject("Quest").AddComponent<CollectionQuest>();

    Collection() {
        vh::Log::setEcho(false);
        // The original meat stays in the scene under the same name as its copies, so a count of 1
        // means that no piece is out.
        quest.Meat = &meat;
        for (int i = 0; i < 3; ++i) {
            vh::GameObject& place = engine.createObject("Place" + std::to_string(i));
            // The places lie at x = 0, 5 and 10, so a piece's position tells which place it came
            // from.
            place.transform().setPosition(vh::Vec3(float(i) * 5, 0, 1));
            // The turn is there to be ignored: without it a piece that copied the place's rotation
            // would look no different.
            place.transform().setRotation(vh::vmath::euler(0, 45, 0));
            quest.positions.emplace_back(&place);
        }
        engine.runFrames(1);
    }

    // Finds the piece now in play: the last object named Meat that is neither the original nor
    // about to be destroyed, or null if there is none.
    vh::GameObject* lastPiece() const {
        vh::GameObject* found = nullptr;
        for (auto& o : engine.objects())
            if (o->name == "Meat" && o.get() != &meat && !o->destroyPending()) found = o.get();
        return found;
    }
};

TEST_F(Collection, EachPieceCollectedBringsTheNextUntilThePlacesRunOut) {
    quest.StartQuest();
    engine.runSeconds(0.9);
    EXPECT_EQ(countNamed(engine, "Meat"), 1) << "the first piece waits a second";
    engine.runSeconds(0.2);
    vh::GameObject* first = lastPiece();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().position(), vh::Vec3(0, 0, 1));
    // The dot product of two equal unit quaternions is 1; a piece turned 45 degrees like its place
    // would give cos(22.5°), about 0.92.
    EXPECT_NEAR(glm::dot(first->transform().rotation(), vh::vmath::identity()), 1.0f, 1e-6f)
        << "pieces come without the place's rotation";
    EXPECT_EQ(quest.placed(), 1);

    // Only the first piece is delayed; the next one is there a single frame after gotOne.
    quest.gotOne(first);
    engine.runFrames(1);
    vh::GameObject* second = lastPiece();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->transform().position(), vh::Vec3(5, 0, 1));
    quest.gotOne(second);
    engine.runFrames(1);
    vh::GameObject* third = lastPiece();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->transform().position(), vh::Vec3(10, 0, 1));
    EXPECT_EQ(quest.placed(), 3);

    // After the last place collecting only removes the piece.
    quest.gotOne(third);
    engine.runFrames(1);
    EXPECT_EQ(lastPiece(), nullptr);
    EXPECT_EQ(countNamed(engine, "Meat"), 1);
    EXPECT_EQ(quest.placed(), 3);
}

// With no places the quest logs the missing first entry and puts out nothing, so only the original
// meat is counted.
TEST_F(Collection, StartingWithoutPlacesStopsWithOneLogLine) {
    quest.positions.clear();
    quest.StartQuest();
    engine.runSeconds(1.1);
    EXPECT_EQ(countNamed(engine, "Meat"), 1);
    bool reported = false;
    for (const std::string& l : log.lines())
        reported |= l.find("positions[0]") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST(FreeQuestsNote, OnlyQuestFourWritesTheSideNote) {
    vh::Engine engine;
    vh::GameObject& notifier = engine.createObject("SideNotifier");
    // The quests get only the notifier, so the text has to be found on this child. It changes
    // during the call itself, with no frame in between.
    vh::GameObject& label = engine.createObject("Label", &notifier.transform());
    auto& text = label.AddComponent<vh::Text>();
    text.text = "old";
    auto& quests = engine.createObject("Quests").AddComponent<FreeQuests>();
    quests.sideNotifier = &notifier;
    engine.runFrames(1);

    quests.StartFreeQuest(3);
    EXPECT_EQ(text.text, "old");
    quests.StartFreeQuest(4);
    EXPECT_EQ(text.text, "Go Sleep to get Baby Wolf");
}

class ModelPick : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    std::vector<vh::GameObject*> models;
    std::vector<vh::GameObject*> spares;

    ModelPick() {
        vh::Log::setEcho(false);
        for (int i = 0; i < 3; ++i) {
            models.push_back(&engine.createObject("Model" + std::to_string(i)));
            // Each model has its own RotCam child, so the camera found shows which model it was
            // taken from.
            spares.push_back(&engine.createObject("RotCam", &models.back()->transform()));
        }
    }
};

TEST_F(ModelPick, TheLastActiveModelIsChosenAndItsSpareCameraKeptOff) {
    // With the third model off, the last active one is models[1].
    models[2]->SetActive(false);
    // A scale other than 1 makes the reset on the first frame visible.
    vh::Time::setTimeScale(0.5f);
    auto& progress = engine.createObject("Progress").AddComponent<QuestProgress>();
    ASSERT_EQ(progress.playerList.size(), 3u);
    for (int i = 0; i < 3; ++i) progress.playerList[i] = models[i];
    engine.runFrames(1);
    EXPECT_EQ(vh::Time::timeScale(), 1.0f);
    EXPECT_EQ(progress.player.get(), models[1]);
    EXPECT_EQ(progress.RotCam.get(), spares[1]);
    EXPECT_TRUE(spares[1]->activeSelf()) << "the first frame only chooses";
    engine.runFrames(1);
    EXPECT_FALSE(spares[1]->activeSelf());
    spares[1]->SetActive(true);
    engine.runFrames(1);
    EXPECT_FALSE(spares[1]->activeSelf()) << "kept off on every later frame";
    EXPECT_DOUBLE_EQ(progress.getTime(), 100.0);
}

TEST_F(ModelPick, AnEmptyEntryStopsTheFirstFrameAndItTriesAgain) {
    auto& progress = engine.createObject("Progress").AddComponent<QuestProgress>();
    // Entries 1 and 2 stay empty, so the choice breaks off before any camera is taken. Once they
    // are filled, the next frame starts over and picks models[2], the last active one.
    progress.playerList[0] = models[0];
    engine.runFrames(2);
    EXPECT_FALSE(progress.RotCam) << "the choice stops at the empty entry";
    EXPECT_TRUE(spares[0]->activeSelf());
    progress.playerList[1] = models[1];
    progress.playerList[2] = models[2];
    engine.runFrames(1);
    EXPECT_EQ(progress.player.get(), models[2]);
    EXPECT_EQ(progress.RotCam.get(), spares[2]);
}

TEST(PointsAndDestinationsReceiver, ActionRemovesNothingAfterItsSecond) {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::GameObject& host = engine.createObject("Points");
    auto& points = host.AddComponent<PointsAndDestinations>();
    engine.runFrames(1);
    const std::size_t objects = engine.objects().size();
    points.Action();
    // Runs past the one second that Action waits, so a late removal would show in the object
    // count.
    engine.runSeconds(1.2);
    EXPECT_EQ(engine.objects().size(), objects);
    EXPECT_FALSE(host.destroyPending());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
