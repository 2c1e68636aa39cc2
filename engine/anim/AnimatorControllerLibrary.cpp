/*
 * Resolves a controller name to one shared, read-only object through two maps: controllers
 * registered by code, which take precedence, and the results of reading files, failures in find()
 * included. find() fills the second map on demand and checkAll() fills it ahead of time, both
 * through readFile(), which leaves parsing and validation to AnimatorControllerReader. Changing
 * the folder or calling reload() empties only that second map; controllers already handed out live
 * on through their shared pointers.
 */
#include "engine/anim/AnimatorControllerLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/anim/AnimatorControllerReader.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"

namespace vh {

AnimatorControllerLibrary::AnimatorControllerLibrary(Engine&) : contentDir_(defaultContentDir()) {}

std::filesystem::path AnimatorControllerLibrary::defaultContentDir() { return ContentDir::get(); }

void AnimatorControllerLibrary::setContentDir(std::filesystem::path dir) {
    contentDir_ = std::move(dir);
    // These entries, remembered failures among them, were resolved against the old folder.
    loaded_.clear();
}

bool AnimatorControllerLibrary::add(AnimatorController controller) {
    if (auto fault = controller.validate()) {
        Log::write("AnimatorController " + controller.name + ": " + *fault);
        return false;
    }
    // Copied before the move: the right side of the assignment below is evaluated before the index
    // on the left, so controller.name would already be moved from.
    std::string name = controller.name;
    registered_[name] = std::make_shared<const AnimatorController>(std::move(controller));
    return true;
}

void AnimatorControllerLibrary::reload() { loaded_.clear(); }

namespace {
// A controller name is a relative path inside the animators folder, never outside it.
bool safeName(std::string_view name) {
    // With a leading slash the right side of operator/ in find() would be absolute and replace the
    // folder before it.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    std::filesystem::path p{std::string(name)};
    // Compares whole path components, so a/../b is refused while walk..run passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::optional<AnimatorController> AnimatorControllerLibrary::readFile(
    const std::filesystem::path& file, std::string name, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string fault;
    auto controller = AnimatorControllerReader::parse(text.str(), std::move(name), fault);
    if (!controller) error = file.string() + ": " + fault;
    return controller;
}

bool AnimatorControllerLibrary::checkAll(std::string& error) {
    const auto dir = contentDir_ / "animators";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return true;  // a game without controllers
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the choice of the first bad file repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // Must give the key find() uses: animators/boss/idle.json becomes boss/idle, with forward
        // slashes on each platform.
        std::string name = file.lexically_relative(dir).replace_extension().generic_string();
        if (registered_.count(name) || loaded_.count(name)) continue;
        auto c = readFile(file, name, error);
        // The failure is not stored, so a later find() reads the file again and logs it.
        if (!c) return false;
        loaded_.emplace(name, std::make_shared<const AnimatorController>(std::move(*c)));
    }
    return true;
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::find(std::string_view name) {
    if (auto it = registered_.find(name); it != registered_.end()) return it->second;
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    std::shared_ptr<const AnimatorController> result;
    if (!safeName(name)) {
        Log::write("AnimatorController \"" + std::string(name) + "\": not a valid controller name");
    } else {
        const auto file = contentDir_ / "animators" / (std::string(name) + ".json");
        std::string error;
        if (auto c = readFile(file, std::string(name), error))
            result = std::make_shared<const AnimatorController>(std::move(*c));
        else
            Log::write("AnimatorController \"" + std::string(name) + "\": " + error);
    }
    // Stored even when null, so a bad name or file is logged once and not tried again until the
    // map is cleared.
    loaded_.emplace(std::string(name), result);
    return result;
}

}  // namespace vh
