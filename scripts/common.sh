# Sourced by run.sh, test.sh and .ci/run: the steps they share. Works in the project's root.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
export LC_ALL=C.UTF-8

# Installs those packages of packages.txt that are missing.
install_packages() {
    local package missing=() sudo=()
    for package in $(sed 's/#.*//' packages.txt); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER [TARGET...]
build() {
    [[ -f $2/build.ninja ]] || cmake --preset "$1" --log-level=WARNING
    ninja -C "$2" -j "$(nproc)" "${@:3}"
}

# run_tests FOLDER
run_tests() {
    env -u DISPLAY -u WAYLAND_DISPLAY ctest --test-dir "$1" -j "$(nproc)" --output-on-failure --no-tests=error
}
