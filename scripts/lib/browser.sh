# Sourced by the scripts that drive the page in a real browser (scripts/test-web,
# scripts/bench-web): Debian's chromium, playwright-core from npm into the cache (never a
# browser download), and the page of build/web served on a free loopback port.
# shellcheck source=debian-source.sh
. "$(dirname "${BASH_SOURCE[0]}")/debian-source.sh"

# Installs what is missing and exports HD_CHROMIUM and HD_PLAYWRIGHT.
hd_browser_tools() {
  local missing=() p
  for p in chromium chromium-driver; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
      "${missing[@]}"
  fi
  local npm_dir playwright_version=1.66.1
  npm_dir=$(hd_cache_root)/npm
  if [ ! -f "$npm_dir/node_modules/playwright-core/package.json" ] ||
    ! grep -q "\"version\": \"$playwright_version\"" "$npm_dir/node_modules/playwright-core/package.json"; then
    mkdir -p "$npm_dir"
    npm install --no-audit --no-fund --silent --prefix "$npm_dir" "playwright-core@$playwright_version"
  fi
  HD_CHROMIUM=$(command -v chromium)
  HD_PLAYWRIGHT=$npm_dir/node_modules/playwright-core
  export HD_CHROMIUM HD_PLAYWRIGHT
}

# hd_serve_page DIR LOG: serves DIR on a free loopback port until the calling script ends (its
# EXIT trap must call hd_stop_page); exports HD_PAGE_URL.
hd_serve_page() {
  local dir=$1 log=$2 port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir" >"$log" 2>&1 &
  hd_page_server=$!
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" \
      2>/dev/null && break
    sleep 0.1
  done
  export HD_PAGE_URL="http://127.0.0.1:$port/"
}

hd_stop_page() {
  if [ -n "${hd_page_server:-}" ]; then
    kill "$hd_page_server" 2>/dev/null || true
    wait "$hd_page_server" 2>/dev/null || true
  fi
}
