#!/usr/bin/env bash
# Remakes cmake/RoadProfile.tar.xz, the profile GCC optimises the request road with (see
# WALLET_ROAD_PROFILE in cmake/Wallet.cmake).
#
# Builds the request-road benchmark instrumented (-fprofile-generate) in a folder of its own, runs its
# client road and its raw-curl anchor (the anchor shares the reply's decoding, so both roads' own code
# is counted), and packs the counts. The build uses the project's default options, as the builds that
# read the profile do: its file names are the objects' paths inside the build folder.
#
#     scripts/road-profile.sh [REQUESTS]   (20000 a road by default)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
requests="${1:-20000}"
work="$(mktemp -d /tmp/wallet-road-profile.XXXXXX)"
trap 'rm -rf "$work"' EXIT
build="$work/build"
counts="$work/counts"
generate="-fprofile-generate=$counts -fprofile-update=atomic -fprofile-prefix-path=$build --param=profile-func-internal-id=1"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWALLET_ROAD_PROFILE=OFF \
  -DCMAKE_CXX_FLAGS="$generate" -DCMAKE_C_FLAGS="$generate" \
  -DCMAKE_EXE_LINKER_FLAGS="-fprofile-generate=$counts" >/dev/null
cmake --build "$build" --target RequestRoadBenchmark --parallel "${WALLET_JOBS:-$(nproc)}"
benchmark="$build/Benchmarks/RequestRoad/RequestRoadBenchmark"
"$benchmark" --fixed=client:"$requests"
"$benchmark" --fixed=raw-same:"$requests"
# Sorted names, no owners or times: the same counts make the same archive.
(cd "$counts" && find . -name '*.gcda' | LC_ALL=C sort | tar --owner=0 --group=0 --numeric-owner \
  --mtime=@0 -cf - -T - | xz -9 >"$root/cmake/RoadProfile.tar.xz")
echo "road profile: $(find "$counts" -name '*.gcda' | wc -l) objects, $(stat -c %s "$root/cmake/RoadProfile.tar.xz") bytes"
