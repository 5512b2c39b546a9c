#pragma once

// The ad network a placement prefers, and the one that served it (Null: none did).
enum class TypeAds { Null = 0, Admob = 1, VelaAds = 2 };
