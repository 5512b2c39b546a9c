#pragma once

#include "engine/core/component.h"

// The settings panel's privacy-policy link: opens the page named by the
// "privacyPolicyAddress" setting in the device's browser (http or https only).
class PrivacyPolicy : public engine::Component {
public:
    void PrivacyyPolicy();
};
