// The cross-promotion panel of the shipped level scene against a catalogue
// service on a loopback port.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/device/application.h"
#include "engine/net/web_requests.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "store/game_data.h"
#include "game/level/level_detail.h"
#include "store/time_play.h"
#include "services/cross_promotion/get_app_data.h"
#include "services/cross_promotion/object_app.h"
#include "tests/support/local_web_server.h"
#include "tests/support/test_images.h"
#include "tests/support/test_world.h"

using namespace std::chrono_literals;

namespace {

// Builds one catalogue entry as JSON text. The name is pasted in as it is, so it must need no
// escaping, while the link goes through nlohmann::json, which adds the quotes and escapes any
// inside it. An empty download gives a default link ending in the index, and index 3 names
// /logo3.png and /cover3.png.
std::string Entry(const std::string& name, int index, const std::string& download = {}) {
    const std::string n = std::to_string(index);
    const std::string link = download.empty() ? "https://example.com/games/" + n : download;
    return R"({"name": ")" + name + R"(", "description": "Game )" + n + R"(", "star": 4.5, "link_download": )" +
           nlohmann::json(link).dump() + R"(, "image": "/logo)" + n + R"(.png", "image_cover": "/cover)" + n +
           R"(.png"})";
}

// Fixture that joins the level scene to a local server. A test first registers its replies with
// Catalogue or on the server, then calls Open or LoadLevel, which start the server, point
// GetAppData::urlOverride at it and load the scene. Addresses the game asks to open are collected
// in opened.
class CataloguePanel : public testing_support::TestWorld {
public:
    CataloguePanel() {
        engine::PlayerPrefs::Close();
        // ShowMoreApp keeps the panel closed when the network is not reachable, so a reachable
        // state is set before any test opens it.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // Pictures exist for indexes 0 to 3 only; a test with other indexes has to serve its own.
        // Logos are 200 by 200 and covers 320 by 156, so a texture's size tells which of the two
        // was loaded.
        for (int i = 0; i < 4; ++i) {
            server.Serve("/logo" + std::to_string(i) + ".png", testing_support::SolidPng(200, 200, 0x3060c0ffu),
                         "image/png");
            server.Serve("/cover" + std::to_string(i) + ".png", testing_support::SolidPng(320, 156, 0xc06030ffu),
                         "image/png");
        }
        varnok::RegisterScenes(world);
    }
    ~CataloguePanel() override {
        // The override, the opener and the reachability are static settings that outlive the
        // fixture. The opener also captures this, so it must be replaced before the fixture is
        // gone.
        GetAppData::urlOverride.clear();
        engine::Application::SetUrlOpener({});
        engine::Application::SetInternetReachability(std::nullopt);
        engine::PlayerPrefs::Close();
    }

    // Image addresses in the bodies are paths: they are made absolute here.
    void Catalogue(std::string body) {
        // A quote followed by a slash marks the start of a path value. The host goes in between
        // them, and the search resumes past the quote; full links begin with a letter after their
        // quote and are left alone.
        for (std::size_t at = body.find("\"/"); at != std::string::npos; at = body.find("\"/", at + 2)) {
            body.insert(at + 1, "http://127.0.0.1:PORT");
        }
        catalogueBody = body;
        server.server().Get("/catalogue.json", [this](const httplib::Request&, httplib::Response& res) {
            // The port is filled in per request on a copy, because handlers are registered before
            // the server starts. Every PORT in the body is replaced, so a game name must not
            // contain that word.
            std::string text = catalogueBody;
            for (auto at = text.find("PORT"); at != std::string::npos; at = text.find("PORT")) {
                text.replace(at, 4, std::to_string(server.port()));
            }
            res.set_content(text, "application/json");
        });
    }

    // Loads the level scene and opens the list the way the menu button does.
    GetAppData* Open() {
        // With serverDown set the server is never started and the address names a closed port, so
        // the catalogue request itself fails.
        if (serverDown) {
            GetAppData::urlOverride =
                "http://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort()) + "/catalogue.json";
        } else {
            server.Start();
            GetAppData::urlOverride = server.Url("/catalogue.json");
        }
        world.LoadSceneImmediate(kLevelSceneIndex);
        Step();
        LevelDetail::instance->ShowMoreApp();
        Step();
        Settle();
        return world.FindObjectOfType<GetAppData>();
    }

