#pragma once

#include <string>
#include <string_view>

namespace engine {

// Why `address` may not be handed to the system's browser opener, or an empty
// string when it may: only http and https addresses with a host, made of the
// characters an address may hold unescaped (no spaces, quotes, control or
// non-ASCII characters).
std::string WebAddressProblem(std::string_view address);

// The address made fit for one log line: anything outside printable ASCII
// is written as \xNN, and very long addresses are cut.
std::string PrintableAddress(std::string_view address);

}  // namespace engine
