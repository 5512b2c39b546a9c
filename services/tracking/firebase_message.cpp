/*
 * Logs push messaging events: the token handler writes only a fixed label, the message handler
 * adds the sender.
 */
#include "services/tracking/firebase_message.h"

#include "engine/core/log.h"

void FirebaseMessage::OnTokenReceived(const sdk::TokenReceivedEventArgs&) {
    engine::Log::Info("Received Registration Token: ");
}

void FirebaseMessage::OnMessageReceived(const sdk::MessageReceivedEventArgs& e) {
    engine::Log::Info("Received a new message from: " + e.Message.From);
}
