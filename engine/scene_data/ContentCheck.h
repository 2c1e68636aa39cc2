#pragma once
// The check of a whole content folder at start: every scene, template, animator
// controller, sounds.json, materials.json and config/*.json is read with its own
// reader, and every name one file gives of another (a template to copy, a sound
// clip, a material, an animator controller, an animation clip) must exist. Each
// finding names the file ("content/<file>"), the JSON path and the reason; all
// are collected, so one run shows every mistake.
//
// Pictures are made by the renderer from their names; content naming one it
// does not know gets a warning, not a refusal (it still draws, as a placeholder).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_data/ContentProblem.h"
#include "engine/scene_data/ContentReferenceFields.h"
#include "engine/scene_data/LoadError.h"
#include "engine/scene_data/SceneDocument.h"

namespace vh {

class ContentCheck {
public:
    using NameCheck = std::function<bool(std::string_view)>;

    explicit ContentCheck(std::filesystem::path contentDir) : dir_(std::move(contentDir)) {}

    // Without one, picture names are not checked (a build without a renderer).
    void setPictureCheck(NameCheck known) { pictureKnown_ = std::move(known); }

    // Problems first found first; warnings among them, marked.
    std::vector<ContentProblem> run(const std::vector<std::string>& buildOrder);

    // The templates that passed, by name, as read by the last run.
    const std::map<std::string, std::shared_ptr<const SceneDocument>>& goodTemplates() const {
        return templates_;
    }

    // "content/scenes/Splash.json" for <contentDir>/scenes/Splash.json.
    std::string shownName(const std::filesystem::path& file) const;

private:
    using Documents = std::map<std::string, std::shared_ptr<const SceneDocument>>;

    void readScenes(const std::vector<std::string>& buildOrder);
    void readTemplates();
    void readAnimators();
    void readSounds();
    void readMaterials();
    void readConfig();
    void checkReferences(const SceneDocument& doc, const std::string& file);
    void checkObject(const ObjectSpec& object, const std::string& file);
    void checkName(ContentKind kind, const std::string& name, const std::string& file,
                   const std::string& path);
    struct NameUse {  // where a name is first used, and how often
        std::string file, path;
        int count = 0;
    };
    void missingFileUse(NameUse& use, const std::string& file, const std::string& path);
    void reportMissingFile(const char* name, const char* what, const NameUse& use);
    void reportPictures();

    void add(const std::filesystem::path& file, std::string path, std::string reason);
    void add(const LoadError& error);
    // "<file>: <pointer>: <reason>" from the readers that speak JSON pointers.
    void addPointerMessage(const std::filesystem::path& file, const std::string& message);
    bool parseJson(const std::filesystem::path& file, nlohmann::json& out);

    std::filesystem::path dir_;
    NameCheck pictureKnown_;
    std::vector<ContentProblem> found_;

    Documents scenes_;                     // by file name
    Documents templates_;                  // by template name, the good ones
    std::set<std::string> templateFiles_;  // every template file, good or bad
    std::set<std::string> controllers_;    // every controller file, good or bad
    std::set<std::string> sounds_;
    std::set<std::string> materials_;
    bool soundsRead_ = false;  // false: sounds.json is itself at fault, names go unchecked
    bool materialsRead_ = false;
    bool soundsMissing_ = false;
    bool materialsMissing_ = false;
    NameUse soundsUse_, materialsUse_;  // names used while the file is missing
    std::map<std::string, NameUse> unknownPictures_;
};

}  // namespace vh
