#!/usr/bin/env bash
# Installs every Debian package the build, the app host and the tests use.
# Idempotent: apt-get update runs only when something is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  cmake ninja-build g++ pkg-config ccache mold clang-format
  # the linker of the programs whose hot code is laid out in order (cmake/Wallet.cmake)
  lld
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # scripts that remake shipped data (the pinyin tables read ICU readings through uconv)
  python3 icu-devtools
  # the icon font of the home page (scripts/make-icon-font.py)
  python3-fonttools
  # the texts of the home page's pictures (scripts/make-home-page-images.py)
  pango1.0-tools
  # Platform/Foundation (the main run loop waits in GLib's main context)
  nlohmann-json3-dev libicu-dev libplist-dev libspdlog-dev libfmt-dev libssl-dev libglib2.0-dev
  # Platform/Net and the sandbox
  libcurl4-openssl-dev openssl libcpp-httplib-dev libpsl-dev publicsuffix
  # the web engine's loopback proxy (its HTTP server, and GLib's TLS for the tunnels it ends)
  libsoup-3.0-dev glib-networking
  # data, archives
  libsqlite3-dev zlib1g-dev libminizip-dev
  # the package-extraction benchmark's anchor
  unzip
  # Platform/Foundation's JSON reader (and the JSON benchmark's second anchor)
  libsimdjson-dev
  # Platform/Script (the web view's script engine)
  libjavascriptcoregtk-4.1-dev
  # Platform/UI/WebView's engine kind (the same WebKit as the script engine) and the virtual display
  # its tests and the app host start when there is no display
  libwebkit2gtk-4.1-dev xvfb
  # Platform/Graphics
  libcairo2-dev libpango1.0-dev libqrencode-dev libzbar-dev libwebp-dev libgif-dev libjpeg-dev libpng-dev libfontconfig-dev
  fonts-noto-cjk fonts-dejavu-core
  # the camera's video devices (V4L2 through GStreamer's v4l2src, videoconvert, videoscale, appsink);
  # the build leaves the device out when these are missing
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # the app host's live page is tested in a real browser (headless); the README's merchant step and
  # the live test's merchant send their request with curl
  chromium curl
  # the load of scripts/flake-under-load.sh (run by hand)
  stress-ng
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
