#pragma once

#include <functional>
#include <string>

namespace level_tool {

// What one task run in a child process wrote and how it ended.
struct ChildOutput {
    std::string out;
    std::string err;
    // The task's return value; 128 + N when signal N ended the child, -1 when it could not start.
    int status = 0;
};

// Runs tasks 0..count-1 each in a forked child process, at most `parallel` at
// once, and hands each one's standard output, standard error and return value
// to `done` in task order, as soon as it and every task before it have ended.
// A child starts as a copy of this process, so the caller forks from a state
// that is safe to copy: one thread, nothing half-written.
void RunInChildren(int count, int parallel, const std::function<int(int)>& task,
                   const std::function<void(int, const ChildOutput&)>& done);

// How many processors this process may run on (at least 1).
int UsableProcessors();

}  // namespace level_tool
