#pragma once
#include <stdexcept>
#include <string>

namespace vh {

// Thrown when code reaches through an empty Ref: the scene was set up without
// that reference, or the object it named is gone.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace vh
