#pragma once
// What the bot's career came to, level by level: won or not, the game seconds
// its tries took, how often the bot hid, how often Vossa set off after the
// player, how often she caught him, and the tries lost before the win.
#include <ostream>
#include <string>
#include <vector>

namespace vh::app::bot {

struct LevelRecord {
    int level = 0;  // 1-10
    std::string name;
    bool won = false;
    double seconds = 0;  // game time over every try
    int hides = 0;
    int seen = 0;
    int caught = 0;
    int retries = 0;       // tries lost
    std::string lastLoss;  // how the last lost try ended
};

class CareerReport {
public:
    LevelRecord& level(int number, const std::string& name);
    const std::vector<LevelRecord>& levels() const { return levels_; }

    static void printLevel(std::ostream& out, const LevelRecord& r);
    void printTotal(std::ostream& out, bool won, double wallSeconds) const;

private:
    std::vector<LevelRecord> levels_;
};

}  // namespace vh::app::bot
