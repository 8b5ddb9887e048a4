#!/usr/bin/env bash
# scripts/demo empties its demo folder at every start, so it must refuse any
# folder it did not make, before it installs, builds or removes anything.
# usage: test_demo_folder.sh SOURCE_DIR
set -uo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
passed=0 failed=0
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }

# Runs the demo on a folder; its output goes to $tmp/out. A demo that does
# not refuse would go on to install and build: the time limit stops it.
demo() { SKEDRA_DEMO_DIR=$1 SKEDRA_DEMO_BUILD="$tmp/no-build" timeout 20 "$src/scripts/demo" >"$tmp/out" 2>&1; }

# A folder with someone's files: refused, every file kept.
mkdir -p "$tmp/mine/sub"
echo keep >"$tmp/mine/notes.txt"
echo keep >"$tmp/mine/sub/deep.txt"
if demo "$tmp/mine"; then fail "a foreign folder was accepted"; else passed=$((passed + 1)); fi
grep -q "was not made by this script" "$tmp/out" || fail "no reason given: $(cat "$tmp/out")"
[ "$(cat "$tmp/mine/notes.txt" "$tmp/mine/sub/deep.txt" 2>/dev/null)" = "$(printf 'keep\nkeep')" ] \
  || fail "files of a foreign folder were touched"
[ "$(find "$tmp/mine" | wc -l)" = 4 ] || fail "a foreign folder changed: $(find "$tmp/mine")"
[ ! -e "$tmp/no-build" ] || fail "the demo built before refusing"

# A folder holding only hidden files is not empty either.
mkdir -p "$tmp/hidden"
echo keep >"$tmp/hidden/.profile"
if demo "$tmp/hidden"; then fail "a folder of hidden files was accepted"; else passed=$((passed + 1)); fi
[ -f "$tmp/hidden/.profile" ] || fail "a hidden file was removed"

# A file, or a link to someone's folder, in place of the folder: refused.
echo keep >"$tmp/file"
ln -s "$tmp/mine" "$tmp/link"
for path in "$tmp/file" "$tmp/link"; do
  if demo "$path"; then fail "$path was accepted"; else passed=$((passed + 1)); fi
done
[ "$(cat "$tmp/file")" = keep ] && [ -L "$tmp/link" ] && [ -f "$tmp/mine/notes.txt" ] || fail "a refused path was touched"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
