#pragma once

#include <functional>
#include <string>

namespace sdk {

struct TokenReceivedEventArgs {
    std::string Token;
};

struct MessagingMessage {
    std::string From;
    std::string MessageId;
};

struct MessageReceivedEventArgs {
    MessagingMessage Message;
};

// Stand-in for the push-messaging service. There is no push server behind it:
// it takes the listeners and says so in the log, and no token or message ever
// arrives.
class Messaging {
public:
    using TokenReceivedHandler = std::function<void(const TokenReceivedEventArgs&)>;
    using MessageReceivedHandler = std::function<void(const MessageReceivedEventArgs&)>;

    static void AddTokenReceived(TokenReceivedHandler handler);
    static void AddMessageReceived(MessageReceivedHandler handler);
};

}  // namespace sdk
