#!/usr/bin/env bash
# The game in a web browser (WebAssembly, built with Debian's Emscripten).
#   scripts/web.sh build          installs what is missing, builds the libraries once (a cache under
#                                 build/, skipped when present) and the game into build/web/
#   scripts/web.sh serve [PORT]   serves build/web on 127.0.0.1 (default port 8080) with the headers
#                                 that let the page use threads
#   scripts/web.sh test           builds the suites that need no window for Node and runs them, then
#                                 plays the page in headless Chromium (tests/web/)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

# Bump when a library's recipe below changes: a new folder is built, the old one is left alone.
recipe=1
emscripten_version="$(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null || echo none)"
deps="${BRINDLEMOOR_WEB_DEPS:-$root/build/web-deps/$recipe-emscripten-$emscripten_version}"
jobs="${BRINDLEMOOR_WEB_JOBS:-4}"
# Every library and the game share these: threads, C++ exceptions that unwind, small code.
web_flags="-pthread -fexceptions -Os"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    ./scripts/setup.sh
    local packages=(emscripten chromium node-acorn dpkg-dev)
    # Debian's nodejs comes without npm; the one of nodesource carries its own.
    command -v npm >/dev/null || packages+=(npm)
    local missing=()
    for package in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        export DEBIAN_FRONTEND=noninteractive
        as_root apt-get update
        as_root apt-get install -y --no-install-recommends "${missing[@]}"
    fi
    emscripten_version="$(cat /usr/share/emscripten/emscripten-version.txt)"
    deps="${BRINDLEMOOR_WEB_DEPS:-$root/build/web-deps/$recipe-emscripten-$emscripten_version}"
}

# The source packages come from the machine's own Debian mirror: a deb-src twin of its entry.
enable_sources() {
    if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
        return
    fi
    local list=/etc/apt/sources.list.d/debian.sources
    if [ -f "$list" ]; then
        sed 's/^Types: deb$/Types: deb-src/' "$list" | as_root tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    else
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | as_root tee /etc/apt/sources.list.d/debian-src.list >/dev/null
    fi
    as_root apt-get update
}

# Emscripten's linker needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs

# cmake_library NAME SOURCE_DIR [CMAKE OPTIONS...]: configures, builds and installs into the prefix.
cmake_library() {
    local name="$1" source="$2"
    shift 2
    EM_PKG_CONFIG_PATH="$deps/prefix/lib/pkgconfig" emcmake cmake -S "$source" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_C_FLAGS="$web_flags" -DCMAKE_CXX_FLAGS="$web_flags" \
        -DCMAKE_INSTALL_PREFIX="$deps/prefix" -DCMAKE_PREFIX_PATH="$deps/prefix" \
        -DCMAKE_FIND_ROOT_PATH="$deps/prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$deps/build/$name" -j "$jobs"
    cmake --install "$deps/build/$name"
}

build_libraries() {
    if [ -f "$deps/done" ]; then
        echo "web: libraries present in $deps"
        return
    fi
    enable_sources
    rm -rf "$deps"
    mkdir -p "$deps/src" "$deps/prefix/include"
    # A security update's sources may be missing on the mirror: then the release's own are taken.
    local codename package
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    for package in libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image openssl; do
        (cd "$deps/src" && { apt-get source "$package" || apt-get source "$package/$codename"; })
    done
    local src="$deps/src"
    source_dir() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

    cmake_library sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_PTHREADS=ON
    cmake_library freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    cmake_library sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF
    # The game's sounds are synthesized into WAVE data; nothing else is decoded.
    cmake_library sdl2_mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
    # The game only saves PNG screenshots: no image decoder but the built-in PNG writer.
    cmake_library sdl2_image "$(source_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
        -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
        -DSDL2IMAGE_XV=OFF
    cmake_library googletest /usr/src/googletest -Dgtest_disable_pthreads=OFF

    # libcrypto alone, in portable C.
    local openssl
    openssl="$(source_dir openssl)"
    (cd "$openssl" &&
        CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-shared no-dso no-engine \
            no-sock no-tests no-afalgeng no-ui-console no-async no-secure-memory $web_flags \
            --prefix="$deps/prefix" &&
        make -j "$jobs" build_generated libcrypto.a)
    mkdir -p "$deps/prefix/lib"
    cp "$openssl/libcrypto.a" "$deps/prefix/lib/"
    cp -r "$openssl/include/openssl" "$deps/prefix/include/"

    # The header-only libraries are Debian's own headers.
    for header in nlohmann fmt spdlog CLI; do
        ln -sfn "/usr/include/$header" "$deps/prefix/include/$header"
    done
    touch "$deps/done"
}

