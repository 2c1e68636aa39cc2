/*
 * Turns scene and template files, or their text, into a shared read-only SceneDocument by way of
 * text, JSON, parsed document and registry check. A step that fails ends the chain with null and
 * its LoadError goes back to the caller. Scene files try a parallel reader before the ordinary
 * parser, and the other routes end in finish. The name test stands apart from the loading.
 */
#include "engine/scene_data/SceneFiles.h"

#include <cctype>

#include "engine/scene_data/JsonFile.h"
#include "engine/scene_data/ParallelSceneReader.h"
#include "engine/scene_data/SceneBuilder.h"

namespace vh {

namespace {

using Parse = bool (*)(const nlohmann::json&, const std::string&, SceneDocument&, LoadError&);

// The last two steps for JSON that is already parsed. The document is filled and checked while
// still private to this function, so callers get a complete one or null.
std::shared_ptr<const SceneDocument> finish(const nlohmann::json& json, const std::string& file,
                                            Parse parse, LoadError& error) {
    auto doc = std::make_shared<SceneDocument>();
    if (!parse(json, file, *doc, error)) return nullptr;
    SceneBuilder builder(*doc);
    if (!builder.check(error)) return nullptr;
    return doc;
}

}  // namespace

std::shared_ptr<const SceneDocument> SceneFiles::readScene(const std::filesystem::path& file,
                                                           LoadError& error) {
    auto doc = readUncheckedScene(file, error);
    if (!doc) return nullptr;
    SceneBuilder builder(*doc);
    if (!builder.check(error)) return nullptr;
    return doc;
}

std::shared_ptr<const SceneDocument> SceneFiles::readUncheckedScene(
    const std::filesystem::path& file, LoadError& error) {
    std::string text;
    if (!JsonFile::readText(file, text, error)) return nullptr;
    auto doc = std::make_shared<SceneDocument>();
    // The parallel reader is given no LoadError, so false is not a verdict on the file. The whole
    // text is then parsed again in the ordinary way, and that pass accepts it or reports the
    // error.
    if (ParallelSceneReader::read(text, file.string(), *doc)) return doc;
    nlohmann::json json;
    if (!JsonFile::parse(text, file.string(), json, error)) return nullptr;
    // The JSON is not used after this call, so moving it picks the overload that takes the field
    // values over instead of copying them.
    if (!SceneDocument::parseScene(std::move(json), file.string(), *doc, error)) return nullptr;
    return doc;
}

std::shared_ptr<const SceneDocument> SceneFiles::readTemplate(const std::filesystem::path& file,
                                                              LoadError& error) {
    nlohmann::json json;
    if (!JsonFile::read(file, json, error)) return nullptr;
    return finish(json, file.string(), &SceneDocument::parseTemplate, error);
}

std::shared_ptr<const SceneDocument> SceneFiles::parseScene(std::string_view text,
                                                            const std::string& file,
                                                            LoadError& error) {
    nlohmann::json json;
    if (!JsonFile::parse(text, file, json, error)) return nullptr;
    // parseScene is overloaded; the type of finish's parameter picks the const reference form.
    return finish(json, file, &SceneDocument::parseScene, error);
}

std::shared_ptr<const SceneDocument> SceneFiles::parseTemplate(std::string_view text,
                                                               const std::string& file,
                                                               LoadError& error) {
    nlohmann::json json;
    if (!JsonFile::parse(text, file, json, error)) return nullptr;
    return finish(json, file, &SceneDocument::parseTemplate, error);
}

// Lengths from 1 to 128 pass. Slashes, backslashes and colons fail the character test, so a name
// cannot hold a path separator or a drive prefix.
bool SceneFiles::validName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    // Unsigned because isalnum is undefined for negative values other than EOF, which bytes above
    // 127 become where char is signed.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.' && c != ' ') return false;
    // Dots pass the loop one by one, so a pair needs its own test: "Level 2.old" is accepted and
    // "Level 2..old" is not.
    return name.find("..") == std::string_view::npos;
}

}  // namespace vh
