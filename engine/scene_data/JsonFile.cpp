/*
 * Loads JSON text under stricter rules than the library's own: size and nesting are limited and a
 * repeated key is an error. read() fetches the text and hands it to parse(), which drives
 * StrictBuilder through the library's event parser. The builder signals a broken rule by throwing,
 * and parse() turns that and the library's exceptions into a LoadError.
 */
#include "engine/scene_data/JsonFile.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace vh {

namespace {

using nlohmann::json;

// Thrown inside the builder and caught in parse(). It does not derive from std::exception, so it
// needs its own handler there.
struct Rejected {
    std::string path;
    std::string reason;
};

// Builds the document as the parser reads it, refusing a key given twice in one
// object and nesting deeper than the limit.
class StrictBuilder {
public:
    StrictBuilder(json& root, int depth) : root_(root), outer_(depth) {}

    bool null() { return add(nullptr); }
    bool boolean(bool v) { return add(v); }
    bool number_integer(json::number_integer_t v) { return add(v); }
    bool number_unsigned(json::number_unsigned_t v) { return add(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return add(v); }
    bool string(json::string_t& v) { return add(std::move(v)); }
    bool binary(json::binary_t& v) { return add(std::move(v)); }
    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& k) {
        Open& top = open_.back();
        // try_emplace leaves `k` alone when the key is there already.
        auto [it, added] = top.value->get_ref<json::object_t&>().try_emplace(std::move(k));
        // Set before the duplicate check so that path() includes the repeated key: {"a": {"b": 1,
        // "b": 2}} is reported at b inside a. The pointer stays valid because map nodes do not
        // move.
        top.key = &it->first;
        if (!added) throw Rejected{path(), "key given twice"};
        slot_ = &it->second;
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        // Rethrown with its static type, so parse() can tell a syntax error from other failures
        // such as a number too large to represent.
        throw e;
    }

private:
    // One object or array whose end has not been read yet. `value` points into the parent
    // container, which stays put because a parent gains no element until this child is closed.
    struct Open {
        json* value;
        const std::string* key = nullptr;  // the last key read, in an object
    };

    // Puts a value where the parser currently is: the root, the end of the open array, or the slot
    // made by the last key. A nested object may overwrite slot_, which is harmless because its
    // parent reads a new key before its next value.
    template <class V>
    json* place(V&& v) {
        if (open_.empty()) {
            root_ = json(std::forward<V>(v));
            return &root_;
        }
        json& top = *open_.back().value;
        if (top.is_array()) return &top.get_ref<json::array_t&>().emplace_back(std::forward<V>(v));
        *slot_ = json(std::forward<V>(v));
        return slot_;
    }
    template <class V>
    bool add(V&& v) {
        place(std::forward<V>(v));
        return true;
    }
    bool open(json::value_t type) {
        // The container is pushed before the check, so it counts as a level itself. With an outer
        // depth of 3, the first bracket in the text is level 4. Scalars add no level.
        open_.push_back(Open{place(type)});
        if (outer_ + static_cast<int>(open_.size()) > JsonFile::kMaxDepth)
            throw Rejected{
                path(), "nested more than " + std::to_string(JsonFile::kMaxDepth) + " levels deep"};
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
    std::string path() const {
        std::string p;
        for (const Open& o : open_) {
            if (o.value->is_array()) {
                // An element is appended before its own contents are read, so the current index is
                // size minus one: inside the second element of an array the size is 2 and the
                // index 1. An empty array adds nothing to the path.
                if (!o.value->empty()) p = jsonPath(p, o.value->size() - 1);
            } else if (o.key) {
                p = jsonPath(p, *o.key);
            }
        }
        return p;
    }

    json& root_;
    int outer_;  // levels the text sits inside
    std::vector<Open> open_;
    json* slot_ = nullptr;  // where the value of the last key goes
};

}  // namespace

bool JsonFile::parse(std::string_view text, const std::string& file, nlohmann::json& out,
                     LoadError& error, int depth) {
    error = {};
    error.file = file;
    try {
        // Built in a local so that `out` never holds a partial document: it receives the finished
        // one, or null after any error caught here.
        json parsed;
        StrictBuilder builder(parsed, depth);
        json::sax_parse(text.begin(), text.end(), &builder);
        out = std::move(parsed);
        return true;
    } catch (const Rejected& r) {
        error.path = r.path;
        error.reason = r.reason;
    } catch (const json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, ..." without the prefix.
        std::string what = e.what();
        // Without a closing bracket the message is kept whole. Syntax errors leave the path empty,
        // as the position is in the text.
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        error.reason = what;
    } catch (const std::exception& e) {
        error.reason = std::string("unreadable JSON: ") + e.what();
    }
    out = nullptr;
    return false;
}

bool JsonFile::readText(const std::filesystem::path& path, std::string& text, LoadError& error) {
    error = {};
    error.file = path.string();
    std::error_code ec;
    // A directory gets the same answer as a missing path. Passing `ec` keeps the call from
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error.reason = "no such file";
        return false;
    }
    // The size is checked before any content is loaded. The shift turns bytes into MiB for the
    // message, as 3145728 >> 20 is 3.
    if (std::filesystem::file_size(path, ec) > kMaxBytes) {
        error.reason = "file larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    // A failed open sets the fail bit without end-of-file, so it is reported here.
    if (!in.good() && !in.eof()) {
        error.reason = "cannot read the file";
        return false;
    }
    text = std::move(all).str();
    return true;
}

bool JsonFile::read(const std::filesystem::path& path, nlohmann::json& out, LoadError& error) {
    std::string text;
    // parse() runs only if the text was loaded. An unreadable file therefore leaves `out` as it
    // was, while bad JSON sets it to null.
    return readText(path, text, error) && parse(text, path.string(), out, error);
}

}  // namespace vh
