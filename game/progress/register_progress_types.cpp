/*
 * Binds string names to the upgrade, shop and chest-room types so that their fields and selected
 * methods can be reached without the C++ identifiers. Each Register call starts a chain for one
 * class, and the chained calls pair a name with a member pointer. The pointer is checked by the
 * compiler but the string is not, so after a member is renamed the two can differ. Private state
 * and members wired up in code are left out.
 */
#include "game/progress/register_progress_types.h"

#include "engine/serialize/type_builder.h"
#include "engine/ui/ui_codecs.h"
#include "game/crowd/movement.h"
#include "game/crowd/weapons.h"
#include "game/progress/button_shop.h"
#include "game/progress/button_upgrade.h"
#include "game/progress/chest.h"
#include "game/progress/open_chest.h"
#include "game/progress/shop_controll.h"
#include "game/progress/type_upgrade.h"
#include "game/progress/upgrade_effect.h"

void RegisterProgressTypes(engine::TypeRegistry& registry) {
    // The names map to the values 0, 1 and 2, which UpgradeEffect::Upgrade also takes as its id.
    registry.Enum<TypeUpgrade>("TypeUpgrade")
        .Value("damage", TypeUpgrade::damage)
        .Value("coin", TypeUpgrade::coin)
        .Value("heal", TypeUpgrade::heal);
    // kIcons is a compile-time constant and therefore no field, while timeWait can replace its
    // default of 1 second per step.
    registry.Register<UpgradeEffect>("UpgradeEffect")
        .Field("imgUpgrade", &UpgradeEffect::imgUpgrade)
        .Field("heal", &UpgradeEffect::heal)
        .Field("damage", &UpgradeEffect::damage)
        .Field("coin", &UpgradeEffect::coin)
        .Field("timeWait", &UpgradeEffect::timeWait);
    // The working state (price, level, isBuying and warnedLabel) is private and not registered.
    // The three click handlers and CheckPrice are the methods reachable by name; the purchase
    // steps behind them are not.
    registry.Register<ButtonUpgrade>("ButtonUpgrade")
        .Field("type", &ButtonUpgrade::type)
        .Field("txtLevel", &ButtonUpgrade::txtLevel)
        .Field("txtPrice", &ButtonUpgrade::txtPrice)
        .Field("txtDescrip", &ButtonUpgrade::txtDescrip)
        .Field("imageDes", &ButtonUpgrade::imageDes)
        .Field("Player", &ButtonUpgrade::Player)
        .Field("animPlayer", &ButtonUpgrade::animPlayer)
        .Field("txtCoin", &ButtonUpgrade::txtCoin)
        .Field("imgUpgrade", &ButtonUpgrade::imgUpgrade)
        .Field("objPrice", &ButtonUpgrade::objPrice)
        .Field("imgAds", &ButtonUpgrade::imgAds)
        .Field("upgrade", &ButtonUpgrade::upgrade)
        .Field("imgArrow", &ButtonUpgrade::imgArrow)
        .Field("imgArrow1", &ButtonUpgrade::imgArrow1)
        .Field("imgCoin", &ButtonUpgrade::imgCoin)
        .Field("listBtnUpgrade", &ButtonUpgrade::listBtnUpgrade)
        .Field("hasAds", &ButtonUpgrade::hasAds)
        .Method("UpgradeDamage", &ButtonUpgrade::UpgradeDamage)
        .Method("UpgradeCoin", &ButtonUpgrade::UpgradeCoin)
        .Method("UpgradeHeal", &ButtonUpgrade::UpgradeHeal)
        .Method("CheckPrice", &ButtonUpgrade::CheckPrice);
    // atBuyComplete is absent because ShopControll::InitShop assigns it on each copy it creates.
    registry.Register<ButtonShop>("ButtonShop")
        .Field("id", &ButtonShop::id)
        .Field("objPrice", &ButtonShop::objPrice)
        .Field("icon", &ButtonShop::icon)
        .Field("txtPrice", &ButtonShop::txtPrice)
        .Field("clChoose", &ButtonShop::clChoose)
        .Field("clNormal", &ButtonShop::clNormal)
        .Field("isChoose", &ButtonShop::isChoose)
        .Field("isBuy", &ButtonShop::isBuy)
        .Method("ClickItem", &ButtonShop::ClickItem);
    // No method is registered: Start leads to InitShop, and SetBuyComplete is reached through the
    // handler given to each item.
    registry.Register<ShopControll>("ShopControll")
        .Field("btnTemp", &ShopControll::btnTemp)
        .Field("listIconShop", &ShopControll::listIconShop)
        .Field("listTransButton", &ShopControll::listTransButton)
        .Field("panelNotice", &ShopControll::panelNotice)
        .Field("imgDemo", &ShopControll::imgDemo);
    // ShowOpen must stay callable under this exact name, because the opening clip calls it.
    registry.Register<Chest>("Chest")
        .Field("objOpen", &Chest::objOpen)
        .Field("txtCoin", &Chest::txtCoin)
        .Field("icon", &Chest::icon)
        .Field("isOpen", &Chest::isOpen)
        .Field("anim", &Chest::anim)
        .Method("ShowOpen", &Chest::ShowOpen);
    // The prize list and the watched-video flag are private and keep their in-class defaults.
    // Clicks on the two buttons are bound in InitChest, so only Open is exposed.
    registry.Register<OpenChest>("OpenChest")
        .Field("listKey", &OpenChest::listKey)
        .Field("listChest", &OpenChest::listChest)
        .Field("btnAdsKey", &OpenChest::btnAdsKey)
        .Field("btnContinue", &OpenChest::btnContinue)
        .Method("Open", &OpenChest::Open);
}
