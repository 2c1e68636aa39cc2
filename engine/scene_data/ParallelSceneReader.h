#pragma once
// Reads the root objects of a scene file's text on several threads: each root is
// its own piece of JSON, parsed and read into its object tree apart from the
// others, and the trees are put back in file order, as one reading would give
// them. It takes only the plain shape {"objects": [{...}, ...]} with more than
// one root; for any other shape, and any error, it gives up and the caller reads
// the text in one piece, which says exactly what is wrong and where.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_data/SceneDocument.h"

namespace vh {

class ParallelSceneReader {
public:
    // True with `out` read; false leaves the text to the reading in one piece.
    static bool read(std::string_view text, const std::string& file, SceneDocument& out);
    // The text of each entry of the "objects" array; false for any other shape.
    static bool splitRoots(std::string_view text, std::vector<std::string_view>& roots);
};

}  // namespace vh
