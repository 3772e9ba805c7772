#!/usr/bin/env bash
# The installer as a Windows user meets it, in a fresh wine prefix of its
# own with a scratch home (wine links Documents to $HOME): a silent install
# adds the program for the current user, the Start-menu shortcut "Дроби"
# and an entry among the installed programs, and the user's folder with
# the examples, leaving a file already there alone; the installed program
# works in that folder; a silent uninstall takes away everything it added
# but the user's folder and what is in it.
# Usage: windows_installer.sh BUILD_DIR VERSION
set -u
build=$(realpath "$1")
version=$2
work=$(mktemp -d -p "$build" installer-test.XXXXXX)
# winemenubuilder, wine's own link to the Linux desktop, is kept out of it.
export WINEPREFIX=$work/prefix HOME=$work/home WINEDEBUG=-all \
  WINEDLLOVERRIDES=winemenubuilder.exe=d
mkdir -p "$HOME" "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\fractions'

(cd "$build" && cpack -G NSIS -B "$work/package" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; echo "FAILED: cpack"; exit 1; }
setup=$work/package/fractions-$version-win64-setup.exe
wine wineboot </dev/null >/dev/null 2>&1
users=$WINEPREFIX/drive_c/users
# Every file of the user's, as paths below the prefix's users folder or,
# for Documents and the rest that wine links there, below the home. The
# system's Temp folder is left out: NSIS's uninstaller runs from a copy
# there, which Windows removes at the next start.
files() {
  (cd "$users" && find . -type f -not -path './*/Temp/*' | sort)
  (cd "$HOME" && find . -type f | sed 's|^\.|HOME|' | sort)
}

mkdir -p "$HOME/Дроби"
echo mine > "$HOME/Дроби/input.txt"
files >"$work/before"

wine "$setup" /S </dev/null >/dev/null 2>&1
wineserver -w
files >"$work/installed"
added=$(comm -13 "$work/before" "$work/installed" | sed 's|^\./[^/]*/||' | tr '\n' ' ')
expected="AppData/Local/Programs/fractions/LICENSE.txt AppData/Local/Programs/fractions/README.txt AppData/Local/Programs/fractions/examples/input.txt AppData/Local/Programs/fractions/examples/output.dat AppData/Local/Programs/fractions/fractions.exe AppData/Local/Programs/fractions/uninstall.exe AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Дроби.lnk HOME/Дроби/output.dat "
[ "$added" = "$expected" ] || fail "the install added: $added"
[ "$(cat "$HOME/Дроби/input.txt")" = mine ] ||
  fail "the install overwrote the user's input.txt"

# The shortcut names the program (in the system's code page), its
# working folder, the user's, and its description (both in UTF-16).
lnk=$users/$(cd "$users" && find . -name 'Дроби.lnk' | head -n 1)
utf16() { printf '%s' "$1" | iconv -t UTF-16LE | od -An -tx1 | tr -d ' \n'; }
lnk_hex=$(od -An -tx1 "$lnk" | tr -d ' \n')
grep -qaF 'AppData\Local\Programs\fractions\fractions.exe' "$lnk" ||
  fail "the shortcut's target"
case $lnk_hex in *"$(utf16 'Documents\Дроби')"*) ;; *) fail "the shortcut's working folder" ;; esac
case $lnk_hex in
  *"$(utf16 'Обыкновенные дроби: сумма, разность, произведение и частное')"*) ;;
  *) fail "the shortcut's description" ;;
esac

entry=$(wine reg query "$key" 2>"$work/reg.err" | tr -d '\r')
[ -n "$entry" ] || { echo "reg query gave nothing:"; cat "$work/reg.err"; }
for field in "DisplayName" "DisplayVersion    REG_SZ    $version" "Publisher" \
             "EstimatedSize" "UninstallString" "QuietUninstallString"; do
  grep -qF "$field" <<<"$entry" || fail "the entry lacks $field"
done

programs=$users/$(dirname "$(cd "$users" && find . -path '*Programs/fractions/fractions.exe' | head -n 1)")
(cd "$HOME/Дроби" &&
  printf '1\n1 2 3 4\nt\n6\n' | wine "$programs/fractions.exe" >/dev/null 2>&1)
[ -f "$HOME/Дроби/lala.dat" ] ||
  fail "the installed program wrote no lala.dat in the user's folder"

wine "$programs/uninstall.exe" /S </dev/null >/dev/null 2>&1
wineserver -w
files >"$work/uninstalled"
left=$(comm -13 "$work/before" "$work/uninstalled" | tr '\n' ' ')
[ "$left" = "HOME/Дроби/lala.dat HOME/Дроби/output.dat " ] ||
  fail "after the uninstall, beside the user's folder: $left"
gone=$(comm -23 "$work/before" "$work/uninstalled" | tr '\n' ' ')
[ -z "$gone" ] || fail "the uninstall took away: $gone"
wine reg query "$key" >/dev/null 2>&1 && fail "the entry is still there"

[ "$failed" = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$failed"
