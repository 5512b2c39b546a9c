#pragma once

#include "engine/core/component.h"
#include "sdk/messaging/messaging.h"

// Receiver for push messages. It does not subscribe when it starts, so in
// the game neither handler is reached; they are kept for the messaging kit.
class FirebaseMessage : public engine::Component {
public:
    // The token is a credential: it is never written to the log.
    void OnTokenReceived(const sdk::TokenReceivedEventArgs& token);
    void OnMessageReceived(const sdk::MessageReceivedEventArgs& e);
};
