/*
 * Runs a chain of value checks and keeps the text of the first one that fails. Each check returns
 * the same object so that calls can be strung together, and Passed ends the chain with the verdict
 * and the log entry. The warned flag is a reference to one the caller holds, so it outlasts the
 * short-lived checker and silences repeats.
 */
#include "game/content/movers/settings_check.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

SettingsCheck& SettingsCheck::Duration(const char* field, float seconds) {
    // NaN compares false with everything, so seconds <= 0 alone would let it through; isfinite
    // stops it and infinity.
    if (!std::isfinite(seconds) || seconds <= 0.0f) Fail(field, "is not a positive number of seconds");
    return *this;
}

SettingsCheck& SettingsCheck::Pause(const char* field, float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) Fail(field, "is not a number of seconds of 0 or more");
    return *this;
}

SettingsCheck& SettingsCheck::Finite(const char* field, float value) {
    if (!std::isfinite(value)) Fail(field, "is not a finite number");
    return *this;
}

SettingsCheck& SettingsCheck::Finite(const char* field, const engine::Vector3& value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) {
        Fail(field, "holds a value that is not a finite number");
    }
    return *this;
}

SettingsCheck& SettingsCheck::Present(const char* field, bool present) {
    if (!present) Fail(field, "is not set or is gone from the scene");
    return *this;
}

SettingsCheck& SettingsCheck::AtLeast(const char* field, std::size_t count, std::size_t minimum) {
    if (count < minimum) {
        // A count of 2 against a minimum of 3 reads "holds 2 entries where 3 are needed".
        Fail(field, "holds " + std::to_string(count) + " entries where " + std::to_string(minimum) + " are needed");
    }
    return *this;
}

void SettingsCheck::Fail(const char* field, const std::string& what) {
    // Later failures are dropped, so the order of the chained calls decides which problem is
    // reported.
    if (problem_.empty()) problem_ = std::string(field) + " " + what;
}

bool SettingsCheck::Passed() {
    if (problem_.empty()) return true;
    // The flag mutes only the log: a bad value still returns false on each call, and a different
    // problem found later is not logged either.
    if (!warned_) {
        warned_ = true;
        const engine::GameObject* object = owner_.gameObject();
        engine::Log::Warning("[" + std::string(typeName_) + "] " + (object ? object->name : std::string("?")) + ": " +
                             problem_ + "; it stands still");
    }
    return false;
}
