#!/usr/bin/env bash
# Runs the program in a real terminal (a tmux pane): types a keyboard
# session, sees the menus and the wait, ends the wait with one key, and
# checks the exit status and that the terminal's settings are as before.
# Usage: terminal_test.sh PROGRAM
set -u
program=$(realpath "$1")
work=$(mktemp -d)
socket=fractions-terminal-$$
tmux_command=(tmux -u -L "$socket" -f /dev/null)
trap '"${tmux_command[@]}" kill-server 2>/dev/null; rm -rf "$work"' EXIT
passed=0
failed=0

screen() { "${tmux_command[@]}" capture-pane -p -S - -t main; }

# Waits up to 10 s for TEXT on the screen, where lines lose their
# trailing blanks.
wait_for() {
  local end=$((SECONDS + 10))
  until screen | grep -qF -- "$1"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.05
  done
}

fail() {
  echo "FAILED: $1: $2"
  screen | grep -v '^$' | sed 's/^/  | /'
  failed=$((failed + 1))
}

# One session, the wait ended by KEY (a tmux key name).
run_case() {
  local name=$1 key=$2 folder=$work/$1
  mkdir -p "$folder"
  "${tmux_command[@]}" new-session -d -x 120 -y 60 -s main \
    "cd '$folder' && stty -a > before; '$program'; echo \$? > status; stty -a > after; ${tmux_command[*]} wait-for -S done; sleep 60"
  local step
  for step in "Введите номер(1-3):|1" "|1 2 3 4" "Введите строку:|hello world" \
              "6: Вывод результатов в бинарный файл|4"; do
    if [ -n "${step%%|*}" ] && ! wait_for "${step%%|*}"; then
      fail "$name" "no '${step%%|*}' on the screen"
      "${tmux_command[@]}" kill-server 2>/dev/null
      return
    fi
    "${tmux_command[@]}" send-keys -t main -l "${step#*|}"
    "${tmux_command[@]}" send-keys -t main Enter
  done
  if ! wait_for "Для продолжения нажмите любую клавишу . . ."; then
    fail "$name" "no wait prompt"
  elif ! screen | grep -qF "Частное: 2/3"; then
    fail "$name" "no results on the screen"
  else
    sleep 0.3
    if [ -e "$folder/status" ]; then
      fail "$name" "ended before a key was pressed"
    else
      "${tmux_command[@]}" send-keys -t main "$key"
      if ! timeout 10 "${tmux_command[@]}" wait-for done; then
        fail "$name" "still waiting after the key"
      elif [ "$(cat "$folder/status")" != 0 ]; then
        fail "$name" "exit status $(cat "$folder/status")"
      elif ! cmp -s "$folder/before" "$folder/after"; then
        fail "$name" "terminal settings changed: $(diff "$folder/before" "$folder/after" | tr '\n' ' ')"
      else
        echo "passed: $name"
        passed=$((passed + 1))
      fi
    fi
  fi
  "${tmux_command[@]}" kill-server 2>/dev/null
}

run_case letter q
run_case ctrl_c C-c
run_case escape Escape

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
