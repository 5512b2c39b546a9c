/*
 * Checks how DecodeCatalogue turns a JSON body into a list of apps, or refuses it with a reason in
 * a string. Well-formed bodies are compared field by field with what was put in, while the
 * parameterised suite feeds in broken ones and looks for an expected fragment in the reason. A
 * single bad entry or value is enough to lose the whole list.
 */
#include "services/cross_promotion/catalogue_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The star is pasted in as raw JSON, so the caller picks its type: 4.5 makes a number, and the
// same digits inside escaped quotes make a string. The name is not escaped, so it must not contain
// quotes.
std::string Entry(const std::string& name, const std::string& star = "4.5") {
    return R"({"name": ")" + name + R"(", "description": "d", "star": )" + star +
           R"(, "link_download": "https://example.com/g", "image": "https://example.com/l.png",
              "image_cover": "https://example.com/c.png"})";
}

TEST(CatalogueDecoder, ReadsEveryEntryInOrderWithItsIndexAndAStarFromNumberOrText) {
    std::string problem;
    const auto apps = DecodeCatalogue(
        R"({"data": [)" + Entry("A", "4.5") + "," + Entry("B", "\"4.5\"") + "," + Entry("C", "3") + "]}", problem);
    ASSERT_TRUE(apps) << problem;
    ASSERT_EQ(apps->size(), 3u);
    EXPECT_EQ((*apps)[0].name, "A");
    // Ids count from 0 in response order, so the third entry has 2.
    EXPECT_EQ((*apps)[2].id, 2);
    EXPECT_EQ((*apps)[0].star, 4.5f);
    EXPECT_EQ((*apps)[1].star, (*apps)[0].star) << "\"4.5\" and 4.5 are the same rating";
    EXPECT_EQ((*apps)[2].star, 3.0f);
    EXPECT_EQ((*apps)[1].linkDownload, "https://example.com/g");
    EXPECT_EQ((*apps)[1].linkLogo, "https://example.com/l.png");
    EXPECT_EQ((*apps)[1].linkBanner, "https://example.com/c.png");
}

TEST(CatalogueDecoder, ValuesAreReadThroughTheirTextForm) {
    std::string problem;
    const auto apps = DecodeCatalogue(
        R"({"data": [{"name": 7, "description": true, "star": "2", "link_download": "x", "image": "", "image_cover": ""}]})",
        problem);
    ASSERT_TRUE(apps) << problem;
    // A number and a boolean are accepted as text, and the empty image strings are no reason to
    // refuse either. Null is different: the NullValue case below expects a refusal.
    EXPECT_EQ((*apps)[0].name, "7");
    EXPECT_EQ((*apps)[0].description, "true");
}

TEST(CatalogueDecoder, AnEmptyListIsACatalogueOfNoGames) {
    std::string problem;
    const auto apps = DecodeCatalogue(R"({"data": []})", problem);
    // An empty list still counts as success, so the optional is tested before its contents.
    ASSERT_TRUE(apps);
    EXPECT_TRUE(apps->empty());
}

struct BadBody {
    const char* label;
    std::string body;
    const char* reason;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the label for a failing
// case instead of the struct's raw bytes.
void PrintTo(const BadBody& bad, std::ostream* out) { *out << bad.label; }

class CatalogueDecoderRefuses : public ::testing::TestWithParam<BadBody> {};

TEST_P(CatalogueDecoderRefuses, TheWholeAnswerWithOneReason) {
    std::string problem;
    EXPECT_FALSE(DecodeCatalogue(GetParam().body, problem));
    EXPECT_NE(problem.find(GetParam().reason), std::string::npos) << problem;
}

// The bodies go from broken text through wrong shapes to bad values. The balanced brackets are
// valid JSON, so only their depth can refuse them, and 40 levels inside an entry are already too
// many. Entries are numbered from 0 in the reasons, so a fault in the second one is "entry 1". A
// star must be finite and fit a float, which 1e99 does not. Labels become test names, so they must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueDecoderRefuses,
    ::testing::Values(
        BadBody{"Empty", "", "not JSON"}, BadBody{"Html", "<html>502 Bad Gateway</html>", "not JSON"},
        BadBody{"CutShort", R"({"data": [)" + Entry("A"), "not JSON"},
        BadBody{"InvalidUtf8", "{\"data\": [], \"x\": \"\xff\xfe\"}", "not JSON"},
        BadBody{"NestedTenThousandDeep", std::string(10000, '[') + std::string(10000, ']'), "nested"},
        BadBody{"DeepInsideAnEntry",
                R"({"data": [{"name": )" + std::string(40, '[') + std::string(40, ']') + "}]}", "nested"},
        BadBody{"NotAnObject", "[1, 2]", "not a JSON object"}, BadBody{"NoData", R"({"games": []})", "no \"data\""},
        BadBody{"DataNotAnArray", R"({"data": {"name": "A"}})", "no \"data\" array"},
        BadBody{"EntryNotAnObject", R"({"data": [)" + Entry("A") + R"(, "B"]})", "entry 1 is not an object"},
        BadBody{"EntryMissingAKey",
                R"({"data": [)" + Entry("A") +
                    R"(, {"name": "B", "description": "d", "star": 1, "link_download": "x", "image": "y"}]})",
                "entry 1 has no text for \"image_cover\""},
        BadBody{"NullValue",
                R"({"data": [{"name": null, "description": "d", "star": 1, "link_download": "x", "image": "y", "image_cover": "z"}]})",
                "\"name\""},
        BadBody{"StarNotANumber", R"({"data": [)" + Entry("A", "\"great\"") + "]}", "\"star\""},
        BadBody{"StarInfinite", R"({"data": [)" + Entry("A", "\"inf\"") + "]}", "\"star\""},
        BadBody{"StarNaN", R"({"data": [)" + Entry("A", "\"nan\"") + "]}", "\"star\""},
        BadBody{"StarBeyondFloat", R"({"data": [)" + Entry("A", "1e99") + "]}", "\"star\""},
        BadBody{"StarWithTrailingText", R"({"data": [)" + Entry("A", "\"4.5 stars\"") + "]}", "\"star\""}),
    [](const auto& test) { return std::string(test.param.label); });

}  // namespace
