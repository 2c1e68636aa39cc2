/*
 * Turns a caught exception into one log line naming the object, its class and the operation that
 * stopped.
 */
#include "engine/core/Guard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace vh {

// Null stands for work that belongs to no component.
std::string describe(const Component* who) {
    if (!who) return "engine";
    std::string s = who->gameObject().name;
    s += '/';
    s += who->className();
    return s;
}

void reportStopped(const Component* who, std::string_view operation,
                   const std::exception_ptr& error) {
    std::string line;
    // Rethrowing recovers the type behind the exception_ptr. MissingReference derives from
    // std::exception, so its handler has to come first.
    try {
        std::rethrow_exception(error);
    } catch (const MissingReference& e) {
        line = "MissingReference: " + describe(who) + "." + std::string(operation) +
               " stopped: " + e.what() + " is not set";
    } catch (const std::exception& e) {
        line = "Error: " + describe(who) + "." + std::string(operation) + " stopped: " + e.what();
    } catch (...) {
        line = "Error: " + describe(who) + "." + std::string(operation) + " stopped";
    }
    Log::write(line);
}

}  // namespace vh
