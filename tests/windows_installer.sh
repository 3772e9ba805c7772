#!/usr/bin/env bash
# The installer as a Windows user meets it, in a fresh wine prefix of its
# own with a scratch home (wine links Documents to $HOME): a silent install
# adds the program for the current user, the Start-menu shortcut "Дроби"
# and an entry among the installed programs, and the user's folder with
# the examples, leaving a file already there alone; the installed program
# works in that folder; a silent uninstall takes away everything it added
# but the user's folder and what is in it. The installer, its uninstaller
# and the program carry the program's icon and a version resource. Then,
# on a screen of its own under Xvfb, an install clicked through with the
# keyboard, twice: started from a script and as Explorer starts it. The
# cancel question, whose default keeps the install going; welcome, folder,
# files, and the finish page, which starts the program in a console of its
# own in the user's folder, where it loads the example and saves it. With
# FRACTIONS_SCREENS set to a folder, a screenshot of each page goes there
# (needs ImageMagick's import), with the list of installed programs and
# the uninstaller's first page.
# Usage: windows_installer.sh BUILD_DIR VERSION SOURCE_DIR
set -u
# The Russian names below reach wine as Unix file names, which it reads in
# the locale's character set: the test sets one that has them, whatever
# the caller's is.
export LC_ALL=C.UTF-8
build=$(realpath "$1")
version=$2
source=$(realpath "$3")
work=$(mktemp -d -p "$build" installer-test.XXXXXX)
# winemenubuilder, wine's own link to the Linux desktop, is kept out of it.
export WINEPREFIX=$work/prefix HOME=$work/home WINEDEBUG=-all \
  WINEDLLOVERRIDES=winemenubuilder.exe=d
mkdir -p "$HOME" "$WINEPREFIX"
screen=
trap 'wineserver -k 2>/dev/null; [ -z "$screen" ] || kill "$screen"; rm -rf "$work"' EXIT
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
# The fresh prefix had no folder of per-user programs: the install made
# it, and the uninstall takes it away again.
[ -z "$(find "$users" -path '*/AppData/Local/Programs')" ] ||
  fail "the uninstall left the Programs folder that the install made"

