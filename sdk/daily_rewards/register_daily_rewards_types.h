#pragma once

namespace engine {
class TypeRegistry;
}

namespace sdk {

// The calendar's prize table and panel, for scene files and data assets.
void RegisterDailyRewardsTypes(engine::TypeRegistry& registry);

}  // namespace sdk
