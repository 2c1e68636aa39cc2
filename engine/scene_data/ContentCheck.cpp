/*
 * Reads the whole content directory and collects the problems it finds instead of stopping at the
 * first. run works in two phases: the read functions parse each kind of file and gather the names
 * it defines, then checkReferences walks the scenes and templates and looks up the names their
 * components use. The phases can't be swapped, as a reference can be judged only once the names
 * are known. Uses of an absent sounds or materials file and of unknown pictures are counted on the
 * way and reported at the end, one entry per file or picture.
 */
#include "engine/scene_data/ContentCheck.h"

#include <algorithm>

#include "engine/anim/AnimatorControllerReader.h"
#include "engine/audio/ClipSynthesizer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene_data/ConfigCheck.h"
#include "engine/scene_data/JsonFile.h"
#include "engine/scene_data/JsonValues.h"
#include "engine/scene_data/SceneFiles.h"

namespace vh {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Lists the .json files of a directory. A missing or unreadable directory ends the walk through ec
// instead of throwing, so optional folders simply give an empty list.
std::vector<fs::path> jsonFilesIn(const fs::path& dir, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    auto take = [&](const fs::directory_entry& e) {
        if (e.path().extension() == ".json") files.push_back(e.path());
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            take(*it);
    } else {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) take(*it);
    }
    // Directory order differs between file systems; sorting keeps the reports in a stable order.
    std::sort(files.begin(), files.end());
    return files;
}

// "/layers/0/states" -> "layers[0].states"
std::string dottedPath(const std::string& pointer) {
    std::string out;
    std::size_t i = 0;
    while (i < pointer.size()) {
        if (pointer[i] == '/') ++i;
        // The last part has no slash after it, so the npos of find is cut to the length of the
        // text.
        const std::size_t end = std::min(pointer.find('/', i), pointer.size());
        const std::string part = pointer.substr(i, end - i);
        // An index; a long run of digits is a key (and would not fit).
        const bool index = !part.empty() && part.size() <= 9 &&
                           std::all_of(part.begin(), part.end(),
                                       [](unsigned char c) { return c >= '0' && c <= '9'; });
        out = index          ? jsonPath(out, static_cast<std::size_t>(std::stoul(part)))
              : part.empty() ? out
                             : jsonPath(out, part);
        i = end;
    }
    return out;
}

}  // namespace

// Gives the name used in reports, starting at the content directory's own name: with /game/content
// as the directory, /game/content/scenes/a.json is shown as content/scenes/a.json.
std::string ContentCheck::shownName(const fs::path& file) const {
    const fs::path rel = file.lexically_relative(dir_);
    // A file outside the directory, or one with no relative path to it, keeps its full name.
    if (rel.empty() || *rel.begin() == "..") return file.string();
    fs::path base = dir_.filename();
    // A directory written with a trailing slash has an empty filename, so the name is taken from
    // the part before it.
    if (base.empty()) base = dir_.parent_path().filename();
    return (base / rel).generic_string();
}

void ContentCheck::add(const fs::path& file, std::string path, std::string reason) {
    found_.push_back({shownName(file), std::move(path), std::move(reason)});
}

void ContentCheck::add(const LoadError& error) {
    add(fs::path(error.file), error.path, error.reason);
}

void ContentCheck::addPointerMessage(const fs::path& file, const std::string& message) {
    std::string text = message;
    const std::string prefix = file.string() + ": ";
    if (text.rfind(prefix, 0) == 0) text = text.substr(prefix.size());
    const std::size_t colon = text.find(": ");
    if (!text.empty() && text.front() == '/' && colon != std::string::npos)
        add(file, dottedPath(text.substr(0, colon)), text.substr(colon + 2));
    else
        add(file, "", text);
}

// A failure is recorded here, so callers just skip the file when this returns false.
bool ContentCheck::parseJson(const fs::path& file, json& out) {
    LoadError error;
    if (JsonFile::read(file, out, error)) return true;
    add(error);
    return false;
}

