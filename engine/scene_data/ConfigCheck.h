#pragma once
// Checks the settings files of content/config/: each is a JSON object, and the
// values the game reads from ads.json and links.json have the types and ranges
// their readers accept (a reader keeps its built-in value for a bad one, which
// would hide the mistake). Keys no reader knows are left alone.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene_data/ContentProblem.h"

namespace vh {

struct ConfigCheck {
    // `name` is the file name inside config/ ("ads.json"); `file` is how lines name it.
    static void check(const std::string& name, const nlohmann::json& doc, const std::string& file,
                      std::vector<ContentProblem>& out);
};

}  // namespace vh
