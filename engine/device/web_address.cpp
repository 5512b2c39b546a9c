/*
 * Decides whether an address may be opened, and makes any address fit to log. WebAddressProblem
 * checks the scheme, the length, each character and then the host, and returns the first failure
 * as text. PrintableAddress expects nothing of its input, so a refused address can be passed to
 * it.
 */
#include "engine/device/web_address.h"

#include <cctype>
#include <cstdio>

namespace engine {

namespace {

constexpr std::size_t kMaxAddressLength = 2048;
constexpr std::size_t kMaxPrintedLength = 200;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only `text` is lowered, so `prefix` must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Unreserved and reserved characters of an address, less the single quote.
bool AllowedInAddress(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&()*+,;=%";
    return kAllowed.find(c) != std::string_view::npos;
}

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string WebAddressProblem(std::string_view address) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(address, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(address, "http://")) {
        schemeLength = 7;
    } else {
        return "only http and https addresses are opened";
    }
    if (address.size() > kMaxAddressLength) return "the address is too long";
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return "the address holds a space, a control or a non-ASCII character";
        if (!AllowedInAddress(c)) return "the address holds a character that must be escaped";
        // Both digits must lie inside the address: with a size of 10, a % at index 7 can pass, one
        // at index 8 cannot.
        if (c == '%' && (i + 2 >= address.size() || !IsHexDigit(address[i + 1]) || !IsHexDigit(address[i + 2]))) {
            return "the address holds a bad %-escape";
        }
    }
    std::string_view authority = address.substr(schemeLength);
    // Without a path, query or fragment the search gives npos, and substr keeps the whole rest.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // User information is not a host: an authority of "user@" leaves nothing here and is refused
    // below.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.empty() || authority.front() == ':') return "the address has no host";
    return {};
}

std::string PrintableAddress(std::string_view address) {
    std::string out;
    // The cut counts characters before escaping, so 200 of them may print as up to 800.
    for (const char c : address.substr(0, kMaxPrintedLength)) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, as \x5c, so a literal one cannot be mistaken for the start
        // of an escape.
        if (byte < 0x20 || byte >= 0x7f || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    if (address.size() > kMaxPrintedLength) out += "...";
    return out;
}

}  // namespace engine
