/*
 * Makes SceneDataProbe known to the component registry with its bindable methods, and sends the
 * probe's own bindings through that registry.
 */
#include "Probe.h"

#include "engine/core/Reflection.h"

namespace vh::test {

void SceneDataProbe::fireCalls() {
    for (const Binding& b : calls) ComponentRegistry::call(b);
}

}  // namespace vh::test

using vh::test::SceneDataProbe;
// A binding can name only what is listed here; LoaderTest expects "jump" to be refused.
VH_REGISTER_COMPONENT(SceneDataProbe) {
    c.method("hit", &SceneDataProbe::hit);
    c.method("hitWith", &SceneDataProbe::hitWith);
    c.method("pointAt", &SceneDataProbe::pointAt);
    c.method("fireCalls", &SceneDataProbe::fireCalls);
}
