#pragma once

#include <string>

// The app store's product page of this game: the store's address (the
// "storeAddress" setting), "/store/apps/details" and "?id=" followed by the
// application identifier. Empty, with one error line, when either setting is missing.
std::string StorePageAddress();
// Opens that page in the device's browser; false (logged) when it cannot.
bool OpenStorePage();
