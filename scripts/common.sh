# Shared by scripts/run, scripts/test and scripts/fuzz: install the Debian
# packages that are missing, then configure and build.
set -euo pipefail

QUILLSTONE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUILLSTONE_BUILD="$QUILLSTONE_ROOT/build"

QUILLSTONE_PACKAGES=(
  cmake ninja-build g++ mold pkg-config libfontconfig-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libqt6svg6 libquazip1-qt6-dev
  libhunspell-dev hunspell-en-us libmythes-dev mythes-en-us
  fonts-dejavu-core
  xvfb xauth openbox
  poppler-utils tidy
  desktop-file-utils appstream dpkg-dev file
)
# The sanitizer build is clang's, which also builds the fuzz targets; zip
# packs the Word fixture they start from.
if [ "${QUILLSTONE_SANITIZE:-0}" = 1 ]; then
  QUILLSTONE_PACKAGES+=(clang lld libclang-rt-14-dev zip)
fi

quillstone_install_packages() {
  local missing=()
  for pkg in "${QUILLSTONE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# quillstone_build [cmake --build options]: the optimised build in build/,
# with the line tables a crash's backtrace needs rather than full debugging
# information, which takes a quarter longer to compile (configure a Debug build
# of your own to step through the code).
# With QUILLSTONE_SANITIZE=1 the build goes to build-sanitize/ instead: clang
# with AddressSanitizer and UndefinedBehaviorSanitizer, where any finding
# stops, and the RTF reader's fuzz target. It is optimised a little, so the
# tests and the fuzzer run at a fair speed, and keeps assertions and the line
# numbers the sanitizers' reports need. Benchmarks are left out there.
quillstone_build() {
  local configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
  if [ "${QUILLSTONE_SANITIZE:-0}" = 1 ]; then
    QUILLSTONE_BUILD="$QUILLSTONE_ROOT/build-sanitize"
    configure=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
               "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only"
               -DQUILLSTONE_SANITIZE=ON -DQUILLSTONE_FUZZ=ON -DQUILLSTONE_BENCH=OFF)
  fi
  if [ ! -f "$QUILLSTONE_BUILD/build.ninja" ]; then
    cmake -S "$QUILLSTONE_ROOT" -B "$QUILLSTONE_BUILD" -G Ninja "${configure[@]}"
  fi
  cmake --build "$QUILLSTONE_BUILD" "$@"
}
