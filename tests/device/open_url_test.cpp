/*
 * Checks which addresses Application::OpenURL passes on and what it logs. The fixture replaces the
 * static opener with a lambda that records the address and answers with openerSucceeds, so a test
 * decides whether opening works. A refused address must leave the recorded list alone, while an
 * accepted one must arrive unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/application.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

class OpenUrlTest : public testing_support::TestWorld {
protected:
    OpenUrlTest() {
        Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return openerSucceeds;
        });
    }
    // The lambda captures this and Application's opener is static, so it has to be cleared before
    // the fixture is gone.
    ~OpenUrlTest() override { Application::SetUrlOpener({}); }

    // Matches the prefix of a refusal, so the different line logged when the opener itself fails
    // is not counted.
    int RefusalLines() const {
        int count = 0;
        for (const auto& line : log().lines) {
            if (line.kind == LogKind::Error && line.text.starts_with("OpenURL refused \"")) ++count;
        }
        return count;
    }

    std::vector<std::string> opened;
    bool openerSucceeds = true;
};

TEST_F(OpenUrlTest, UnsafeAddressesAreRefusedWithOneErrorLineEachAndNeverReachTheOpener) {
    // The entry built with length 21 holds 20 visible characters and the NUL; without the length
    // the string would end before the NUL and be a plain address. The last entry is 3020
    // characters long, to go over the length limit.
    const std::vector<std::string> unsafe = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript:alert(document.cookie)",
        "data:text/html,<script>alert(1)</script>",
        "mailto:someone@example.com",
        "ftp://example.com/file",
        "--help",
        " https://example.com",
        "",
        "https://example.com/a\"b",
        "https://example.com/it's",
        "https://example.com/a b",
        "https://example.com/`id`",
        "https://example.com/<script>",
        "https://example.com\\@evil.com",
        "https://example.com/\n",
        "https://example.com/\r\nX: y",
        "https://example.com/\tx",
        std::string("https://example.com/\0x", 21),
        "https://example.com/\x7f",
        "https://ex\xc3\xa4mple.com/",
        "https://example.com/%zz",
        "https://example.com/%4",
        "https://",
        "https:///etc/passwd",
        "http://user@/path",
        "https://:443/",
        "https://example.com/" + std::string(3000, 'a'),
    };
    for (const std::string& url : unsafe) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(Application::OpenURL(url));
    }
    EXPECT_EQ(RefusalLines(), static_cast<int>(unsafe.size()));
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpenUrlTest, PlainWebAddressesGoToTheOpenerWhole) {
    const std::vector<std::string> safe = {
        "https://example.com",
        "http://example.com/",
        "HTTPS://Example.com/Path",
        "https://play.example.com/store/apps/details?id=com.studio.varnok",
        "https://example.com:8443/a/b?x=1&y=%20z#frag",
        "https://user@example.com/",
        "https://[::1]:8080/",
    };
    for (const std::string& url : safe) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(Application::OpenURL(url));
    }
    // Compares order and exact text: the address with a capital HTTPS must be accepted and still
    // keep its capitals.
    EXPECT_EQ(opened, safe);
    EXPECT_EQ(RefusalLines(), 0);
    EXPECT_TRUE(Logged(LogKind::Info, "OpenURL https://example.com"));
}

TEST_F(OpenUrlTest, ARefusalShowsControlCharactersEscaped) {
    // Written raw, the newline would start a second log line that looks like a real error. Shown
    // as \x0a, it stays inside the one refusal line.
    Application::OpenURL("file:///etc/passwd\n[error] forged");
    EXPECT_TRUE(Logged(LogKind::Error,
                       "OpenURL refused \"file:///etc/passwd\\x0a[error] forged\": only http and https addresses are opened"));
}

TEST_F(OpenUrlTest, AnOpenerThatFailsIsReported) {
    openerSucceeds = false;
    EXPECT_FALSE(Application::OpenURL("https://example.com/"));
    // The one recorded call sets this failure apart from a refusal, where the opener is not
    // reached.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Logged(LogKind::Error, "OpenURL could not open \"https://example.com/\""));
}

}  // namespace