# The icon's images, each as the .ico holds it, and the version's fields,
# read back from each program the install brings.
if command -v wrestool >/dev/null && command -v icotool >/dev/null; then
  mkdir -p "$work/icons/source"
  icotool -x -o "$work/icons/source" "$source/doc/icon/fractions.ico"
  wine "$setup" /S </dev/null >/dev/null 2>&1
  wineserver -w
  for exe in "$setup" "$programs/fractions.exe" "$programs/uninstall.exe"; do
    name=$(basename "$exe")
    mkdir -p "$work/icons/$name"
    wrestool -x --type=group_icon "$exe" >"$work/icons/$name.ico" 2>/dev/null &&
      icotool -x -o "$work/icons/$name" "$work/icons/$name.ico" 2>/dev/null
    for image in "$work/icons/source"/*.png; do
      size=$(basename "$image" | sed 's/^[^_]*_[0-9]*_//')
      found=$(find "$work/icons/$name" -name "*_$size" | head -n 1)
      { [ -n "$found" ] && cmp -s "$image" "$found"; } ||
        fail "$name lacks the icon's $size image"
    done
    case $name in uninstall.exe) continue ;; esac
    fields=$(wrestool -x --raw --type=version "$exe" | iconv -f UTF-16LE -t UTF-8 -c |
      tr -c '[:print:]' ' ')
    for field in "ProductVersion $version" "ProductName fractions" \
                 "LegalCopyright Copyright"; do
      grep -qE "${field% *} +${field#* }" <<<"$fields" ||
        fail "$name's version resource lacks $field"
    done
    grep -qF FileDescription <<<"$fields" ||
      fail "$name's version resource lacks FileDescription"
  done
  wine "$programs/uninstall.exe" /S </dev/null >/dev/null 2>&1
  wineserver -w
else
  echo "SKIPPED: the resources, which need icoutils"
fi

# Until the command succeeds, for at most a minute.
await() {
  for _ in $(seq 600); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
shown() { xdotool search --name '^Дроби$' >/dev/null 2>&1; }
# The windows on the screen and wine's processes, for a failure's reader.
held() {
  echo "windows:"
  for window in $(xdotool search --name . 2>/dev/null); do
    echo "  $window $(xdotool getwindowname "$window" 2>/dev/null)"
  done
  echo "processes:"
  ps -eo pid,etime,args | grep -E '[.]exe|[w]ineserver' | sed 's/^/  /'
}
installer() { xdotool search --name "fractions $version" "$@"; }
# The screen as a PNG in $screens, when it is set: shot NAME. A window
# can be there before it is drawn, so the screen is taken again while it
# is all black, for ten seconds at most. The pictures are for people to
# look at: one that could not be taken is said, and fails nothing.
shot() {
  [ -n "$screens" ] || return 0
  for _ in $(seq 10); do
    import -window root "$screens/$1.png" || break
    [ "$(convert "$screens/$1.png" -format '%[fx:maxima]' info:)" = 0 ] || return 0
    sleep 1
  done
  echo "screenshot $1: the screen showed nothing"
}
# An install clicked through with the keyboard, the installer started one
# way or the other: from a script, with standard handles that lead to no
# console ("redirected"), or as Explorer starts it ("start").
clicked_install() {
  local way=$1
  rm -f "$HOME/Дроби/lala.dat"
  # One run saw the first way's installer never show, while the second
  # way's came up at once; wine said nothing. A start that brings up no
  # window in time is told with what the screen and wine held, then made
  # again once; only a second miss fails.
  local attempt
  for attempt in 1 2; do
    case $way in
      redirected) wine "$setup" </dev/null >/dev/null 2>"$work/$way.log" & ;;
      start) wine start /unix "$setup" </dev/null >/dev/null 2>"$work/$way.log" & ;;
    esac
    await installer && break
    echo "$way: no installer window at start $attempt; wine said:"
    cat "$work/$way.log"
    [ "$attempt" = 2 ] && break
    held
    wineserver -k
    wineserver -w
  done
  installer >/dev/null || { fail "$way: the installer showed no window"; return; }
  sleep 2
  shot 1-welcome
  # Escape asks whether to cancel; Return answers the default, "Нет", and
  # the install goes on.
  installer windowfocus --sync key Escape
  sleep 2
  shot 2-cancel-question
  xdotool key Return
  sleep 2
  installer >/dev/null || { fail "$way: Return at the cancel question cancelled"; return; }
  # The welcome page's and the folder page's default buttons, Next and
  # Install, until the files are there; the files page goes on by itself.
  installer windowfocus --sync key Return
  sleep 2
  shot 3-folder
  for _ in $(seq 20); do
    [ -f "$programs/uninstall.exe" ] && break
    installer windowfocus --sync key Return
    sleep 2
  done
  [ -f "$programs/uninstall.exe" ] || { fail "$way: the clicked install made no files"; return; }
  # The finish page's Finish, its box to start the program ticked. The
  # program's console window, named "Дроби", is on this screen alone, and
  # so tells this test's program from any other.
  sleep 2
  shot 4-finish
  for _ in 1 2 3; do
    shown && break
    installer windowfocus --sync key Return
    await shown && break
  done
  shown || { fail "$way: the finish page started no program"; return; }
  sleep 1
  shot 5-program
  # Answers 3 and 6, each with Return: a typed "\n" would be Ctrl+J.
  xdotool search --name '^Дроби$' windowfocus --sync
  for answer in 3 6; do xdotool type "$answer" && xdotool key Return; done
  await test -s "$HOME/Дроби/lala.dat" ||
    fail "$way: the program started there saved no lala.dat in the user's folder"
  cmp -s <(head -c 9 "$source/examples/output.dat") "$HOME/Дроби/lala.dat" ||
    fail "$way: the program saved another record than the example's"
  # The program may end before this key reaches its window, which xdotool
  # reports as an X error; whether it ended is what counts.
  xdotool search --name '^Дроби$' windowfocus --sync key Return 2>/dev/null
  await eval '! shown' || fail "$way: the program did not end"
  if [ -n "$screens" ]; then
    # The uninstaller's first page and its cancel question; then every
    # window goes, as neither ends alone.
    wine "$programs/uninstall.exe" </dev/null >/dev/null 2>&1 &
    await installer || echo "screenshot 7-uninstall: the uninstaller showed no window"
    sleep 2
    shot 7-uninstall
    installer windowfocus --sync key Escape
    sleep 2
    shot 8-uninstall-cancel-question
    wineserver -k
    wineserver -w
  fi
  wine "$programs/uninstall.exe" /S </dev/null >/dev/null 2>&1
  wineserver -w
}
# FRACTIONS_SCREENS, a folder, keeps a screenshot of each page of the
# first way's install there.
screens=${FRACTIONS_SCREENS:-}
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 >/dev/null 2>&1 &
  screen=$!
  await test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
  if [ -n "$screens" ]; then
    mkdir -p "$screens"
    command -v import >/dev/null || { fail "screenshots need ImageMagick's import"; screens=; }
  fi
  if [ -n "$screens" ]; then
    # The list of installed programs after a silent install: started
    # after a clicked one, it did not show under wine 8.
    wine "$setup" /S </dev/null >/dev/null 2>&1
    wineserver -w
    wine control appwiz.cpl </dev/null >/dev/null 2>&1 &
    await xdotool search --onlyvisible --name 'Add/Remove Programs|Установка и удаление программ' ||
      echo "screenshot 6-programs: no list of programs showed"
    sleep 3
    shot 6-programs
    wineserver -k
    wineserver -w
    wine "$programs/uninstall.exe" /S </dev/null >/dev/null 2>&1
    wineserver -w
  fi
  # A way that failed leaves its windows and files behind: they are told,
  # then cleared away, so that the next way starts as the first did.
  for way in redirected start; do
    before=$failed failed=0
    clicked_install "$way"
    if [ "$failed" = 1 ]; then
      held
      wineserver -k
      wineserver -w
      [ ! -f "$programs/uninstall.exe" ] ||
        wine "$programs/uninstall.exe" /S </dev/null >/dev/null 2>&1
      wineserver -w
    fi
    failed=$((before | failed))
    screens=
  done
else
  echo "SKIPPED: the pages, which need Xvfb and xdotool"
fi

[ "$failed" = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$failed"
