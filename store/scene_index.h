#pragma once

// The two scenes of the game, by their index in the scene list.
inline constexpr int kBootSceneIndex = 0;
inline constexpr int kLevelSceneIndex = 1;
