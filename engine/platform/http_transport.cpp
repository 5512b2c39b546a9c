/*
 * Builds the error text for an oversized body, naming the cap.
 */
#include "engine/platform/http_transport.h"

namespace engine {

std::string HttpBodyTooLarge(std::size_t maxBodyBytes) {
    return "the body is larger than " + std::to_string(maxBodyBytes) + " bytes";
}

}  // namespace engine
