#pragma once
// The alternate look chosen in the main menu: when it first runs, the three
// shared materials take the textures of the alternate set ("Mode" = 1) or of
// the standard set (anything else). Material 0 takes the set's first texture,
// materials 1 and 2 its second.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class texturechange : public vh::Component {
    VH_COMPONENT(texturechange)

public:
    std::vector<std::string> material;      // shared material names, at least 3
    std::vector<std::string> texture;       // alternate set, at least 2 texture names
    std::vector<std::string> maintexture1;  // standard set, at least 2 texture names

    void describe(vh::Fields& f) override;
    void Start() override;

private:
    void apply(std::size_t materialIndex, const std::vector<std::string>& set,
               const std::string& setName, std::size_t textureIndex);
};
