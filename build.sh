#!/usr/bin/env bash
# Sets up, builds and then runs Quorlight or its tests.
#   ./build.sh run    install what is missing, build, start the application
#   ./build.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD
build=${QUOR_BUILD_DIR:-$top/build}

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-translations-l10n libqt6svg6 qt6-qpa-plugins
  libicu-dev libuchardet-dev qtkeychain-qt6-dev libcanberra-dev libfontconfig-dev
  xvfb xauth dbus-x11 fonts-dejavu-core
  xdg-utils sound-theme-freedesktop
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

configure_and_build() {
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build"
}

case "${1:-}" in
  run)
    install_missing
    configure_and_build
    shift
    export QUOROS_CATALOGUE=${QUOROS_CATALOGUE:-$top/data/catalogue/catalogue.json}
    if [ -x "$top/tools/make-samples.sh" ]; then "$top/tools/make-samples.sh" "$top/samples"; fi
    exec "$build/bin/quorlight" "$@"
    ;;
  test)
    install_missing
    configure_and_build
    cd "$build"
    exec ctest --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
