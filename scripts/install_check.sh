#!/usr/bin/env bash
# Installs the built program into a temporary prefix and uses it as a player would: the desktop
# files validate, the manual page lists every option of --help, the installed program checks
# its bundled MODs and opens its selector, and a MOD in the user's data folder is listed and
# runs. Then builds the .deb and inspects it; as root it also installs and removes it.
# Usage: scripts/install_check.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"

source scripts/packages.sh
install_missing desktop-file-utils appstream dpkg-dev xvfb xauth xdotool
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi
unset QT_QPA_PLATFORM
export SDL_AUDIODRIVER=dummy

work="$(mktemp -d)"
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix="$work/prefix"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

cmake --install "$build" --prefix "$prefix" >/dev/null
app=org.zimbrool.Zimbrool
out="$(desktop-file-validate "$prefix/share/applications/$app.desktop" 2>&1)"
[ -z "$out" ] || fail "desktop file: $out"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null ||
  fail "metainfo: $(appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml")"
for size in 24 32 48 64 128 256; do
  [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png" ] || fail "no ${size}px icon"
done
man="$(gzip -dc "$prefix/share/man/man6/zimbrool.6.gz" | sed 's/\\-/-/g')"
for option in $("$prefix/bin/zimbrool" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$man" || fail "the manual page lacks $option"
done

# The installed program, started from its bin link in another folder.
cd "$work"
[ "$("$prefix/bin/zimbrool" --check)" = "2 MODs checked: no errors" ] || fail "check of the bundled MODs"

# A MOD of the user's own: a copy of Bubblemere under another name, listed in the user's index.
user="$XDG_DATA_HOME/Zimbrool"
mkdir -p "$user"
cp -r "$prefix/lib/zimbrool/Bubblemere" "$user/MyOwn"
printf 'My MODs\n\n1\n\nMy Own\nMyOwn\nMyOwn\\icon.bmp\n' >"$user/index.txt"
[ "$("$prefix/bin/zimbrool" --check "My Own")" = "1 MOD checked: no errors" ] || fail "check of the user's MOD"

# The selector opens on the user's MOD (the third entry) and runs it.
mkdir -p "$XDG_CONFIG_HOME/Zimbrool"
printf '[Mods]\nLastMod=2\n\n[My%%20Own-Misc]\nFirstRun=1.0\n' >"$XDG_CONFIG_HOME/Zimbrool/Zimbrool.ini"
"$prefix/bin/zimbrool" >"$work/out.log" 2>&1 &
pid=$!
selector=$(timeout 20 xdotool search --sync --onlyvisible --name "Zimbrool MOD Selector" | head -1)
[ -n "$selector" ] || fail "the installed program's selector did not open"
xdotool mousemove --window "$selector" 156 80 click 1 # Run MOD
timeout 20 xdotool search --sync --onlyvisible --name "^My Own$" >/dev/null ||
  fail "the user's MOD did not open: $(cat "$work/out.log")"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""

# The package.
(cd "$build" && rm -f zimbrool_*.deb && cpack -G DEB >/dev/null)
deb="$(ls "$build"/zimbrool_*.deb)"
files="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/zimbrool ./usr/lib/zimbrool/zimbrool ./usr/lib/zimbrool/index.txt \
  "./usr/share/applications/$app.desktop" "./usr/share/metainfo/$app.metainfo.xml" \
  ./usr/share/man/man6/zimbrool.6.gz ./usr/share/doc/zimbrool/players.md; do
  grep -q " $f" <<<"$files" || fail "the package lacks $f"
done
depends="$(dpkg-deb -f "$deb" Depends)"
for d in libqt6widgets6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 timgm6mb-soundfont; do
  grep -q "$d" <<<"$depends" || fail "the package does not depend on $d: $depends"
done
echo "package: $(basename "$deb"), depends: $depends"

if [ "$(id -u)" -eq 0 ] && ! dpkg -s zimbrool >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" </dev/null >/dev/null
  [ "$(/usr/bin/zimbrool --check Zorbleflux)" = "1 MOD checked: no errors" ] || fail "installed package"
  # The menu entry's command opens the selector.
  exec_line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$app.desktop")"
  (cd / && exec $exec_line >"$work/deb.log" 2>&1) &
  pid=$!
  [ -n "$(timeout 20 xdotool search --sync --onlyvisible --name "Zimbrool MOD Selector" | head -1)" ] ||
    fail "the packaged program did not open: $(cat "$work/deb.log")"
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zimbrool </dev/null >/dev/null
  [ ! -e /usr/lib/zimbrool ] && [ ! -e /usr/bin/zimbrool ] || fail "the package left files behind"
  echo "package installed, ran and removed cleanly"
fi
echo "install check passed"
