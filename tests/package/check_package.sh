#!/usr/bin/env bash
# Checks a built Debian package of QV-27 as a user's machine would meet it:
#   check_package.sh qv27_VERSION_ARCH.deb
# the control fields, the files under /usr, the unpacked programs running with the system's Qt,
# the desktop entry and the AppStream metadata, and lintian (any error fails).
set -euo pipefail

deb="${1:?usage: check_package.sh PACKAGE.deb}"
[ -f "$deb" ] || { echo "check_package: no such package: $deb" >&2; exit 1; }
here="$(cd "$(dirname "$0")" && pwd)"
version=$(sed -n 's/^project(qv27 VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")

failures=0
fail() {
  echo "check_package: $*" >&2
  failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = qv27 ] || fail "Package is '$(field Package)', not qv27"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = math ] || fail "Section is '$(field Section)', not math"
[[ "$(field Maintainer)" == *"<"*@*">" ]] || fail "Maintainer '$(field Maintainer)' has no address"
[ -n "$(field Description)" ] || fail "no Description"
# dpkg-shlibdeps found the libraries the programs link: Qt's and the C++ runtime.
depends=$(field Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

# Everything under /usr, nothing writable by others, programs executable and stripped.
dpkg-deb --contents "$deb" >"$scratch/contents"
awk '{print $6}' "$scratch/contents" | grep -v -E '^\./(usr(/.*)?)?$' | sed 's/^/  /' >"$scratch/outside" || true
[ ! -s "$scratch/outside" ] || fail "files outside /usr:"$'\n'"$(cat "$scratch/outside")"
awk 'substr($1, 1, 1) != "l" && substr($1, 9, 1) == "w" {print "  " $1 " " $6}' "$scratch/contents" >"$scratch/writable"
[ ! -s "$scratch/writable" ] || fail "writable by others:"$'\n'"$(cat "$scratch/writable")"
awk '$2 != "root/root" {print "  " $2 " " $6}' "$scratch/contents" >"$scratch/owners"
[ ! -s "$scratch/owners" ] || fail "not owned by root:"$'\n'"$(cat "$scratch/owners")"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/qv27 usr/bin/qv27-run usr/share/qv27/qv27.hlp usr/share/qv27/qv27.en.hlp \
         usr/share/applications/org.qv27.QV27.desktop \
         usr/share/metainfo/org.qv27.QV27.metainfo.xml \
         usr/share/mime/packages/org.qv27.QV27.xml \
         usr/share/icons/hicolor/scalable/apps/org.qv27.QV27.svg \
         usr/share/man/man1/qv27.1.gz usr/share/man/man1/qv27-run.1.gz \
         usr/share/doc/qv27/copyright usr/share/doc/qv27/changelog.gz; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done
for f in usr/bin/qv27 usr/bin/qv27-run; do
  [ -x "$root/$f" ] || { fail "$f is not executable"; continue; }
  file -b "$root/$f" | grep -q ', stripped' || fail "$f is not stripped"
done
for page in qv27 qv27-run; do
  gzip -t "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null ||
    fail "man page $page is not gzip-compressed"
  man -l "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q . ||
    fail "man page $page does not render"
done

# The unpacked programs run with the system's Qt: no library path of the build.
run=(env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen)
out=$("${run[@]}" "$root/usr/bin/qv27-run" --tags 20,21,26,16,27 2>&1) ||
  fail "qv27-run failed: $out"
[ "$out" = "-12.5" ] || fail "qv27-run --tags 20,21,26,16,27 printed '$out', not -12.5"
out=$("${run[@]}" "$root/usr/bin/qv27-run" --tags 16,3,4,run \
        "$root/usr/share/qv27/examples/factorial.qv" 2>&1) || fail "qv27-run on factorial.qv: $out"
[[ "$out" == *120* ]] || fail "qv27-run on factorial.qv printed '$out', not 120"
out=$("${run[@]}" "$root/usr/bin/qv27-run" --no-such-option 2>&1) &&
  fail "qv27-run accepted an unknown option: $out"
# The window program finds the help file of the system's language in its own tree, as it
# will under /usr.
for lang in ru en; do
  help=qv27.hlp
  [ "$lang" = ru ] || help=qv27.$lang.hlp
  out=$("${run[@]}" HOME="$scratch/home" LANGUAGE=$lang "$root/usr/bin/qv27" --version 2>&1) ||
    fail "qv27 --version failed: $out"
  [[ "$out" == *"qv27 $version"* ]] || fail "qv27 --version printed '$out'"
  [[ "$out" == *"help file: $root/usr/share/qv27/$help"$'\n'* ]] ||
    fail "qv27 in $lang does not find its help file $help: $out"
done

# The desktop entry and the AppStream metadata (offline: no URL checks).
out=$(desktop-file-validate "$root/usr/share/applications/org.qv27.QV27.desktop" 2>&1) ||
  fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net --pedantic \
        "$root/usr/share/metainfo/org.qv27.QV27.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $out"

# lintian: errors fail; warnings are listed (the README explains each that remains).
lintian --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>&1 || true
sed 's/^/  lintian: /' "$scratch/lintian"
if grep -q '^E:' "$scratch/lintian"; then
  fail "lintian reports errors"
fi

if [ "$failures" -ne 0 ]; then
  echo "check_package: $failures check(s) failed for $deb" >&2
  exit 1
fi
echo "check_package: $deb is sound."
