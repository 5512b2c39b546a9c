#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/prefs/prefs_store.h"
#include "tests/prefs/prefs_test_support.h"

using engine::PrefsStore;

namespace {

// The child's loop: after each round's last set returns it reports the round
// number on `report`, and never stops by itself.
[[noreturn]] void SetForever(const std::string& path, int report) {
    auto store = PrefsStore::Open(path);
    for (int i = 0;; ++i) {
        const std::string n = std::to_string(i);
        store->SetInt("int" + n, i);
        store->SetFloat("float" + n, static_cast<float>(i) + 0.25f);
        store->SetString("text" + n, "value " + n);
        store->SetInt("last", i);
        if (write(report, &i, sizeof i) != sizeof i) _exit(1);
    }
}

}  // namespace

TEST(PrefsDurabilityTest, EverySetThatReturnedSurvivesASigkill) {
    prefs_testing::LogCapture log;
    prefs_testing::TempDir dir;
    const std::string file = dir.File("prefs.db");
    constexpr int kRoundsBeforeKill = 300;

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        SetForever(file, fds[1]);
    }
    close(fds[1]);

    // Kill it at once after a report, mid-way through its next round.
    int round = -1;
    while (round < kRoundsBeforeKill) ASSERT_EQ(read(fds[0], &round, sizeof round), static_cast<ssize_t>(sizeof round));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Rounds reported after the one that triggered the kill also count.
    for (int later; read(fds[0], &later, sizeof later) == static_cast<ssize_t>(sizeof later);) round = later;
    close(fds[0]);

    auto store = PrefsStore::Open(file);
    EXPECT_GE(store->GetInt("last"), round);
    for (int i = 0; i <= round; ++i) {
        const std::string n = std::to_string(i);
        ASSERT_EQ(store->GetInt("int" + n, -1), i) << n;
        ASSERT_EQ(store->GetFloat("float" + n, -1.0f), static_cast<float>(i) + 0.25f) << n;
        ASSERT_EQ(store->GetString("text" + n), "value " + n) << n;
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}
