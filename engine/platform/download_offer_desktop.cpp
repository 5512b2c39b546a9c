/*
 * Ignores both arguments and reports that nothing was offered to the player.
 */
#include "engine/platform/download_offer.h"

namespace engine {

bool OfferDownload(const std::string&, const std::string&) { return false; }

}  // namespace engine
