#!/usr/bin/env bash
# Prepares a Debian 12 machine to build and test the plug-in. Idempotent. Run it under your own
# account: only the package step needs root, and it asks for it through sudo. On a bare machine
# without sudo, run it as root.
#  1. installs the Debian packages the build and the tests need (as root, or through sudo);
#  2. as the invoking user, fetches Debian's JUCE 8 source package through a private apt
#     configuration (the system's apt sources are never touched), checks its sha256 and unpacks it
#     into a cache in the user's home.
# Prints the JUCE folder on its last line.
set -euo pipefail

juceVersion="8.0.6+ds-2"
juceSuite="trixie"
origSha="4126ec8066866a1ccbc9cdd2beac712fd51e55ac7f24d8fdc45077b187a358ef"
debianSha="98f781365d85d35639b5c47416b769c3d68ad9858c8559fc6c80bb95710976a1"

cacheRoot="${VELB_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/velb}"
juceDir="$cacheRoot/juce-8.0.6"

# llvm brings llvm-symbolizer: sanitizer suppressions match on symbolized frames.
packages=(
    build-essential g++ clang libclang-rt-14-dev llvm cmake ninja-build pkg-config ccache git
    ca-certificates dpkg-dev xz-utils clang-format
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxext-dev
    libfreetype-dev libfontconfig1-dev libasound2-dev libgl-dev
    zlib1g-dev libpng-dev libjpeg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth fonts-dejavu-core
)

log() { echo "setup: $*" >&2; }

# Started through sudo by a user, the build would land in root's ~/.vst3, where that user's DAW
# never looks, and leave root-owned files in their checkout and caches.
if ((EUID == 0)) && [[ -n "${SUDO_USER:-}" && "$SUDO_USER" != root ]]; then
    log "run this as yourself, without sudo: it asks for sudo only to install packages, and the plug-in goes into your own ~/.vst3"
    exit 1
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    if ((EUID == 0)); then
        asRoot=()
    elif command -v sudo >/dev/null; then
        log "installing packages through sudo (it may ask for your password)"
        asRoot=(sudo)
    else
        log "missing Debian packages: ${missing[*]}; install them as root (apt-get install ${missing[*]}), or run this script as root"
        exit 1
    fi
    log "installing ${missing[*]}"
    if ! { "${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >&2 &&
        "${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2; }; then
        log "could not install the Debian packages: ${missing[*]}; install them as root, or run this script as root"
        exit 1
    fi
fi

if [[ ! -f "$juceDir/.velb-unpacked" ]]; then
    # The Debian mirror this machine already uses, from either sources format.
    mirror=$(grep -rhoE '^(URIs:|deb(-src)?)( +\[[^]]*\])? +[a-z]+://[^ ]+' /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null \
        | awk '{print $NF}' | grep -E '/debian/?$' | head -1 || true)
    [[ -n "$mirror" ]] || { log "no Debian mirror found in the apt sources"; exit 1; }

    # Everything apt reads or writes for the fetch lives in the user's cache, so no root is needed.
    mkdir -p "$cacheRoot"
    work=$(mktemp -d "$cacheRoot/fetch.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/lists/partial" "$work/parts" "$work/cache/archives/partial" "$work/download"
    echo "deb-src ${mirror%/} $juceSuite main" > "$work/sources.list"
    aptOpts=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/parts"
             -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache"
             -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    # As root, apt would hand the download to its own sandbox user, who cannot write to this cache.
    ((EUID == 0)) && aptOpts+=(-o "APT::Sandbox::User=root")
    log "fetching juce $juceVersion source from $juceSuite"
    apt-get "${aptOpts[@]}" update -qq >&2
    (cd "$work/download" && apt-get "${aptOpts[@]}" source --download-only -qq "juce=$juceVersion" >&2)

    echo "$origSha  $work/download/juce_8.0.6+ds.orig.tar.xz" | sha256sum -c --quiet - >&2
    echo "$debianSha  $work/download/juce_${juceVersion}.debian.tar.xz" | sha256sum -c --quiet - >&2

    rm -rf "$juceDir"
    dpkg-source -x "$work/download/juce_${juceVersion}.dsc" "$juceDir" >&2
    touch "$juceDir/.velb-unpacked"
fi

echo "$juceDir"
