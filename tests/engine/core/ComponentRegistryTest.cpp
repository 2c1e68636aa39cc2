// One class name, one class: a second registration under a name already taken is
// refused at once, naming the class, instead of quietly replacing the first.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace vh {
namespace {

class FirstTurret : public Component {
public:
    std::string_view className() const override { return "Turret"; }
};
class SecondTurret : public Component {
public:
    std::string_view className() const override { return "Turret"; }
};

TEST(ComponentRegistry, ASecondClassUnderATakenNameIsRefused) {
    ComponentRegistry registry;
    registry.add("Turret", [] { return std::make_unique<FirstTurret>(); });
    try {
        registry.add("Turret", [] { return std::make_unique<SecondTurret>(); });
        FAIL() << "the second registration was taken";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "component class name \"Turret\" is registered twice");
    }
    const ComponentClassInfo* info = registry.find("Turret");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(dynamic_cast<FirstTurret*>(info->make().get()), nullptr) << "the first stays";
    EXPECT_EQ(registry.classNames(), std::vector<std::string>{"Turret"});
}

}  // namespace
}  // namespace vh
