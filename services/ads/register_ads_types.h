#pragma once

namespace engine {
class TypeRegistry;
}

// The ad adapters, their data assets and the demo panels, for scene files;
// also points the app-open request made on resume at the ad facade.
void RegisterAdsTypes(engine::TypeRegistry& registry);