# configure_game: the CMake build of the game and its suites for the browser (build/web-cmake).
configure_game() {
    emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_UNITY_BUILD=ON \
        -DBRINDLEMOOR_WEB_PREFIX="$deps/prefix"
}

# copy_page: the page and its files from the CMake build into build/web.
copy_page() {
    rm -rf build/web
    mkdir -p build/web
    local file
    for file in index.html index.js index.wasm index.data index.worker.js; do
        cp "build/web-cmake/src/app/$file" build/web/
    done
}

build_game() {
    configure_game
    cmake --build build/web-cmake -j "$jobs" --target brindlemoor
    copy_page
    echo "web: the game is in build/web (scripts/web.sh serve)"
}

# Tests that check what the browser's build lacks or words otherwise, left out under Node: another
# process and flock (the page's Web Locks keep a second tab out instead), glibc's error texts
# (musl's read "I/O error"), special files (FIFOs) and unreadable files (Node's file system, as
# root, reads them), and the refusal of a coroutine that g++ compiles wrongly (clang compiles it).
not_on_the_web="ASecondGameOnTheSameFolderIsRefused|HoldSharesTheLockWithinTheProcessAndRefusesItToAnother"
not_on_the_web+="|AFolderThatCannotBeWrittenIsLockedReadOnly|ASaverWritesNothingInAFolderAnotherProcessHolds"
not_on_the_web+="|AStoreThatCannotGiveTheFileBackIsKeptAside|TheLogSaysWhichGenerationLoadedAndWhy"
not_on_the_web+="|AnIoErrorIsNotTakenForMissingOrDamagedContent|AnAssetThatCannotBeReadIsAnErrorNamingItsFile"
not_on_the_web+="|ReadingGivesARegularFileUpToTheCapAndNamesEveryOtherCase"
not_on_the_web+="|AnIdentifierFileThatNamesNoInstallationIsReplacedSayingWhy"
not_on_the_web+="|ATaskAwaitingInAConditionWithoutLocalsRefusesToStart|AMemberHandleAwaitedInAConditionRefusesToStart"

# The suites under Node, then the page in headless Chromium.
test_game() {
    configure_game
    cmake --build build/web-cmake -j "$jobs"
    ctest --test-dir build/web-cmake --output-on-failure -j "$jobs" -E "$not_on_the_web"
    # puppeteer-core drives Debian's Chromium (no browser of its own), from outside the source tree.
    if [ ! -d build/web-node/node_modules/puppeteer-core ]; then
        PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix build/web-node --no-audit --no-fund \
            --no-package-lock puppeteer-core@24
    fi
    copy_page
    NODE_PATH="$root/build/web-node/node_modules" node tests/web/check.js build/web "${BRINDLEMOOR_WEB_SHOTS:-}"
}

case "${1:-}" in
  build)
    install_packages
    build_libraries
    build_game
    ;;
  serve)
    if [ ! -f build/web/index.html ]; then
        echo "web: no game in build/web: run scripts/web.sh build first" >&2
        exit 1
    fi
    exec python3 scripts/web-server.py build/web "${2:-8080}"
    ;;
  test)
    install_packages
    build_libraries
    test_game
    ;;
  *) echo "usage: $0 build | serve [PORT] | test" >&2; exit 2 ;;
esac
