/*
 * Runs numbered tasks in forked children and reports their captured output in task order. Each
 * child writes into two temporary files, which the parent reads back once that child has been
 * reaped. Results pass from the running map, keyed by process id, to the finished map, keyed by
 * task index, and wait there until their turn.
 */
#include "tools/level_tool/child_processes.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <vector>

namespace level_tool {

namespace {

struct Running {
    int index = 0;
    std::FILE* out = nullptr;
    std::FILE* err = nullptr;
};

// Takes over the file and closes it. The rewind is needed because the child wrote through a
// duplicated descriptor that shares this file's offset, which therefore stands past the output.
std::string ReadAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    return text;
}

}  // namespace

int UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return CPU_COUNT(&set) > 0 ? CPU_COUNT(&set) : 1;
}

void RunInChildren(int count, int parallel, const std::function<int(int)>& task,
                   const std::function<void(int, const ChildOutput&)>& done) {
    std::map<pid_t, Running> running;
    std::map<int, ChildOutput> finished;
    int next = 0;
    int reported = 0;
    while (reported < count) {
        // A `parallel` of 0 or less still lets one child run, otherwise the loop would never
        // advance.
        while (next < count && static_cast<int>(running.size()) < std::max(1, parallel)) {
            const int index = next++;
            // What this process has buffered must not be written twice, once by the child.
            std::fflush(stdout);
            std::fflush(stderr);
            Running child{index, std::tmpfile(), std::tmpfile()};
            const pid_t pid = child.out && child.err ? fork() : -1;
            if (pid == 0) {
                dup2(fileno(child.out), STDOUT_FILENO);
                dup2(fileno(child.err), STDERR_FILENO);
                const int status = task(index);
                // _exit does not flush stdio, so the buffered tail of the output must go out
                // first.
                std::fflush(stdout);
                std::fflush(stderr);
                _exit(status);
            }
            // A failed start takes no slot; its result waits its turn like the others.
            if (pid < 0) {
                ChildOutput failed;
                failed.status = -1;
                failed.err = "level_tool: can't start a process for the next map\n";
                if (child.out) std::fclose(child.out);
                if (child.err) std::fclose(child.err);
                finished[index] = failed;
                continue;
            }
            running[pid] = child;
        }
        if (!running.empty()) {
            int wait = 0;
            const pid_t pid = waitpid(-1, &wait, 0);
            if (pid < 0 && errno != EINTR) {
                // No child left to wait for: whatever still counted as running is lost.
                for (auto& entry : running) {
                    ChildOutput output;
                    output.out = ReadAll(entry.second.out);
                    output.err = ReadAll(entry.second.err);
                    output.status = -1;
                    finished[entry.second.index] = std::move(output);
                }
                running.clear();
            }
            // After an interrupted wait pid is -1, which matches no entry, so the loop waits
            // again.
            const auto it = running.find(pid);
            if (it != running.end()) {
                ChildOutput output;
                output.out = ReadAll(it->second.out);
                output.err = ReadAll(it->second.err);
                // An exit with 1 gives 1; an end by signal 11 gives 128 + 11 = 139.
                output.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
                finished[it->second.index] = std::move(output);
                running.erase(it);
            }
        }
        // If tasks 1 and 2 end before task 0, both are held, then all three are reported in a row.
        for (auto it = finished.find(reported); it != finished.end(); it = finished.find(reported)) {
            done(reported, it->second);
            finished.erase(it);
            ++reported;
        }
    }
}

}  // namespace level_tool
