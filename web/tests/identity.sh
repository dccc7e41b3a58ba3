#!/usr/bin/env bash
# The native and the WebAssembly engine play the same seeded games alike: every figure, the
# market, the log, every question and every saved game's bytes, day by day. Each driver prints
# one digest line per game; on a difference the first differing game is played again in full by
# both and the difference shown.
#   bash web/tests/identity.sh NATIVE_DRIVER WASM_DRIVER.js [FIRST] [COUNT]
set -euo pipefail
native=$1 wasm=$2 first=${3:-1} count=${4:-1000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$native" "$first" "$count" > "$out/native.txt"
node "$wasm" "$first" "$count" > "$out/wasm.txt"

games=$(wc -l < "$out/native.txt")
if [ "$games" -ne "$count" ] || [ "$(wc -l < "$out/wasm.txt")" -ne "$count" ]; then
  echo "identity: expected $count games, native printed $games, wasm $(wc -l < "$out/wasm.txt")" >&2
  exit 1
fi
if cmp -s "$out/native.txt" "$out/wasm.txt"; then
  echo "identity: $count games (seeds $first..$((first + count - 1))) identical, saved games included"
  exit 0
fi
seed=$(diff "$out/native.txt" "$out/wasm.txt" | grep -m1 "^<" | cut -d" " -f2 || true)
echo "identity: the engines differ, first in the game of seed $seed:" >&2
diff <("$native" --full "$seed") <(node "$wasm" --full "$seed") | head -40 >&2 || true
exit 1
