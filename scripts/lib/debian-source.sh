# Sourced by the scripts that build libraries from Debian's source packages (Box2D for every
# build, the browser build's libraries): where the built libraries are kept, and the source
# package of a library unpacked there once.
#
# The cache lives outside the source tree and is shared by every checkout on the machine:
# $HILLDASH_CACHE, else $XDG_CACHE_HOME/hilldash, else ~/.cache/hilldash.

hd_cache_root() {
  local root=${HILLDASH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hilldash}
  mkdir -p "$root"
  echo "$root"
}

# hd_debian_source PACKAGE UPSTREAM_VERSION: prints the folder of the unpacked source package
# (Debian's patches applied), fetching it with `apt-get source` the first time. The version
# Debian ships must be the one named: another would make another game.
hd_debian_source() {
  local package=$1 version=$2 root dir
  root=$(hd_cache_root)/src
  mkdir -p "$root"
  dir=$root/$package-$version
  if [ -f "$dir/.hd-unpacked" ]; then
    echo "$dir"
    return
  fi
  (
    flock 9
    [ -f "$dir/.hd-unpacked" ] && exit 0
    local work
    work=$(mktemp -d "$root/.fetch-XXXXXX")
    (cd "$work" && apt-get source -qq "$package" >&2) || {
      echo "debian-source: apt-get source $package failed (scripts/install-deps adds the" \
        "deb-src entry it needs)" >&2
      rm -rf "$work"
      exit 1
    }
    local unpacked
    unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    case "$unpacked" in
      *-"$version" | *-"$version"+* | *-"$version".*) ;;
      *)
        echo "debian-source: $package is not $version here: $(basename "$unpacked")" >&2
        rm -rf "$work"
        exit 1
        ;;
    esac
    rm -rf "${root:?}/$package-$version"
    mv "$unpacked" "$root/$package-$version"
    touch "$root/$package-$version/.hd-unpacked"
    rm -rf "$work"
  ) 9>"$root/.lock-$package" || return 1
  echo "$root/$package-$version"
}

# hd_key FILE...: a short hash of the named files' contents, to name a build by what made it.
hd_key() {
  cat "$@" | sha256sum | cut -c1-12
}
