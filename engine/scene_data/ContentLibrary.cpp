/*
 * Serves one content folder to the running game. open() reads the build order, remembers the
 * folder and gives the scene manager its order and its scene source; checkAll() and
 * templateDocument() work on that folder, so open() has to succeed first. Both share one cache of
 * templates: the check fills it with those that passed, and later requests add what is still
 * absent.
 */
#include "engine/scene_data/ContentLibrary.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/scene_data/ContentCheck.h"
#include "engine/scene_data/JsonFile.h"
#include "engine/scene_data/JsonSceneSource.h"
#include "engine/scene_data/SceneFiles.h"

namespace vh {

// `out` is assigned only after the whole list has passed, so a failed read leaves the caller's
// list as it was.
bool ContentLibrary::readBuildOrder(const std::filesystem::path& file,
                                    std::vector<std::string>& out, LoadError& error) {
    nlohmann::json json;
    if (!JsonFile::read(file, json, error)) return false;
    error.file = file.string();
    if (!json.is_array() || json.empty()) {
        error.reason = "the build order is a non-empty array of scene names";
        return false;
    }
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < json.size(); ++i) {
        // Set before the tests so that either failure below already names the element at fault.
        error.path = jsonPath("", i);
        if (!json[i].is_string() || !SceneFiles::validName(json[i].get<std::string>())) {
            error.reason = "expected a scene name";
            return false;
        }
        if (!seen.insert(json[i].get<std::string>()).second) {
            error.reason = "\"" + json[i].get<std::string>() + "\" is listed twice";
            return false;
        }
        names.push_back(json[i].get<std::string>());
    }
    // The loop leaves the file and the last element's path in `error`; success must not hand those
    // back.
    error = {};
    out = std::move(names);
    return true;
}

bool ContentLibrary::open(const std::filesystem::path& contentDir, LoadError& error) {
    std::vector<std::string> order;
    // A failure here returns before anything is changed, so an earlier folder and its cached
    // templates stay in use.
    if (!readBuildOrder(contentDir / "build_order.json", order, error)) return false;
    dir_ = contentDir;
    templates_.clear();
    engine_.scenes().setBuildOrder(std::move(order));
    engine_.scenes().setSource(std::make_shared<JsonSceneSource>(dir_ / "scenes"));
    return true;
}

bool ContentLibrary::checkAll(LoadError& error) {
    ContentCheck check(dir_);
    if (pictureKnown_) check.setPictureCheck(pictureKnown_);
    problems_ = check.run(engine_.scenes().buildOrder());
    // Read once: the first copy made while playing need not touch the disk.
    for (const auto& [name, doc] : check.goodTemplates()) templates_[name] = doc;
    error = {};
    bool ok = true;
    for (const ContentProblem& p : problems_) {
        if (p.warning) {
            Log::write("Content: " + p.line());
        } else if (ok) {
            // `error` takes the first real problem only; the loop goes on so that later warnings
            // still reach the log.
            ok = false;
            error.file = p.file;
            error.path = p.path;
            error.reason = p.reason;
        }
    }
    return ok;
}

std::shared_ptr<const SceneDocument> ContentLibrary::templateDocument(const std::string& name,
                                                                      LoadError& error) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    if (!SceneFiles::validName(name)) {
        error = {};
        error.reason = "\"" + name + "\" is not a template name";
        return nullptr;
    }
    // Only a good document is cached; after a failure the next request reads the file again.
    auto doc = SceneFiles::readTemplate(templateFile(name), error);
    if (doc) templates_[name] = doc;
    return doc;
}

}  // namespace vh
