#include "game/battle/register_battle_types.h"

#include "engine/serialize/type_builder.h"
#include "game/battle/castel.h"
#include "game/battle/chest_win.h"
#include "game/battle/random_position.h"

void RegisterBattleTypes(engine::TypeRegistry& registry) {
    registry.Register<Castel>("Castel").Field("door", &Castel::door).Field("posWin", &Castel::posWin);
    registry.Register<ChestWin>("ChestWin")
        .Field("nap", &ChestWin::nap)
        .Field("coin", &ChestWin::coin)
        .Method("OpenChest", &ChestWin::OpenChest);
    registry.Register<RandomPosition>("RandomPosition")
        .Field("xDistance", &RandomPosition::xDistance)
        .Field("zDistance", &RandomPosition::zDistance);
}
