/*
 * Gives each pure virtual of Fields an empty body, so a describe call can run through it and leave
 * the component's values as they were. Enums and colours pass through a temporary, which is
 * written back unchanged.
 */
#pragma once
// A Fields that passes over every field: a visitor looking for one kind of
// field overrides only that kind.
#include "engine/core/Fields.h"

namespace vh {

class FieldVisitor : public Fields {
public:
    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, bool&) override {}
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, Vec2&) override {}
    void field(std::string_view, Vec3&) override {}
    void field(std::string_view, Quat&) override {}
    void field(std::string_view, std::vector<int>&) override {}
    // A Color arrives here too, as four floats, through the base class overload.
    void field(std::string_view, std::vector<float>&) override {}
    void field(std::string_view, std::vector<bool>&) override {}
    void field(std::string_view, std::vector<std::string>&) override {}
    void field(std::string_view, std::vector<Vec3>&) override {}
    void field(std::string_view, std::vector<Binding>&) override {}
    void enumField(std::string_view, int&, const std::vector<std::string_view>&) override {}
    void refField(std::string_view, RefSlot) override {}
    // Elements are not passed on to refField, so a visitor after references overrides this as well
    // and calls the last argument per index.
    void refArray(std::string_view, std::function<std::size_t()>, std::function<void(std::size_t)>,
                  std::function<RefSlot(std::size_t)>) override {}
};

}  // namespace vh
