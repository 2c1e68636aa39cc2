#include "engine/scene_data/ContentLibrary.h"

#include <algorithm>
#include <set>

#include "engine/scene_data/JsonFile.h"
#include "engine/scene_data/JsonSceneSource.h"
#include "engine/scene_data/SceneFiles.h"

namespace vh {

bool ContentLibrary::readBuildOrder(const std::filesystem::path& file, std::vector<std::string>& out,
                                    LoadError& error) {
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
    error = {};
    out = std::move(names);
    return true;
}

bool ContentLibrary::open(const std::filesystem::path& contentDir, LoadError& error) {
    std::vector<std::string> order;
    if (!readBuildOrder(contentDir / "build_order.json", order, error)) return false;
    dir_ = contentDir;
    templates_.clear();
    engine_.scenes().setBuildOrder(std::move(order));
    engine_.scenes().setSource(std::make_shared<JsonSceneSource>(dir_ / "scenes"));
    return true;
}

bool ContentLibrary::checkAll(LoadError& error) {
    for (const std::string& name : engine_.scenes().buildOrder())
        if (!SceneFiles::readScene(sceneFile(name), error)) return false;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(dir_ / "templates", ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files)
        if (!templateDocument(f.stem().string(), error)) return false;
    error = {};
    return true;
}

std::shared_ptr<const SceneDocument> ContentLibrary::templateDocument(const std::string& name, LoadError& error) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    if (!SceneFiles::validName(name)) {
        error = {};
        error.reason = "\"" + name + "\" is not a template name";
        return nullptr;
    }
    auto doc = SceneFiles::readTemplate(templateFile(name), error);
    if (doc) templates_[name] = doc;
    return doc;
}

}  // namespace vh
