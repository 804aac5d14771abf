#!/usr/bin/env bash
# A fresh Debian 12 (bookworm) machine inside this one, as a newcomer's or CI's: a minimal root made by
# debootstrap (kept as a tarball, so the next root costs an unpack), a clean clone of the project in
# it, and commands run there as root. Needs root.
#
#   scripts/fresh-root.sh create ROOT REPO             a new root at ROOT, REPO's HEAD cloned to ROOT/project
#   scripts/fresh-root.sh run ROOT [--offline] CMD     CMD (bash) in ROOT/project; --offline: in a network of
#                                                      its own with loopback only, as a laptop off the net
#   scripts/fresh-root.sh leftovers ROOT               lists the processes still running in ROOT (exit 1 if any)
#   scripts/fresh-root.sh remove ROOT                  ends what still runs there and removes ROOT
#
# Each run mounts /proc, /dev, /dev/pts, a /dev/shm of its own and a read-only /sys in a private mount
# namespace: the mounts exist only while the run does and never show on this machine, so removing the
# root can never reach through a bind mount into this machine's /dev. What a run leaves in the root's
# files stays for the next run (a machine keeps its disk between commands).
#
# Kept across roots on this machine (all optional):
#   WALLET_FRESH_CACHE    the debootstrapped root as a tarball (/var/cache/wallet-fresh-root/bookworm.tar)
#   WALLET_FRESH_CCACHE   a ccache folder bound to the root's ~/.cache/ccache ($HOME/.cache/ccache;
#                         "none" binds nothing, so the root's compiler cache starts cold and goes with it)
#   WALLET_FRESH_APT      downloaded packages, bound to the root's apt archive (/var/cache/wallet-fresh-root/apt)
# The root's environment is a fresh login's, plus CI and the WALLET_* and CCACHE_* variables of this one.
set -euo pipefail

cache_dir=/var/cache/wallet-fresh-root
cache="${WALLET_FRESH_CACHE:-$cache_dir/bookworm.tar}"
ccache_dir="${WALLET_FRESH_CCACHE:-${HOME:-/root}/.cache/ccache}"
apt_dir="${WALLET_FRESH_APT:-$cache_dir/apt}"

fail() {
  echo "fresh-root: $*" >&2
  exit 2
}

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot and mounts)"

# The mirror is the one this machine's apt already uses.
mirror() {
  local url
  url=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  [ -n "$url" ] || url=$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
  echo "${url:-http://deb.debian.org/debian}"
}

make_cache() {
  command -v debootstrap >/dev/null \
    || { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null; }
  mkdir -p "$(dirname "$cache")"
  local made
  made=$(mktemp -d /tmp/fresh-debootstrap.XXXXXX)
  local log="$made.log"
  local try
  for try in 1 2; do
    if debootstrap --variant=minbase --include=git,ca-certificates bookworm "$made" "$(mirror)" >"$log" 2>&1; then
      tar -C "$made" -cf "$cache.part" . && mv "$cache.part" "$cache"
      rm -rf --one-file-system "$made" "$log"
      return 0
    fi
    echo "fresh-root: debootstrap failed (try $try), its log: $log" >&2
    tail -5 "$log" >&2 || true
    rm -rf --one-file-system "$made"
    mkdir -p "$made"
  done
  return 1
}

create() {
  local root="$1" repo="$2"
  [ ! -e "$root" ] || fail "$root exists already"
  [ -f "$cache" ] || make_cache || fail "no Debian root could be made"
  mkdir -p "$root"
  tar -C "$root" -xf "$cache"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  git clone -q "$repo" "$root/project"
}

# The variables a run hands on: CI's own and the project's settings.
handed_on() {
  local name
  for name in $(compgen -e); do
    case "$name" in
      CI | WALLET_* | CCACHE_*) printf '%s=%s\0' "$name" "${!name}" ;;
    esac
  done
}

run() {
  local root="$1"
  shift
  local offline=""
  if [ "${1:-}" = "--offline" ]; then
    offline=1
    shift
  fi
  local command="$*"
  [ -d "$root/project" ] || fail "$root has no project (create it first)"
  local binds=()
  if [ "$ccache_dir" != none ]; then
    mkdir -p "$ccache_dir" "$root/root/.cache/ccache"
    binds+=("$ccache_dir" "$root/root/.cache/ccache")
  fi
  mkdir -p "$apt_dir/partial" "$root/var/cache/apt/archives"
  binds+=("$apt_dir" "$root/var/cache/apt/archives")
  local environment=()
  mapfile -d '' environment < <(handed_on)
  local unshare_args=(--mount --propagation private)
  [ -z "$offline" ] || unshare_args+=(--net)
  # shellcheck disable=SC2016 # expanded by the inner shell
  unshare "${unshare_args[@]}" bash -euo pipefail -c '
    root="$1" offline="$2" command="$3" count="$4"
    shift 4
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs -o mode=1777,size=2g tmpfs "$root/dev/shm"
    # sysfs shows the network of the namespace that mounts it: with --offline, loopback alone.
    mount -t sysfs -o ro sysfs "$root/sys"
    for ((i = 0; i < count; i += 2)); do
      mount --bind "$1" "$2"
      shift 2
    done
    if [ -n "$offline" ]; then ip link set lo up; fi
    exec chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root TERM=dumb LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
      "$@" /bin/bash -lc "cd /project && $command"
  ' fresh-root "$root" "$offline" "$command" "${#binds[@]}" "${binds[@]}" "${environment[@]}"
}

# The processes whose root is ROOT, one "pid name" a line.
processes_in() {
  local root
  root=$(cd "$1" && pwd -P)
  local p
  for p in /proc/[0-9]*; do
    if [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ]; then
      echo "${p#/proc/} $(cat "$p/comm" 2>/dev/null)"
    fi
  done
}

leftovers() {
  local found
  found=$(processes_in "$1")
  if [ -n "$found" ]; then
    echo "fresh-root: still running in $1:"
    echo "$found"
    return 1
  fi
  echo "fresh-root: nothing runs in $1"
}

remove() {
  local root="$1"
  [ -d "$root" ] || return 0
  local pid
  for pid in $(processes_in "$root" | cut -d' ' -f1); do kill -9 "$pid" 2>/dev/null || true; done
  # Never delete through a mount: the runs' mounts were private to them, and any seen here stops it.
  if grep -q " $(cd "$root" && pwd -P)/" /proc/mounts; then
    fail "mounts left under $root, not removed"
  fi
  rm -rf --one-file-system "$root"
}

action="${1:-}"
shift || true
case "$action" in
  create) [ $# -eq 2 ] || fail "create ROOT REPO"; create "$@" ;;
  run) [ $# -ge 2 ] || fail "run ROOT [--offline] COMMAND"; run "$@" ;;
  leftovers) [ $# -eq 1 ] || fail "leftovers ROOT"; leftovers "$1" ;;
  remove) [ $# -eq 1 ] || fail "remove ROOT"; remove "$1" ;;
  *) fail "usage: create ROOT REPO | run ROOT [--offline] COMMAND | leftovers ROOT | remove ROOT" ;;
esac
