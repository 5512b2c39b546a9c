/*
 * Writes one log line per call; the handler is neither stored nor called, so nothing it captures
 * is kept alive.
 */
#include "sdk/messaging/messaging.h"

#include "engine/core/log.h"

namespace sdk {

void Messaging::AddTokenReceived(TokenReceivedHandler) {
    engine::Log::Info("Messaging: token listener added (no push service here)");
}

void Messaging::AddMessageReceived(MessageReceivedHandler) {
    engine::Log::Info("Messaging: message listener added (no push service here)");
}

}  // namespace sdk
