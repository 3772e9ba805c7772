#!/usr/bin/env bash
# Runs the program in a real terminal (a tmux pane) as a user would: types
# a keyboard session, reads the menus and results off the screen, ends the
# wait with a key or a signal, and checks the exit status, the files left
# behind, that the terminal's settings are as before and that nothing
# typed reaches the shell afterwards.
# Usage: terminal_test.sh PROGRAM            (a native build)
#        terminal_test.sh PROGRAM.exe wine   (a Windows build under wine;
#                                             WINEPREFIX set, server up)
set -u
program=$(realpath "$1")
runner=${2:-}
work=$(mktemp -d)
# Each case has a tmux server of its own, on a socket in the work folder:
# nothing of the user's tmux is touched, and no case meets the server of
# the one before it, which may still be on its way out (a name used again
# right after kill-server has been seen to fail with "no server running").
tmux_command=()
use_server() { tmux_command=(tmux -u -S "$work/$1.tmux" -f /dev/null); }
stop_servers() {
  local socket
  for socket in "$work"/*.tmux; do
    [ -S "$socket" ] && tmux -S "$socket" kill-server 2>/dev/null
  done
}
trap 'stop_servers; rm -rf "$work"' EXIT
passed=0
failed=0

# The screen and its history, wrapped lines joined, trailing blanks gone.
screen() {
  "${tmux_command[@]}" capture-pane -p -J -S - -t main | sed 's/ *$//'
}

# Waits up to 15 s for a screen line holding TEXT (with -x: being TEXT).
wait_for() {
  local how=-qF
  if [ "$1" = -x ]; then how=-qxF; shift; fi
  local end=$((SECONDS + 15))
  until screen | grep $how -- "$1"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.05
  done
}

fail() {
  echo "FAILED: $1: $2"
  screen | grep -v '^$' | sed 's/^/  | /'
  failed=$((failed + 1))
}

# One keyboard session: NAME, the TEXT line, the output ANSWER, then how
# the wait ends (key:NAME for a tmux key name, signal:NAME for kill -NAME)
# and the exit STATUS the shell should see.
run_case() {
  local name=$1 text=$2 answer=$3 ending=$4 expected_status=$5
  local folder=$work/$name
  mkdir -p "$folder"
  use_server "$name"
  # After the program, the rest of the terminal's input is read without
  # waiting for a line end: a key's bytes the program left would be there.
  "${tmux_command[@]}" new-session -d -x 150 -y 60 -s main \
    "cd '$folder' && stty -a > before; $runner '$program'; echo \$? > status; stty -a > after; stty -icanon min 0 time 3; dd bs=64 count=1 2>/dev/null > leftover; ${tmux_command[*]} wait-for -S done; sleep 60"
  local step
  for step in "-x|1: Вводить числитель и знаменатель двух дробей с клавиатуры|" \
              "-x|Введите номер(1-3):|1" "|Введите номер(1-3): 1|1 2 3 4" \
              "-x|Введите строку:|$text" \
              "-x|6: Вывод результатов в бинарный файл|$answer"; do
    local exact=${step%%|*} rest=${step#*|}
    local expected=${rest%%|*} keys=${rest#*|}
    if ! wait_for $exact "$expected"; then
      fail "$name" "no '$expected' on the screen"
      "${tmux_command[@]}" kill-server 2>/dev/null
      return
    fi
    if [ -n "$keys" ]; then
      "${tmux_command[@]}" send-keys -t main -l "$keys"
      "${tmux_command[@]}" send-keys -t main Enter
    fi
  done
  if ! wait_for "Для продолжения нажмите любую клавишу . . ."; then
    fail "$name" "no wait prompt"
  elif [ "$answer" = 4 ] && ! screen | grep -qxF "Частное: 2/3"; then
    fail "$name" "no results on the screen"
  elif [ "$answer" = 5 ] && ! grep -qxF "1  $text" "$folder/output.txt" 2>/dev/null; then
    fail "$name" "output.txt lacks the line '1  $text': $(od -c "$folder/output.txt" 2>&1 | head -5)"
  else
    sleep 0.3
    if [ -e "$folder/status" ]; then
      fail "$name" "ended before a key was pressed"
    else
      case $ending in
        key:*) "${tmux_command[@]}" send-keys -t main "${ending#key:}" ;;
        signal:*)
          local shell_pid
          shell_pid=$("${tmux_command[@]}" display-message -p -t main '#{pane_pid}')
          kill -s "${ending#signal:}" "$(pgrep -P "$shell_pid" | head -n 1)" ;;
      esac
      if ! timeout 10 "${tmux_command[@]}" wait-for done; then
        fail "$name" "still waiting after the $ending"
      elif [ "$(cat "$folder/status")" != "$expected_status" ]; then
        fail "$name" "exit status $(cat "$folder/status"), not $expected_status"
      elif ! cmp -s "$folder/before" "$folder/after"; then
        fail "$name" "terminal settings changed: $(diff "$folder/before" "$folder/after" | tr '\n' ' ')"
      elif [ -s "$folder/leftover" ]; then
        fail "$name" "typed bytes reached the shell: $(od -c "$folder/leftover" | head -2)"
      else
        echo "passed: $name"
        passed=$((passed + 1))
      fi
    fi
  fi
  "${tmux_command[@]}" kill-server 2>/dev/null
}

cyrillic="привет, мир ё"
if [ -z "$runner" ]; then
  run_case letter "hello world" 4 key:q 0
  run_case ctrl_c "hello world" 4 key:C-c 0
  run_case escape "hello world" 4 key:Escape 0
  run_case arrow "hello world" 4 key:Up 0
  run_case cyrillic_key "$cyrillic" 5 key:ж 0
  run_case sigint "hello world" 4 signal:INT 130
  run_case sigquit "hello world" 4 signal:QUIT 131
  run_case sigterm "hello world" 4 signal:TERM 143
  run_case sighup "hello world" 4 signal:HUP 129
else
  run_case results "$cyrillic" 4 key:q 0
  run_case text_file "$cyrillic" 5 key:Up 0
  run_case ctrl_c "hello world" 4 key:C-c 0
  run_case escape "hello world" 4 key:Escape 0
  run_case cyrillic_key "hello world" 4 key:ж 0
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
