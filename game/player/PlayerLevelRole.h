#pragma once
// The player's side of the ten career levels as data: how his push action plays
// out, what a pick-up reports to the director and which of his actions win. The
// item handler reads the row of LevelState.CurrentLevel; the director's side of
// each level is the LevelPlan's row, above the player.

class PlayerLevelRole {
public:
    // How the player's push action plays out and what it reports.
    enum class Push {
        None,
        WallButton,  // the button push animation, then TriggeredTwo()
        HandPull,    // the pick animation, then Triggered()
        Bully,       // pushes the bully over
    };
    // What a completed pick-up reports.
    enum class PickUpReport {
        DoorThenTriggered,  // the item's marker off, DoorTriggered() then Triggered()
        TriggeredTwo,
    };

    struct Row {
        int level;
        Push push;
        float pushFacing;  // degrees of yaw to face the wall button; NaN: the volume's rotation
        PickUpReport pickUp;
        bool putDownWins;  // putting an item down wins
        bool fireOutWins;  // putting the fire out wins
        bool makingWins;   // making food wins
    };

    // The row of a career level, or nullptr.
    static const Row* find(int level);
};