    // The level scene with the panel still closed, against an empty catalogue.
    LevelDetail* LoadLevel() {
        // The empty data array is a valid catalogue, so tests of the menu and the offer bring up
        // no cards or pictures.
        Catalogue(R"({"data": []})");
        server.Start();
        GetAppData::urlOverride = server.Url("/catalogue.json");
        world.LoadSceneImmediate(kLevelSceneIndex);
        Step();
        return LevelDetail::instance.get();
    }

    // Frames until no request is in flight.
    void Settle() {
        auto& requests = world.GetSystem<engine::WebRequests>();
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The body runs at least once, so a request begun by that frame is counted. The loop ends
        // at the first frame with nothing in flight, so a follow-up request is waited for only if
        // it starts by the frame in which the one before it ends. The deadline is real time: a
        // request that hangs ends the wait after ten seconds and leaves the test's own checks to
        // fail.
        do {
            Step();
            std::this_thread::sleep_for(1ms);
        } while (requests.inFlight() > 0 && std::chrono::steady_clock::now() < deadline);
        Step();
    }

    // Tests index the result by position, so they rely on the search returning cards in catalogue
    // order. The hidden template card is not among them.
    std::vector<ObjectApp*> Cards() const {
        std::vector<ObjectApp*> cards;
        for (ObjectApp* card : world.FindObjectsOfType<ObjectApp>()) cards.push_back(card);
        return cards;
    }

    // Warnings and errors of the catalogue, its requests and the address opener (not of other systems).
    int Lines(engine::LogKind kind) const {
        return static_cast<int>(std::count_if(log().lines.begin(), log().lines.end(), [kind](const auto& line) {
            return line.kind == kind && (line.text.starts_with("Catalogue") || line.text.starts_with("Web request") ||
                                         line.text.starts_with("OpenURL"));
        }));
    }

    testing_support::LocalWebServer server;
    // Has to be set before Open, which reads it once to choose the address.
    bool serverDown = false;
    // Kept in the fixture because the handler reads it when a request arrives, after Catalogue has
    // returned.
    std::string catalogueBody;
    std::vector<std::string> opened;
};

TEST_F(CataloguePanel, GoodCatalogueDropsThisGameByExactNameAndFillsCardsLogosAndTheOffer) {
    // The entry at index 1 bears this game's exact name and is dropped; index 2 differs in case
    // and stays. Two cards remain, with ids 0 and 2.
    Catalogue(R"({"data": [)" + Entry("Pebble Dash", 0) + "," + Entry("Varnok", 1) + "," + Entry("varnok", 2) + "]}");
    GetAppData* catalogue = Open();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->myGameName, "Varnok");
    ASSERT_EQ(catalogue->listApp.size(), 2u);

    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u) << "the template itself stays hidden";
    EXPECT_EQ(cards[0]->ID, 0);
    EXPECT_EQ(cards[1]->ID, 2) << "ids are the indexes in the response";
    EXPECT_EQ(cards[1]->txtName->text, "varnok") << "a name differing only in case stays";
    EXPECT_EQ(cards[1]->txtDes->text, "Game 2");
    EXPECT_EQ(cards[0]->BG->sprite, cards[0]->listBG[0]);
    // The background follows the id and not the position: the second card has id 2 and takes
    // listBG[2].
    EXPECT_EQ(cards[1]->BG->sprite, cards[1]->listBG[2]);
    EXPECT_TRUE(cards[0]->adsAndroid->activeSelf());
    for (ObjectApp* card : cards) {
        ASSERT_TRUE(card->logo->sprite && card->logo->sprite->texture);
        EXPECT_EQ(card->logo->sprite->texture->width(), 200);
        EXPECT_EQ(card->logo->sprite->texture->height(), 200);
        EXPECT_EQ(card->logo->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta.y, 200.0f);
    }
    const auto* content = cards[0]->gameObject()->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>();
    const float cardHeight = cards[0]->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta.y;
    // The scrolled content is as tall as its cards plus 30 for each: two cards of height 200 would
    // give 460.
    EXPECT_EQ(content->sizeDelta.y, (cardHeight + 30.0f) * 2.0f);

    ASSERT_TRUE(catalogue->bannerFull->sprite && catalogue->bannerFull->sprite->texture);
    EXPECT_EQ(catalogue->bannerFull->sprite->texture->width(), 320);
    EXPECT_EQ(catalogue->bannerFull->sprite->texture->height(), 156);

    cards[1]->btnInstall->onClick.Invoke();
    catalogue->btnInstallAppFull->onClick.Invoke();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://example.com/games/2");
    // Either remaining game may be the one on offer, so both links are accepted; the dropped
    // game's link, ending in 1, is not.
    EXPECT_TRUE(opened[1] == "https://example.com/games/0" || opened[1] == "https://example.com/games/2") << opened[1];
    EXPECT_EQ(Lines(engine::LogKind::Warning), 0);
    EXPECT_EQ(Lines(engine::LogKind::Error), 0);
}

