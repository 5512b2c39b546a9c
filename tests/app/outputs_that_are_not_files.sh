#!/usr/bin/env bash
# Output paths that are not files the game can append to: each is one line and
# the game starts and runs; an empty path is a bad option (exit code 2).
set -euo pipefail
varnok=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
expect_line() {  # expect_line LOG TEXT: TEXT appears exactly once in LOG
    local n
    n=$(grep -cF -- "$2" "$1" || true)
    [ "$n" = 1 ] || { cat "$1"; fail "expected once, found $n times: $2"; }
}

# A named pipe with no reader would block whoever opens it for writing.
mkfifo "$dir/pipe"
timeout 60 "$varnok" --headless --seconds 0.5 --prefs "$dir/p.db" --log "$dir/pipe" --analytics "$dir/pipe" \
    --audio-capture "$dir/pipe" 2>"$dir/pipe.log" || fail "the game did not start and end with a named pipe for its outputs"
expect_line "$dir/pipe.log" "Log file $dir/pipe is a named pipe, not a regular file; logging to standard error only"
expect_line "$dir/pipe.log" "Analytics: cannot write $dir/pipe: it is a named pipe, not a regular file; events are not recorded"
expect_line "$dir/pipe.log" "Audio: cannot capture to $dir/pipe: it is a named pipe, not a regular file"
expect_line "$dir/pipe.log" "stopped after 30 frames"

# A missing folder is not made.
"$varnok" --headless --seconds 0.5 --prefs "$dir/p.db" --analytics "$dir/missing/a.jsonl" --log "$dir/gone/v.log" \
    2>"$dir/missing.log"
expect_line "$dir/missing.log" "Analytics: cannot write $dir/missing/a.jsonl: it is in a folder that does not exist ($dir/missing); events are not recorded"
expect_line "$dir/missing.log" "Log file $dir/gone/v.log is in a folder that does not exist ($dir/gone); logging to standard error only"
[ ! -e "$dir/missing" ] && [ ! -e "$dir/gone" ] || fail "a missing folder was created"

# A device that refuses every write: said once, at the first write.
"$varnok" --headless --seconds 1 --prefs "$dir/p.db" --log /dev/full --analytics /dev/full --script <(echo \
    '{"t": 0.2, "call": "LevelDetail.PauseGame", "arg": true}') 2>"$dir/full.log"
expect_line "$dir/full.log" "Log file /dev/full cannot be written (No space left on device); logging to standard error only"
expect_line "$dir/full.log" "stopped after 60 frames"

# An empty path names nothing: a bad option, not the default store.
for flag in --prefs --log --analytics --audio-capture; do
    status=0
    "$varnok" --headless --seconds 0.1 "$flag" "" 2>"$dir/empty.log" || status=$?
    [ "$status" = 2 ] || fail "$flag \"\" ended with $status, not 2"
    expect_line "$dir/empty.log" "varnok: $flag needs a file, not ''"
done
echo ok
