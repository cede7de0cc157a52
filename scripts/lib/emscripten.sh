# Sourced by the browser build's scripts: Debian's emscripten, installed when missing, and the
# environment it needs (Debian's emcc finds the acorn parser only through NODE_PATH). autoconf,
# automake and libtool make libsodium's configure script, which its source package leaves out.

hd_emscripten_env() {
  local packages=(emscripten node-acorn autoconf automake libtool) missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "emscripten: installing ${missing[*]}" >&2
    local as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" >&2
  fi
  local acorn
  acorn=$(dpkg -L node-acorn | awk '/\/acorn\/package[.]json$/ && !found { print; found = 1 }')
  acorn=$(dirname "$(dirname "$acorn")")
  export NODE_PATH=$acorn${NODE_PATH:+:$NODE_PATH}
}
