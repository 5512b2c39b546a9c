#pragma once

#include "engine/core/component.h"

// A button of the tracking test scene that checks crash reports get through.
class CrashlyticsTester : public engine::Component {
public:
    static constexpr const char* kTestMessage = "test exception please ignore";

    // Turns the kit's log level to debug and reports a test error. The error
    // is reported as handled rather than thrown: nothing in the game catches
    // it, and a button must not be able to end the app.
    void ThrowException();
};
