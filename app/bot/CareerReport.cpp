/*
 * Keeps one record per level and prints it as a line of text, with a closing line that sums them
 * all.
 */
#include "app/bot/CareerReport.h"

#include <cstdio>

namespace vh::app::bot {

// Finds the record by number and adds it on first use; `name` is ignored when the record exists.
// The reference points into the vector, so adding another level may invalidate it.
LevelRecord& CareerReport::level(int number, const std::string& name) {
    for (LevelRecord& r : levels_)
        if (r.level == number) return r;
    LevelRecord r;
    r.level = number;
    r.name = name;
    levels_.push_back(r);
    return levels_.back();
}

void CareerReport::printLevel(std::ostream& out, const LevelRecord& r) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "level %2d  %-4s  %7.1f s  hides %2d  seen %2d  caught %d  retries %d  (%s)",
                  r.level, r.won ? "won" : "lost", r.seconds, r.hides, r.seen, r.caught, r.retries,
                  r.name.c_str());
    out << line;
    // Streamed apart from the fixed buffer, so a long reason is not cut off at 199 characters.
    if (!r.won && !r.lastLoss.empty()) out << ": " << r.lastLoss;
    out << "\n";
}

void CareerReport::printTotal(std::ostream& out, bool won, double wallSeconds) const {
    LevelRecord total;
    int wins = 0;
    // Sums every try: a level lost after 300 s and then won in 200 s brings 500 s, one win and one
    // retry.
    for (const LevelRecord& r : levels_) {
        wins += r.won;
        total.seconds += r.seconds;
        total.hides += r.hides;
        total.seen += r.seen;
        total.caught += r.caught;
        total.retries += r.retries;
    }
    char line[220];
    std::snprintf(line, sizeof line,
                  "career %s: %d of 10 levels won  %7.1f s  hides %d  seen %d  caught %d  retries "
                  "%d  (%.1f s wall)",
                  won ? "won" : "lost", wins, total.seconds, total.hides, total.seen, total.caught,
                  total.retries, wallSeconds);
    out << line << "\n";
}

}  // namespace vh::app::bot
