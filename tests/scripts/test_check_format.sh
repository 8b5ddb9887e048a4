#!/usr/bin/env bash
# scripts/check-format holds the lines a change touches to the layout and
# leaves older lines alone; --fix formats just those lines. Each case runs in
# a small repository of its own with the project's .clang-format.
# usage: test_check_format.sh SOURCE_DIR
set -uo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
passed=0 failed=0
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }

# A legacy line out of layout, which no case touches, and a namespace closed
# in the code's way.
legacy='int legacy( int a ){return a;}

namespace {
int Kept() { return 1; }
} // namespace
'
good='namespace {
int Added(int a) { return a + 1; }
} // namespace
'
bad='int added( int a ){return a+1;}
'

# A repository whose base commit holds legacy.cpp; prints its folder.
repo() {
  local dir=$tmp/$1
  mkdir -p "$dir/scripts"
  cp "$src/.clang-format" "$dir/"
  cp "$src/scripts/check-format" "$dir/scripts/"
  printf '%s' "$legacy" >"$dir/legacy.cpp"
  git -C "$dir" init -q
  git -C "$dir" -c user.name=t -c user.email=t@t add -A
  git -C "$dir" -c user.name=t -c user.email=t@t commit -qm base
  git -C "$dir" rev-parse HEAD >"$dir/scripts/format-base"
  commit "$dir" "the base"
  echo "$dir"
}
commit() { git -C "$1" add -A && git -C "$1" -c user.name=t -c user.email=t@t commit -qm "$2"; }
check() { "$1/scripts/check-format" "${@:2}" >"$tmp/out" 2>&1; }
expect() { # expect WANTED_STATUS DIR WHAT [ARGS]
  check "$2" "${@:4}"
  local status=$?
  if [ "$status" = "$1" ]; then passed=$((passed + 1)); else fail "$3: status $status, wanted $1: $(cat "$tmp/out")"; fi
}

# Each way a change reaches the tree: appended to a tracked file, uncommitted
# or committed, to a file moved to another folder, or a new file not yet added.
for how in uncommitted committed moved untracked; do
  for text in good bad; do
    dir=$(repo "$how-$text")
    legacy_file=$dir/legacy.cpp
    case $how in
    untracked) printf '%s' "${!text}" >"$dir/added.cpp" ;;
    moved)
      mkdir "$dir/moved" && git -C "$dir" mv legacy.cpp moved/legacy.cpp
      legacy_file=$dir/moved/legacy.cpp
      printf '%s' "${!text}" >>"$legacy_file"
      commit "$dir" move
      ;;
    *) printf '%s' "${!text}" >>"$dir/legacy.cpp" ;;
    esac
    [ "$how" = committed ] && commit "$dir" change
    if [ "$text" = good ]; then
      expect 0 "$dir" "a formatted $how change"
    else
      expect 1 "$dir" "a badly formatted $how change"
      grep -q 'int added(int a) { return a + 1; }' "$tmp/out" || fail "no layout shown for $how: $(cat "$tmp/out")"
      expect 0 "$dir" "--fix of a $how change" --fix
      expect 0 "$dir" "a $how change after --fix"
      grep -qxF 'int legacy( int a ){return a;}' "$legacy_file" || fail "--fix touched a legacy line ($how)"
    fi
  done
done

# A namespace closed in the code's way passes; one closed without a comment
# gets one, written with the code's single space.
dir=$(repo closer)
printf 'namespace {\nint Open() { return 2; }\n}\n' >"$dir/closer.cpp"
expect 1 "$dir" "a namespace closed without a comment"
expect 0 "$dir" "--fix of a namespace closer" --fix
grep -qx '} // namespace' "$dir/closer.cpp" || fail "the closer was not written the code's way: $(cat "$dir/closer.cpp")"
grep -qx '} // namespace' "$dir/legacy.cpp" || fail "the legacy closer changed"

# Files that are not our C++ sources are not held to the layout.
dir=$(repo outside)
mkdir -p "$dir/fuzz/corpus/x" "$dir/build-odd" "$dir/out/gen"
printf '%s' "$bad" >"$dir/fuzz/corpus/x/seed.cpp"
printf '%s' "$bad" >"$dir/build-odd/moc.cpp"
printf '%s' "$bad" >"$dir/notes.txt"
commit "$dir" "not sources"
# A build tree of any name, never added: known by its CMakeCache.txt.
touch "$dir/out/CMakeCache.txt"
printf '%s' "$bad" >"$dir/out/gen/moc.cpp"
expect 0 "$dir" "files outside the sources"

# The base missing from the clone: HEAD's own commit is checked instead, and
# says so; in a clone of depth 1 nothing can be told and the check is skipped.
dir=$(repo shallow)
printf '%s' "$bad" >"$dir/early.cpp" && commit "$dir" early
echo 0123456789abcdef0123456789abcdef01234567 >"$dir/scripts/format-base" && commit "$dir" "unknown base"
expect 0 "$dir" "an earlier commit's lines with the base missing"
grep -q "is not in this clone" "$tmp/out" || fail "the missing base was not reported: $(cat "$tmp/out")"
printf '%s' "$bad" >"$dir/late.cpp" && commit "$dir" late
expect 1 "$dir" "HEAD's own badly formatted commit with the base missing"
git clone -q --depth 1 "file://$dir" "$tmp/depth1"
expect 77 "$tmp/depth1" "a clone of depth 1"
grep -q "nothing checked" "$tmp/out" || fail "the skip was not explained: $(cat "$tmp/out")"

# Without the pinned formatter the check fails and names the package.
dir=$(repo no-formatter)
mkdir -p "$tmp/bin"
for tool in bash git; do ln -sf "$(command -v $tool)" "$tmp/bin/$tool"; done
PATH=$tmp/bin check "$dir"
status=$?
if [ "$status" = 2 ] && grep -q "Debian package clang-format-14" "$tmp/out"; then
  passed=$((passed + 1))
else
  fail "a missing formatter: status $status: $(cat "$tmp/out")"
fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
