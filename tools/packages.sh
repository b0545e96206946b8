# Sourced by ./run and ./test: installs missing Debian packages when run as
# root, else prints the one apt-get line to run.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # One install at a time: ./test builds the ports' libraries beside its
    # checks, and each installs what it lacks.
    (
      flock 8
      apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"
    ) 8>/var/lock/hiryo-packages.lock
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libzip-dev fonts-migmix)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev python3 python3-numpy ffmpeg clang-format git xvfb xdotool)

# The game's typeface comes from the fonts-migmix package, not the repository.
copy_font() {
  cp -u /usr/share/fonts/truetype/migmix/migmix-2p-bold.ttf data/migmix-2p-bold.ttf
}
