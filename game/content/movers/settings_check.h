#pragma once

#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

// Editor values an obstacle cannot run with (a duration that is zero,
// negative or not a number, a missing target, an empty list) are found here
// before a motion starts. The first problem found is logged as one warning per
// component, and the obstacle stands still instead of dividing by zero or
// completing a tween every frame.
//
//   if (!SettingsCheck(*this, "MoveObject", warned).Duration("speed", speed).Passed()) return;
class SettingsCheck {
public:
    SettingsCheck(const engine::Component& owner, const char* typeName, bool& warned)
        : owner_(owner), typeName_(typeName), warned_(warned) {}

    // A tween's duration: a finite number of seconds above 0.
    SettingsCheck& Duration(const char* field, float seconds);
    // A pause: a finite number of seconds, 0 or more.
    SettingsCheck& Pause(const char* field, float seconds);
    SettingsCheck& Finite(const char* field, float value);
    SettingsCheck& Finite(const char* field, const engine::Vector3& value);
    SettingsCheck& Present(const char* field, bool present);
    SettingsCheck& AtLeast(const char* field, std::size_t count, std::size_t minimum);

    // True when every value passed; otherwise logs the first problem, once per component.
    bool Passed();

private:
    void Fail(const char* field, const std::string& what);

    const engine::Component& owner_;
    const char* typeName_;
    bool& warned_;
    std::string problem_;
};