struct BadService {
    const char* label;
    // Runs before Open, while the server is not yet started, so it can register handlers or set
    // serverDown.
    std::function<void(CataloguePanel&, testing_support::LocalWebServer&)> setUp;
};
// Found by GoogleTest through argument lookup, so a failing case is reported by its label.
void PrintTo(const BadService& bad, std::ostream* out) { *out << bad.label; }

class CatalogueFaults : public CataloguePanel, public ::testing::WithParamInterface<BadService> {};

TEST_P(CatalogueFaults, LeaveTheCatalogueEmptyWithOneLineAndTheGameGoingOn) {
    GetParam().setUp(*this, server);
    GetAppData* catalogue = Open();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_TRUE(catalogue->listApp.empty());
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(catalogue->bannerFull->sprite->name, "RoundedRect") << "the offer keeps its placeholder";
    // Warnings and errors are added together: a fault may be reported as either, but exactly once.
    EXPECT_EQ(Lines(engine::LogKind::Warning) + Lines(engine::LogKind::Error), 1);
    Step(10);
    EXPECT_TRUE(LevelDetail::instance) << "the level goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueFaults,
    ::testing::Values(
        BadService{"ConnectionRefused", [](CataloguePanel& fixture, auto&) { fixture.serverDown = true; }},
        BadService{"HundredMegabytes",
                   [](CataloguePanel&, auto& s) {
                       s.server().Get("/catalogue.json", [](const httplib::Request&, httplib::Response& res) {
                           // Streams spaces in blocks of 64 KiB with no length announced up front.
                           // The offset reaches 100 MiB after 1600 blocks, and then done() ends
                           // the reply. A client that hangs up earlier makes write return false,
                           // which stops the provider.
                           res.set_chunked_content_provider("application/json",
                                                            [](std::size_t offset, httplib::DataSink& sink) {
                                                                static const std::string block(64 * 1024, ' ');
                                                                if (offset >= (100u << 20)) return sink.done(), true;
                                                                return sink.write(block.data(), block.size());
                                                            });
                       });
                   }},
        BadService{"NotJson", [](CataloguePanel& fixture, auto&) { fixture.Catalogue("<html>"); }},
        BadService{"NestedTenThousandDeep",
                   [](CataloguePanel& fixture, auto&) {
                       // The brackets balance, so the text is well-formed JSON of only 20,000
                       // characters; its depth is what is being tried.
                       fixture.Catalogue(std::string(10000, '[') + std::string(10000, ']'));
                   }},
        BadService{"DataNotAnArray",
                   [](CataloguePanel& fixture, auto&) { fixture.Catalogue(R"({"data": 3})"); }},
        BadService{"EntryMissingAKey",
                   [](CataloguePanel& fixture, auto&) {
                       // The first entry is complete and the second lacks its description, link
                       // and images. The list must still end up empty, so one bad entry discards
                       // the good one too.
                       fixture.Catalogue(R"({"data": [)" + Entry("A", 0) +
                                                             R"(, {"name": "B", "star": 1}]})");
                   }}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(CataloguePanel, AThousandGamesShowTheFirstFiftyAndAskForFourPicturesAtATime) {
    const std::string logo = testing_support::SolidPng(200, 200, 0x3060c0ffu);
    // One pattern answers for every logo and cover, since the fixture serves only the first four
    // indexes. Covers get the logo picture here, as only the presence of a texture is checked.
    server.server().Get(R"(/(logo|cover)\d+\.png)", [logo](const httplib::Request&, httplib::Response& res) {
        res.set_content(logo, "image/png");
    });
    std::string body = R"({"data": [)";
    for (int i = 0; i < 1000; ++i) body += (i ? "," : "") + Entry("Game " + std::to_string(i), i);
    Catalogue(body + "]}");
    server.Start();
    GetAppData::urlOverride = server.Url("/catalogue.json");
    world.LoadSceneImmediate(kLevelSceneIndex);
    Step();
    LevelDetail::instance->ShowMoreApp();
    auto& requests = world.GetSystem<engine::WebRequests>();
    std::size_t mostInFlight = 0;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Open is not used because its wait does not record how many requests run at once. The count
    // is sampled after each frame, and the test for zero keeps the loop going until a first
    // request has been seen.
    do {
        Step();
        mostInFlight = std::max(mostInFlight, requests.inFlight());
        std::this_thread::sleep_for(1ms);
    } while ((requests.inFlight() > 0 || mostInFlight == 0) && std::chrono::steady_clock::now() < deadline);
    Step();

    const auto cards = Cards();
    ASSERT_EQ(cards.size(), GetAppData::kMaxGames);
    EXPECT_EQ(cards.back()->txtName->text, "Game 49");
    // Equality checks both sides: the limit is never seen exceeded, and it is actually reached, so
    // pictures are not fetched one by one.
    EXPECT_EQ(mostInFlight, static_cast<std::size_t>(GetAppData::kMaxPicturesInFlight));
    for (ObjectApp* card : cards) EXPECT_TRUE(card->logo->sprite && card->logo->sprite->texture);
    EXPECT_TRUE(world.FindObjectOfType<GetAppData>()->bannerFull->sprite->texture) << "the offer's cover comes too";
    EXPECT_TRUE(Logged(engine::LogKind::Warning, "Catalogue from \"" + server.Url("/catalogue.json") +
                                                     "\" lists 1000 games; the first 50 are shown"));
    // The single line allowed is the warning about 1000 games checked just above.
    EXPECT_EQ(Lines(engine::LogKind::Warning) + Lines(engine::LogKind::Error), 1);
}

TEST_F(CataloguePanel, StalledServerLeavesTheCatalogueEmptyWhileFramesGoOn) {
    server.Stall("/catalogue.json");
    server.Start();
    GetAppData::urlOverride = server.Url("/catalogue.json");
    world.LoadSceneImmediate(kLevelSceneIndex);
    Step();
    LevelDetail::instance->ShowMoreApp();
    Step(60);
    // Settle would wait out its deadline here, so a fixed number of frames is run instead. The one
    // request in flight shows that the catalogue is still awaited and that no picture was asked
    // for.
    EXPECT_EQ(world.GetSystem<engine::WebRequests>().inFlight(), 1u);
    EXPECT_TRUE(world.FindObjectOfType<GetAppData>()->listApp.empty());
    EXPECT_TRUE(Cards().empty());
}

TEST_F(CataloguePanel, BadImagesLeaveTheirImageAsItWasWithOneLineEach) {
    // Indexes 7 and 8 are outside the fixture's own pictures, so these two replies do not clash
    // with good ones.
    server.Serve("/logo7.png", "not an image at all", "image/png");
    server.Serve("/logo8.png", testing_support::PngClaiming(20000, 20000), "image/png");
    std::string body = R"({"data": [)" + Entry("A", 0) + "," + Entry("B", 1) + "]}";
    // Each path is ten characters long and is swapped before Catalogue makes it absolute. The
    // covers stay valid, so the two warnings come from the logos alone.
    body.replace(body.find("/logo0.png"), 10, "/logo7.png");
    body.replace(body.find("/logo1.png"), 10, "/logo8.png");
    Catalogue(body);
    Open();
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    for (ObjectApp* card : cards) {
        ASSERT_TRUE(card->logo->sprite);
        EXPECT_EQ(card->logo->sprite->name, "RoundedRect") << "the placeholder stays";
    }
    EXPECT_EQ(Lines(engine::LogKind::Warning), 2);
}

TEST_F(CataloguePanel, InstallOpensOnlyHttpAndHttpsAddresses) {
    // Two links have another scheme; the other two are https but hold a space or a double quote.
    // All four must be refused with one error each.
    Catalogue(R"({"data": [)" + Entry("A", 0, "file:///etc/passwd") + "," + Entry("B", 1, "javascript:alert(1)") +
              "," + Entry("C", 2, "https://example.com/a b") + "," + Entry("D", 3, "https://example.com/\"x\"") +
              "]}");
    Open();
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 4u);
    for (ObjectApp* card : cards) card->btnInstall->onClick.Invoke();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Lines(engine::LogKind::Error), 4);
}

