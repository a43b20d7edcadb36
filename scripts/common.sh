# Shared by scripts/run and scripts/test: install the Debian packages that are
# missing, then configure and build into build/.
set -euo pipefail

QUILLSTONE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUILLSTONE_BUILD="$QUILLSTONE_ROOT/build"

QUILLSTONE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libqt6svg6
  libhunspell-dev hunspell-en-us libmythes-dev mythes-en-us
  fonts-dejavu-core
  xvfb xauth openbox
  desktop-file-utils appstream dpkg-dev file
)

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

# quillstone_build [cmake --build options]: the optimised build in build/.
# With QUILLSTONE_SANITIZE=1 the build goes to build-sanitize/ instead, with
# AddressSanitizer and UndefinedBehaviorSanitizer, and any finding stops.
quillstone_build() {
  local configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  if [ "${QUILLSTONE_SANITIZE:-0}" = 1 ]; then
    QUILLSTONE_BUILD="$QUILLSTONE_ROOT/build-sanitize"
    local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    configure=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=$flags"
               "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
  fi
  if [ ! -f "$QUILLSTONE_BUILD/build.ninja" ]; then
    cmake -S "$QUILLSTONE_ROOT" -B "$QUILLSTONE_BUILD" -G Ninja "${configure[@]}"
  fi
  cmake --build "$QUILLSTONE_BUILD" "$@"
}
