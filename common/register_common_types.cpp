/*
 * Ties text names to the pool manager's settings, its start-up entries and the mode values, so
 * that serialized data can fill them.
 */
#include "common/register_common_types.h"

#include "common/pool_manager.h"
#include "common/startup_pool.h"
#include "engine/serialize/type_builder.h"

namespace GameCommon {

void RegisterCommonTypes(engine::TypeRegistry& registry) {
    registry.Enum<StartupPoolMode>("StartupPoolMode")
        .Value("WhenCreated", StartupPoolMode::WhenCreated)
        .Value("WhenStarted", StartupPoolMode::WhenStarted)
        .Value("CallManually", StartupPoolMode::CallManually);
    registry.Register<StartupPool>("StartupPool")
        .Field("size", &StartupPool::size)
        .Field("template", &StartupPool::template_);
    registry.Register<PoolManager>("PoolManager")
        .Field("startupPoolMode", &PoolManager::startupPoolMode)
        .Field("startupPools", &PoolManager::startupPools);
}

}  // namespace GameCommon
