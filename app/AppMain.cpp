#include "app/AppMain.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/DataPaths.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"

namespace vh::app {

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kBadContent = 3;

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

}  // namespace

int appMain(const std::vector<std::string>& args) {
    ParsedCommandLine cl = parseCommandLine(args);
    if (!cl.error.empty()) {
        std::cerr << "vossa-house: " << cl.error << "\n" << usage();
        return kUsage;
    }
    const Options& o = cl.options;
    if (o.help) {
        std::cout << usage();
        return 0;
    }

    // The whole scenario is read and checked before the game starts.
    Scenario scenario;
    if (o.script) {
        std::string text;
        if (!readFile(*o.script, text)) {
            std::cerr << "vossa-house: cannot read the scenario " << *o.script << "\n";
            return kUsage;
        }
        std::vector<std::string> errors;
        if (!Scenario::parse(text, scenario, errors)) {
            for (auto& e : errors) std::cerr << *o.script << ": " << e << "\n";
            return kUsage;
        }
    }

    if (!o.headless) std::cout << "No desktop client in this build yet: running headless.\n";

    // A scenario never touches the player's own saves unless told to.
    std::unique_ptr<TemporaryDir> scratch;
    SessionSettings settings;
    settings.contentDir = o.contentDir ? std::filesystem::path(*o.contentDir) : defaultContentDir();
    settings.seed = o.seed;
    if (o.dataDir) {
        settings.dataDir = *o.dataDir;
    } else if (o.script) {
        scratch = std::make_unique<TemporaryDir>();
        settings.dataDir = scratch->path();
    } else {
        settings.dataDir = defaultDataDir();
    }

    GameSession session(settings);
    std::string error;
    if (!session.start(error)) {
        std::cerr << "vossa-house: bad content: " << error << "\n";
        return kBadContent;
    }
    if (o.script) {
        ScenarioRunner runner(session);
        return runner.run(scenario, std::cout, std::cerr) == 0 ? 0 : kFailed;
    }
    if (!session.launch(error)) {
        std::cerr << "vossa-house: " << error << "\n";
        return kBadContent;
    }
    runHeadless(session, o.frames);
    return 0;
}

}  // namespace vh::app