TEST_F(CataloguePanel, MenuButtonNeedsNetworkAndAsksForAnInterstitialOnEverySecondOpening) {
    LevelDetail* level = LoadLevel();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    level->ShowMoreApp();
    EXPECT_FALSE(level->moreAppUI->activeSelf());
    EXPECT_EQ(level->txtNoti->text, "No internet. Please check your connect and comeback again.");

    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrier);
    level->ShowMoreApp();
    EXPECT_TRUE(level->moreAppUI->activeSelf());
    EXPECT_FALSE(TimePlay::instance->showAds) << "the first opening plays no interstitial";
    auto* catalogue = level->moreAppUI->GetComponent<GetAppData>();
    EXPECT_TRUE(catalogue->moreApp->activeSelf());
    // The panel is closed again so that its being active below proves the second call opened it.
    level->moreAppUI->SetActive(false);
    level->ShowMoreApp();
    EXPECT_TRUE(TimePlay::instance->showAds) << "the second opening asks for one first";
    EXPECT_TRUE(level->moreAppUI->activeSelf());
    // ShowMoreApp was called three times, but the call without a network is not counted.
    EXPECT_EQ(TimePlay::instance->timeClickMoreApp, 2);
}

TEST_F(CataloguePanel, FullScreenOfferOpensOnlyWhenTheClaimCountIsTwoAndStartsItAgain) {
    LevelDetail* level = LoadLevel();
    auto* catalogue = level->moreAppUI->GetComponent<GetAppData>();
    // One below and one above the count that opens the offer: both leave the panel closed and the
    // count unchanged.
    for (const int count : {1, 3}) {
        GameData::instance->SetTimePlay(count);
        level->ShowAppFull();
        EXPECT_FALSE(level->moreAppUI->activeSelf()) << count;
        EXPECT_EQ(GameData::instance->GetTimePlay(), count);
    }
    GameData::instance->SetTimePlay(2);
    level->ShowAppFull();
    EXPECT_TRUE(level->moreAppUI->activeSelf());
    EXPECT_TRUE(catalogue->moreAppFull->activeSelf());
    EXPECT_EQ(GameData::instance->GetTimePlay(), 0);

    // In the scene, closing the reward calendar is what asks for the offer.
    level->moreAppUI->SetActive(false);
    // Both objects are hidden and the count is set back to 2, so the checks after the click cannot
    // pass on what ShowAppFull did earlier.
    catalogue->moreAppFull->SetActive(false);
    GameData::instance->SetTimePlay(2);
    engine::GameObject* close = world.Find("panelDaily/Card/btnClose", true);
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(catalogue->moreAppFull->activeInHierarchy());
    EXPECT_EQ(GameData::instance->GetTimePlay(), 0);
}

}  // namespace
