#!/usr/bin/env bash
# Checks the C++ files a change touches against the tree's .clang-format (clang-format --dry-run --Werror).
# The change is the work tree against a base: $1 or $WALLET_FORMAT_BASE if given (for a branch,
# `git merge-base main HEAD`), else the previous commit (for a merge, its first parent). A clone with
# no previous commit (a root commit or a depth-1 clone) checks every C++ file of the tree.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
base="${1:-${WALLET_FORMAT_BASE:-}}"
if [ -z "$base" ] && git rev-parse -q --verify 'HEAD~1^{commit}' >/dev/null; then
  base="HEAD~1"
fi
patterns=('*.cpp' '*.cc' '*.cxx' '*.h' '*.hh' '*.hpp' '*.hxx')
files=()
if [ -n "$base" ]; then
  while IFS= read -r -d '' f; do files+=("$f"); done \
    < <(git diff -z --name-only --diff-filter=d "$base" -- "${patterns[@]}")
  what="changed since $(git rev-parse --short "$base")"
else
  while IFS= read -r -d '' f; do files+=("$f"); done < <(git ls-files -z -- "${patterns[@]}")
  what="in the tree (no previous commit)"
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format: no C++ file $what"
  exit 0
fi
echo "format: checking ${#files[@]} C++ file(s) $what"
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "format: run clang-format -i on the files above (the tree's .clang-format)" >&2
  exit 1
fi