std::vector<ContentProblem> ContentCheck::run(const std::vector<std::string>& buildOrder) {
    found_.clear();
    readScenes(buildOrder);
    readTemplates();
    readAnimators();
    readSounds();
    readMaterials();
    readConfig();
    for (const auto& [file, doc] : scenes_) checkReferences(*doc, file);
    for (const auto& [name, doc] : templates_) checkReferences(*doc, doc->file);
    reportMissingFile("sounds.json", "sound clips", soundsUse_);
    reportMissingFile("materials.json", "materials", materialsUse_);
    reportPictures();
    // A member isn't moved on return by itself, so the move is spelled out to save a copy; the
    // next run clears the list before using it.
    return std::move(found_);
}

void ContentCheck::readScenes(const std::vector<std::string>& buildOrder) {
    std::vector<fs::path> files;
    files.reserve(buildOrder.size());
    // Build-order names are added without looking at the disk, so a listed scene goes to the
    // reader whether or not the directory holds it.
    for (const std::string& name : buildOrder) files.push_back(dir_ / "scenes" / (name + ".json"));
    // Scenes outside the build order cannot be loaded, but are content all the same.
    for (const fs::path& f : jsonFilesIn(dir_ / "scenes", false))
        if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
    for (const fs::path& f : files) {
        LoadError error;
        if (auto doc = SceneFiles::readScene(f, error))
            scenes_[f.string()] = doc;
        else
            add(error);
    }
}

void ContentCheck::readTemplates() {
    for (const fs::path& f : jsonFilesIn(dir_ / "templates", false)) {
        const std::string name = f.stem().string();
        // Noted before the name and the contents are checked, so that references to a template
        // with a faulty file don't get a second, misleading "no template named" report.
        templateFiles_.insert(name);
        if (!SceneFiles::validName(name)) {
            add(f, "", "\"" + name + "\" is not a template name");
            continue;
        }
        LoadError error;
        if (auto doc = SceneFiles::readTemplate(f, error))
            templates_[name] = doc;
        else
            add(error);
    }
}

void ContentCheck::readAnimators() {
    const fs::path dir = dir_ / "animators";
    for (const fs::path& f : jsonFilesIn(dir, true)) {
        // The name is the path below animators without its extension, with forward slashes on
        // every platform: enemies/boss.json is "enemies/boss".
        const std::string name = f.lexically_relative(dir).replace_extension().generic_string();
        // Added before parsing, for the same reason as template names: a broken controller is
        // reported once, at its own file.
        controllers_.insert(name);
        json doc;
        if (!parseJson(f, doc)) continue;
        std::string error;
        if (!AnimatorControllerReader::read(doc, name, error)) addPointerMessage(f, error);
    }
}

// Leaves one of three outcomes for checkName: the file is missing, it was read, or it exists but
// is broken. In the last case both flags stay as they were and sound names aren't judged, as the
// file's own problem is already listed.
void ContentCheck::readSounds() {
    const fs::path file = dir_ / "sounds.json";
    std::error_code ec;
    // symlink_status doesn't follow links, so a link to nowhere counts as present and comes out as
    // a read error, not as a game without sounds.
    if (!fs::exists(fs::symlink_status(file, ec))) {
        soundsMissing_ = true;  // a game without sounds, unless its content names some
        return;
    }
    json doc;
    if (!parseJson(file, doc)) return;
    auto clips = doc.is_object() ? doc.find("clips") : doc.end();
    // is_object is tested again first, so clips is compared and followed only when it came from a
    // real lookup.
    if (!doc.is_object() || clips == doc.end() || !clips->is_object()) {
        add(file, "clips", "missing or not an object");
        return;
    }
    soundsRead_ = true;
    for (const auto& [name, recipe] : clips->items()) {
        // Added before the recipe is checked, so a clip with a bad recipe isn't also reported as
        // unknown where it is used.
        sounds_.insert(name);
        std::string error;
        if (ClipSynthesizer::check(recipe, error)) continue;
        // The synthesizer's path is relative to the recipe: "parts[0].kind: missing".
        const std::size_t colon = error.find(": ");
        const std::string at = jsonPath("clips", name);
        // A path holds no spaces, so the text before the colon counts as one only if the first
        // space comes after it. In "parts[0].kind: missing" the colon is at 13 and the space at
        // 14, so the path is joined to the clip's; in "not valid: x" the space comes first and the
        // whole text is the reason.
        if (colon != std::string::npos && error.find(' ') > colon)
            add(file, at + "." + error.substr(0, colon), error.substr(colon + 2));
        else
            add(file, at, error);
    }
}

