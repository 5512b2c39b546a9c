/*
 * Registers the two cross-promotion components with the type registry, tying string names to
 * member pointers so that their fields and chosen methods can be reached by name. The names are
 * separate literals: renaming a C++ member leaves its registered name unchanged, and a new member
 * stays unknown to the registry until it is added here.
 */
#include "services/cross_promotion/register_cross_promotion_types.h"

#include "engine/serialize/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_codecs.h"
#include "services/cross_promotion/get_app_data.h"
#include "services/cross_promotion/object_app.h"

void RegisterCrossPromotionTypes(engine::TypeRegistry& registry) {
    // LoadData and ClickInstall are left out, as they are called directly from C++; ChangeSprite
    // is both called directly and offered by name.
    registry.Register<ObjectApp>("ObjectApp")
        .Field("logo", &ObjectApp::logo)
        .Field("txtName", &ObjectApp::txtName)
        .Field("txtDes", &ObjectApp::txtDes)
        .Field("txtReview", &ObjectApp::txtReview)
        .Field("txtReview1", &ObjectApp::txtReview1)
        .Field("btnInstall", &ObjectApp::btnInstall)
        .Field("adsAndroid", &ObjectApp::adsAndroid)
        .Field("BG", &ObjectApp::BG)
        .Field("review", &ObjectApp::review)
        .Field("review1", &ObjectApp::review1)
        .Field("ID", &ObjectApp::ID)
        .Field("Url", &ObjectApp::Url)
        .Field("listBG", &ObjectApp::listBG)
        .Field("listReview", &ObjectApp::listReview)
        .Field("listReview1", &ObjectApp::listReview1)
        .Method("ChangeSprite", &ObjectApp::ChangeSprite);
    // listApp and offerLink_ are not registered, since both are filled at run time from the
    // catalogue answer.
    registry.Register<GetAppData>("GetAppData")
        .Field("urlAndroid", &GetAppData::urlAndroid)
        .Field("urlIOS", &GetAppData::urlIOS)
        .Field("myGameName", &GetAppData::myGameName)
        .Field("objAppTmp", &GetAppData::objAppTmp)
        .Field("listObjApp", &GetAppData::listObjApp)
        .Field("moreApp", &GetAppData::moreApp)
        .Field("moreAppFull", &GetAppData::moreAppFull)
        .Field("btnInstallAppFull", &GetAppData::btnInstallAppFull)
        .Field("bannerFull", &GetAppData::bannerFull)
        .Method("ShowAppFull", &GetAppData::ShowAppFull);
}
