#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Halvir need,
# and only those that are missing. Sourced by run.sh and test.sh.
halvir_packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libfreetype-dev libpng-dev
    fonts-unifont fonts-wqy-zenhei    # the game's fonts: crisp pixels, Chinese included
    libgtest-dev libbenchmark-dev
    xvfb xauth                        # the window's smoke test runs on a virtual display
    clang libclang-rt-dev             # the fuzz targets: clang's fuzzer and sanitizer runtimes
)

halvir_install_missing() {
    local missing=() p
    for p in "${halvir_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
