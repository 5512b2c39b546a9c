#pragma once

namespace engine {
class TypeRegistry;
}

namespace GameCommon {

// PoolManager with its start-up pools, so a scene file can place one.
void RegisterCommonTypes(engine::TypeRegistry& registry);

}  // namespace GameCommon
