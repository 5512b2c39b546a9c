#pragma once

#include <cstdint>

// The three things coins can raise.
enum class TypeUpgrade : std::int32_t { damage = 0, coin = 1, heal = 2 };
