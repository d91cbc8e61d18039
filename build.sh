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
  xdg-utils sound-theme-freedesktop desktop-file-utils openssl
  ffmpeg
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

# One configuration serves both commands, so switching between them builds
# only what changed; warnings are errors in both.
configure_and_build() {
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUOR_WERROR=ON >/dev/null
  cmake --build "$build"
}

# The demo site's own certificate for 127.0.0.1, made once and kept in the
# build folder; the application trusts it for this run only.
demo_certificate() {
  local dir="$build/demo-site-tls"
  if [ ! -s "$dir/site.crt" ] || [ ! -s "$dir/site.key" ]; then
    mkdir -p "$dir"
    chmod 700 "$dir"
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3650 \
      -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1,DNS:localhost \
      -keyout "$dir/site.key" -out "$dir/site.crt" 2>/dev/null
  fi
  echo "$dir"
}

# Starts the stand-in of the service's web site (subtitle previews, the
# pages of uploads, the posters over https) on a free local port and points
# the application and the service helper at it; the site stops when this
# script ends.
start_site() {
  local port_file port="" tls
  port_file=$(mktemp)
  tls=$(demo_certificate)
  "$build/bin/Helpers/quorsite" 0 "$tls/site.crt" "$tls/site.key" >"$port_file" &
  site_pid=$!
  trap 'kill "$site_pid" 2>/dev/null || true' EXIT
  trap 'exit 130' INT TERM HUP
  for _ in $(seq 100); do
    port=$(head -n 1 "$port_file")
    if [ -n "$port" ] || ! kill -0 "$site_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  rm -f "$port_file"
  if [ -z "$port" ]; then
    echo "The stand-in web site did not start: subtitle previews stay empty." >&2
    return
  fi
  export QUORLIGHT_SERVICE_SITE=http://127.0.0.1:$port
  export QUORLIGHT_CA_CERTIFICATES=$tls/site.crt
  export QUOROS_SITE=$QUORLIGHT_SERVICE_SITE
  # The same stand-in answers the title suggestions from the catalogue.
  export QUORLIGHT_SUGGEST_SITE=$QUORLIGHT_SERVICE_SITE
}

case "${1:-}" in
  run)
    install_missing
    configure_and_build
    shift
    export QUOROS_CATALOGUE=${QUOROS_CATALOGUE:-$top/data/catalogue/catalogue.json}
    if [ -x "$top/tools/make-samples.sh" ]; then "$top/tools/make-samples.sh" "$top/samples"; fi
    "$top/tools/make-tv-samples.sh" "$top/samples"
    start_site
    "$build/bin/quorlight" "$@"
    ;;
  test)
    install_missing
    configure_and_build
    cd "$build"
    # Most tests wait on helper processes and local servers more than they
    # compute, so twice as many run at once as there are processors.
    exec ctest --output-on-failure -j "$(($(nproc) * 2))"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