void ContentCheck::readMaterials() {
    const fs::path file = dir_ / "materials.json";
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        materialsMissing_ = true;  // a game without shared materials, unless its content names some
        return;
    }
    json doc;
    if (!parseJson(file, doc)) return;
    MaterialLibrary library;
    std::string error;
    // The library does the validation. The lines after it read the name and texture of each entry
    // without type checks, so they depend on loadFile having refused a malformed list.
    if (!library.loadFile(file, error)) {
        addPointerMessage(file, error);
        return;
    }
    materialsRead_ = true;
    const json& list = doc["materials"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        materials_.insert(list[i].at("name").get<std::string>());
        // Scene walking doesn't reach the textures of shared materials, so their pictures are
        // checked here. That works this early because a picture is judged by pictureKnown_ and not
        // by the gathered names. An empty texture means none.
        if (auto t = list[i].find("texture"); t != list[i].end() && !t->get<std::string>().empty())
            checkName(ContentKind::Picture, t->get<std::string>(), shownName(file),
                      jsonPath(jsonPath("materials", i), "texture"));
    }
}

void ContentCheck::readConfig() {
    for (const fs::path& f : jsonFilesIn(dir_ / "config", false)) {
        json doc;
        // ConfigCheck appends straight to found_, so it is given the shown name; add, which would
        // convert it, is not involved.
        if (parseJson(f, doc)) ConfigCheck::check(f.filename().string(), doc, shownName(f), found_);
    }
}

void ContentCheck::checkReferences(const SceneDocument& doc, const std::string& file) {
    for (const ObjectSpec& root : doc.roots) checkObject(root, shownName(file));
}

// Visits the object and then its children, depth first. file is already in its shown form, which
// is why problems are pushed directly instead of through add.
void ContentCheck::checkObject(const ObjectSpec& object, const std::string& file) {
    for (const ComponentSpec& c : object.components) {
        for (const auto& [key, value] : c.fields.items()) {
            // The component type and the field name together decide whether a value is a reference
            // and to what kind of content; other fields are passed over.
            const auto kind = ContentReferenceFields::kindOf(c.type, key);
            if (!kind) continue;
            const std::string at = jsonPath(c.path, key);
            if (value.is_string()) {
                checkName(*kind, value.get<std::string>(), file, at);
            } else if (value.is_array()) {
                // A field may hold a list of names, and each is reported under its own index.
                // Entries that aren't strings are skipped, since this step checks names and not
                // types.
                for (std::size_t i = 0; i < value.size(); ++i)
                    if (value[i].is_string())
                        checkName(*kind, value[i].get<std::string>(), file, jsonPath(at, i));
            }
        }
        // An Animation's default clip and its events name clips of its own list.
        if (c.type == "Animation") {
            // Collected anew for each Animation, so a clip listed by one component doesn't satisfy
            // another.
            std::set<std::string> clips;
            if (auto list = c.fields.find("clips"); list != c.fields.end() && list->is_array())
                for (const json& n : *list)
                    if (n.is_string()) clips.insert(n.get<std::string>());
            // Accepts a clip in the component's own list, and also an empty name or a value that
            // isn't a string, neither of which names a clip.
            auto own = [&](const json& v, const std::string& at) {
                if (!v.is_string() || v.get<std::string>().empty() ||
                    clips.count(v.get<std::string>()))
                    return;
                found_.push_back({file, at,
                                  "no clip named \"" + v.get<std::string>() +
                                      "\" in this Animation's \"clips\""});
            };
            if (auto d = c.fields.find("clip"); d != c.fields.end())
                own(*d, jsonPath(c.path, "clip"));
            if (auto e = c.fields.find("eventClips"); e != c.fields.end() && e->is_array())
                for (std::size_t i = 0; i < e->size(); ++i)
                    own((*e)[i], jsonPath(jsonPath(c.path, "eventClips"), i));
        }
    }
    for (const ObjectSpec& child : object.children) checkObject(child, file);
}

