#!/usr/bin/env bash
# Installs the Debian packages Tallomir builds against (only those missing),
# then configures and builds each given preset (default: dev). Safe to run again.
set -euo pipefail
presets=("${@:-dev}")
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libboost-dev libcurl4-openssl-dev
  libsqlite3-dev libcpp-httplib-dev libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei
)
# The clang build and the fuzz targets: the compiler, libFuzzer and the
# sanitizers' run-time, and llvm-symbolizer (on the PATH through "llvm"),
# which names the frames of a crash.
for preset in "${presets[@]}"; do
  case "$preset" in
    clang | fuzz) packages+=(clang-14 libclang-rt-14-dev llvm-14 llvm) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# At most six compilers at once: a sanitized compile takes a lot of memory.
jobs=$(nproc)
[ "$jobs" -le 6 ] || jobs=6
for preset in "${presets[@]}"; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
done
