#pragma once

#include <string>

namespace sdk {

// Where a banner strip sits on the screen.
enum class BannerPlace { TopLeft = 0, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

// A network's banner: a strip the size of a phone banner (320 x 50 points,
// 960 x 150 canvas units) drawn over the game at one of seven places, with
// the network's name on it. One strip per network; showing it again moves
// it. The strip takes the touches that land on it, as a real banner does.
class AdBanner {
public:
    static void Show(const std::string& network, BannerPlace place);
    static void Hide(const std::string& network);
    static bool IsShown(const std::string& network);
};

}  // namespace sdk