// Looks the name up in the set for its kind and records a problem at the place of use when it
// isn't there. Run it for templates, sounds, materials and animators only after their read
// functions, or good names would be reported.
void ContentCheck::checkName(ContentKind kind, const std::string& name, const std::string& file,
                             const std::string& path) {
    if (name.empty()) return;  // none
    const std::string quoted = "\"" + name + "\"";
    switch (kind) {
        case ContentKind::Template:
            if (templates_.count(name) || templateFiles_.count(name))
                return;  // a bad one is reported already
            found_.push_back(
                {file, path,
                 "no template named " + quoted + " (content/templates/" + name + ".json)"});
            return;
        case ContentKind::Sound:
            // With the whole file absent, a report per use would bury the cause, so the use is
            // only counted and run reports the file once.
            if (soundsMissing_) return missingFileUse(soundsUse_, file, path);
            // If the file exists but couldn't be read, the set of names is empty or incomplete and
            // proves nothing.
            if (!soundsRead_ || sounds_.count(name)) return;
            found_.push_back(
                {file, path, "no sound clip named " + quoted + " in content/sounds.json"});
            return;
        case ContentKind::Material:
            if (materialsMissing_) return missingFileUse(materialsUse_, file, path);
            if (!materialsRead_ || materials_.count(name)) return;
            found_.push_back(
                {file, path, "no material named " + quoted + " in content/materials.json"});
            return;
        case ContentKind::Animator:
            if (controllers_.count(name)) return;
            found_.push_back({file, path,
                              "no animator controller named " + quoted + " (content/animators/" +
                                  name + ".json)"});
            return;
        case ContentKind::Picture: {
            // Without a pictureKnown_ function there is nothing to ask, and pictures go unchecked.
            if (!pictureKnown_ || pictureKnown_(name)) return;
            // The lookup creates the entry on first use, so repeated uses of one unknown picture
            // add to a single count.
            missingFileUse(unknownPictures_[name], file, path);
            return;
        }
    }
}

void ContentCheck::missingFileUse(NameUse& use, const std::string& file, const std::string& path) {
    // The place is stored just for the first use, while the count goes on: three uses give a count
    // of 3 and the first location.
    if (use.count++ == 0) {
        use.file = file;
        use.path = path;
    }
}

void ContentCheck::reportMissingFile(const char* name, const char* what, const NameUse& use) {
    // A missing file that nothing refers to is no problem, so a game without sounds or materials
    // passes.
    if (use.count == 0) return;
    add(dir_ / name, "",
        std::string("no such file, but the content names ") + std::to_string(use.count) + " " +
            what + " (first at " + use.file + ": " + use.path + ")");
}

// Gives one entry per unknown picture, placed at its first use; a picture used three times ends
// with "(named 3 times)".
void ContentCheck::reportPictures() {
    for (const auto& [name, use] : unknownPictures_) {
        std::string reason = "no picture named \"" + name + "\"; it draws as a placeholder";
        if (use.count > 1) reason += " (named " + std::to_string(use.count) + " times)";
        // Unlike the other problems recorded by this class, these set the fourth field of the
        // entry.
        found_.push_back({use.file, use.path, reason, true});
    }
}

}  // namespace vh
