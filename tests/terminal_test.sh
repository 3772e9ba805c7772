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

# Starts case NAME: a folder of its own (set in `folder`), a tmux server of
# its own, and a pane whose SHELL runs COMMAND in that folder. With
# "watched" before them, COMMAND runs the program, after SETUP (shell
# commands, none by default), in a terminal whose settings are noted
# before and after, with no core file from the signals of faults; after
# it, the rest of the terminal's input is read without waiting for a line
# end, as a key's bytes the program left would be there.
start_case() {
  local watched=
  if [ "$1" = watched ]; then watched=1; shift; fi
  local name=$1 shell=$2 command=$3 setup=${4:-:}
  folder=$work/$name
  mkdir -p "$folder"
  use_server "$name"
  if [ -n "$watched" ]; then
    command="ulimit -c 0; $setup && stty -a > before; $command; stty -a > after; stty -icanon min 0 time 3; dd bs=64 count=1 2>/dev/null > leftover"
  fi
  "${tmux_command[@]}" new-session -d -x 150 -y 60 -s main "$shell" -c \
    "cd '$folder' && $command; ${tmux_command[*]} wait-for -S done; sleep 60"
}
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

# Waits up to 10 s for FILE to exist.
wait_for_file() {
  local end=$((SECONDS + 10))
  until [ -e "$1" ]; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.05
  done
}

# Waits up to 10 s for terminal TTY to be in raw mode, as the wait sets it.
wait_for_raw() {
  local end=$((SECONDS + 10))
  until stty -a < "$1" | grep -q -- '-icanon'; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.05
  done
}

# After the program of case NAME in FOLDER: its exit STATUS, the terminal
# as before, and nothing typed left for the shell.
check_after() {
  local name=$1 folder=$2 expected_status=$3
  if [ "$(cat "$folder/status")" != "$expected_status" ]; then
    fail "$name" "exit status $(cat "$folder/status"), not $expected_status"
  elif ! cmp -s "$folder/before" "$folder/after"; then
    fail "$name" "terminal settings changed: $(diff "$folder/before" "$folder/after" | tr '\n' ' ')"
  elif [ -s "$folder/leftover" ]; then
    fail "$name" "typed bytes reached the shell: $(od -c "$folder/leftover" | head -2)"
  else
    echo "passed: $name"
    passed=$((passed + 1))
  fi
}

# One keyboard session: NAME, the TEXT line, the output ANSWER, then how
# the wait ends (key:NAME for a tmux key name, signal:NAME for kill -NAME)
# and the exit STATUS the shell should see.
# The program's process in the pane, a child of the pane's shell.
program_pid() {
  local shell_pid
  shell_pid=$("${tmux_command[@]}" display-message -p -t main '#{pane_pid}')
  pgrep -P "$shell_pid" | head -n 1
}

# The processor ticks process PID and its children have taken so far: the
# fields after the name in parentheses, which may hold spaces, have utime
# and stime 12th and 13th.
processor_ticks() {
  local process ticks total=0
  for process in "$1" $(pgrep -P "$1"); do
    ticks=$(sed 's/.*) //' "/proc/$process/stat" 2>/dev/null |
            awk '{ print $12 + $13 }')
    total=$((total + ${ticks:-0}))
  done
  echo "$total"
}

# For case NAME in FOLDER at its wait prompt: true when the program still
# waits after 0.3 s and ends within 10 s of a key; otherwise the failure
# is told.
key_ends_the_wait() {
  local name=$1 folder=$2
  sleep 0.3
  if [ -e "$folder/status" ]; then
    fail "$name" "ended before a key was pressed"
    return 1
  fi
  "${tmux_command[@]}" send-keys -t main q
  if ! timeout 10 "${tmux_command[@]}" wait-for done; then
    fail "$name" "still waiting after the key"
    return 1
  fi
}

# Waits up to 10 s until process PID is stopped (STATE T) or not (not T).
wait_for_state() {
  local pid=$1 wanted=$2 end=$((SECONDS + 10)) state
  while :; do
    # A traced program in a stop shows t.
    state=$(ps -o stat= -p "$pid" | cut -c1 | tr t T)
    if [ "$wanted" = T ] && [ "$state" = T ]; then return 0; fi
    if [ "$wanted" != T ] && [ "$state" != T ]; then return 0; fi
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.05
  done
}

# One keyboard session: NAME, the TEXT line, the output ANSWER, then how
# the wait ends and the exit STATUS the shell should see, in a PARENT
# shell (bash by default), after SETUP (shell commands, none by default),
# with the program run through WRAPPER (none by default). The wait ends
# with key:NAME (a tmux key name), pieces:KEY|TEXT|... (a key, then each
# TEXT typed 30 ms after the one before: one key whose bytes come apart),
# signal:NAME (kill -NAME), ignored:NAME (kill -NAME, which must not end
# it, then a key), stopped:NAME (kill -NAME, which must stop it with the
# terminal as before, then kill -CONT, after which a key ends it) or alone
# (it must end by itself, as when its read fails).
run_case() {
  local name=$1 text=$2 answer=$3 ending=$4 expected_status=$5
  local parent=${6:-bash} setup=${7:-:} wrapper=${8:-}
  local folder
  # A stopped program is the job of a shell with job control, as at a
  # prompt: the shell notes the stop and the terminal's settings, then
  # takes it back to the foreground.
  local run="$wrapper $runner '$program'; echo \$? > status"
  case $ending in
    stopped:*) run="set -m; $runner '$program'; echo \$? > stop_status; stty -a > while_stopped; fg >/dev/null; echo \$? > status" ;;
    # Stopped twice, and taken back to the foreground after each stop.
    stopped_twice:*) run="set -m; $runner '$program'; : > stop_first; fg >/dev/null; : > stop_second; fg >/dev/null; echo \$? > status" ;;
    # Stopped, then continued in the background, where its read stops it
    # again: the shell's own settings of the terminal meanwhile (as an
    # interactive shell's line editor makes them) stay until fg.
    backgrounded:*) run="set -m; $runner '$program'; stty -a > while_stopped; stty -echo; stty -a > shell_settings; bg >/dev/null; pid=\$(pgrep -o -P \$\$); until [ \"\$(ps -o stat= -p \$pid | cut -c1)\" = T ]; do sleep 0.05; done; stty -a > in_background; stty echo; fg >/dev/null; echo \$? > status" ;;
  esac
  start_case watched "$name" "$parent" "$run" "$setup"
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
    if [ "$expected" = "Введите строку:" ] || [ -n "$keys" ]; then
      [ -n "$keys" ] && "${tmux_command[@]}" send-keys -t main -l "$keys"
      "${tmux_command[@]}" send-keys -t main Enter
    fi
  done
  if ! wait_for "Для продолжения нажмите любую клавишу . . ."; then
    fail "$name" "no wait prompt"
  elif [ "$answer" = 4 ] && ! screen | grep -qxF "Частное: 2/3"; then
    fail "$name" "no results on the screen"
  elif [ "$answer" = 4 ] && [ -n "$text" ] &&
       ! screen | tr -d '\n' | grep -qF "1  $text"; then
    # Joined, as wine's console breaks a long line itself.
    fail "$name" "the text is not on the screen as typed"
  elif [ "$answer" = 5 ] &&
       ! tr -d '\r' <"$folder/output.txt" 2>/dev/null | grep -qxF "1  $text"; then
    # Without the "\r"s of a Windows text file.
    fail "$name" "output.txt lacks the line '1  $text': $(od -c "$folder/output.txt" 2>&1 | head -5)"
  elif [ "$ending" = alone ]; then
    if ! timeout 10 "${tmux_command[@]}" wait-for done; then
      fail "$name" "the wait did not end by itself"
    else
      check_after "$name" "$folder" "$expected_status"
    fi
  else
    sleep 0.3
    if [ -e "$folder/status" ]; then
      fail "$name" "ended before a key was pressed"
    else
      local pid tty problem=
      pid=$(program_pid)
      tty=$("${tmux_command[@]}" display-message -p -t main '#{pane_tty}')
      case $ending in
        key:*)
          # A native wait takes no processor time while nothing comes: a
          # tenth of the time waited at most, where one that polls takes
          # all of it.
          if [ -z "$runner" ]; then
            local ticks_before
            ticks_before=$(processor_ticks "$pid")
            sleep 0.3
            if [ $(($(processor_ticks "$pid") - ticks_before)) -gt \
                 $(($(getconf CLK_TCK) * 3 / 100)) ]; then
              problem="the wait took the processor"
            fi
          fi
          "${tmux_command[@]}" send-keys -t main "${ending#key:}" ;;
        pieces:*)
          local pieces piece
          IFS='|' read -r -a pieces <<< "${ending#pieces:}"
          "${tmux_command[@]}" send-keys -t main "${pieces[0]}"
          for piece in "${pieces[@]:1}"; do
            sleep 0.03
            "${tmux_command[@]}" send-keys -t main -l "$piece"
          done ;;
        signal:*) kill -s "${ending#signal:}" "$pid" ;;
        # Two signals at once, the second while the first one's handler
        # may still run.
        two_signals:*)
          local signals=${ending#two_signals:}
          kill -s "${signals%,*}" "$pid"
          kill -s "${signals#*,}" "$pid" ;;
        stopped_twice:*)
          # The shell notes each stop in a file, then takes the program
          # back to the foreground at once.
          local round
          for round in first second; do
            kill -s "${ending#*:}" "$pid"
            if ! wait_for_file "$folder/stop_$round"; then
              problem="not stopped the $round time"
              break
            elif ! wait_for_state "$pid" running || ! wait_for_raw "$tty"; then
              problem="the wait is not raw again after the $round fg"
              break
            fi
          done
          "${tmux_command[@]}" send-keys -t main q ;;
        stopped_after:*)
          # A tracer runs the program: its child is the one that stops.
          local traced
          traced=$(pgrep -P "$pid" | head -n 1)
          "${tmux_command[@]}" send-keys -t main "${ending#stopped_after:}"
          if ! wait_for_state "${traced:-$pid}" T; then
            problem="not stopped after the key"
          fi
          kill -s CONT "${traced:-$pid}" ;;
        ignored:*)
          kill -s "${ending#ignored:}" "$pid"
          sleep 0.3
          [ -e "$folder/status" ] && problem="ended by SIG${ending#ignored:}"
          "${tmux_command[@]}" send-keys -t main q ;;
        stopped:* | backgrounded:*)
          # The terminal as the shell left it, and as it was seen while the
          # program was stopped.
          local expected=before seen=while_stopped stop="stopped by SIG${ending#*:}"
          if [ "${ending%%:*}" = backgrounded ]; then
            expected=shell_settings seen=in_background
            stop="stopped again in the background"
          fi
          kill -s "${ending#*:}" "$pid"
          if ! wait_for_file "$folder/$seen"; then
            problem="not $stop"
          elif ! cmp -s "$folder/$expected" "$folder/$seen"; then
            problem="$stop with the terminal changed: $(diff "$folder/$expected" "$folder/$seen" | tr '\n' ' ')"
          elif ! wait_for_state "$pid" running ||
               ! wait_for_raw "$tty"; then
            problem="the wait is not raw again after fg"
          fi
          "${tmux_command[@]}" send-keys -t main q ;;
      esac
      if [ -n "$problem" ]; then
        fail "$name" "$problem"
      elif ! timeout 10 "${tmux_command[@]}" wait-for done; then
        fail "$name" "still waiting after the $ending"
      else
        check_after "$name" "$folder" "$expected_status"
      fi
    fi
  fi
  "${tmux_command[@]}" kill-server 2>/dev/null
}

# A session of its own steps, for the end of input typed at a terminal:
# NAME, the exit STATUS, then each step: see:TEXT (a screen line holding
# TEXT, within 15 s), joined:TEXT (the screen holding TEXT once its lines
# are joined, as wine's console breaks a long line itself), type:TEXT
# (typed as it is), key:KEY (a tmux key name). Files a case reads are put
# in $work/NAME before it starts. After the last step the program must end by itself, within 10 s,
# the terminal as before and nothing typed left for the shell.
run_steps() {
  local name=$1 expected_status=$2
  shift 2
  local folder
  start_case watched "$name" bash "$runner '$program'; echo \$? > status"
  local step
  for step in "$@"; do
    case $step in
      see:*)
        if ! wait_for "${step#see:}"; then
          fail "$name" "no '${step#see:}' on the screen"
          "${tmux_command[@]}" kill-server 2>/dev/null
          return
        fi ;;
      joined:*)
        if ! screen | tr -d '\n' | grep -qF -- "${step#joined:}"; then
          fail "$name" "the screen lacks a text of ${#step} bytes, joined"
          "${tmux_command[@]}" kill-server 2>/dev/null
          return
        fi ;;
      type:*) "${tmux_command[@]}" send-keys -t main -l "${step#type:}" ;;
      key:*) "${tmux_command[@]}" send-keys -t main "${step#key:}" ;;
    esac
  done
  if ! timeout 10 "${tmux_command[@]}" wait-for done; then
    fail "$name" "still running after its last step"
  else
    check_after "$name" "$folder" "$expected_status"
  fi
  "${tmux_command[@]}" kill-server 2>/dev/null
}

# Windows: a dialogue stopped early by a rejected answer (3 without
# output.dat). In a console window of its own it waits for a key before
# its window would close; started by cmd, whose console it shares, it
# ends at once, as always. NAME, WAITS (yes or no), then the command.
run_rejection_case() {
  local name=$1 waits=$2
  shift 2
  local folder
  start_case "$name" bash "$*; echo \$? > status"
  if ! wait_for -x "Введите номер(1-3):"; then
    fail "$name" "no input menu"
  else
    "${tmux_command[@]}" send-keys -t main 3 Enter
    if ! wait_for "данные не загружены"; then
      fail "$name" "no rejection on the screen"
    elif [ "$waits" = yes ]; then
      if ! wait_for "Для продолжения нажмите любую клавишу . . ."; then
        fail "$name" "no wait after the rejection"
      elif key_ends_the_wait "$name" "$folder"; then
        if [ "$(cat "$folder/status")" = 0 ]; then
          echo "passed: $name"
          passed=$((passed + 1))
        else
          fail "$name" "no end with status 0 after the key"
        fi
      fi
    elif timeout 10 "${tmux_command[@]}" wait-for done &&
         [ "$(cat "$folder/status")" = 0 ] &&
         ! screen | grep -qF "Для продолжения нажмите"; then
      echo "passed: $name"
      passed=$((passed + 1))
    else
      fail "$name" "waited, or did not end with status 0, in a shared console"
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
  run_case dash_letter "hello world" 4 key:q 0 dash
  # Each signal that ends a program by default, sent during the wait: the
  # terminal is put back, then the signal ends the program, 128 + its
  # number in the shell's status.
  for signal in HUP:129 INT:130 QUIT:131 ILL:132 TRAP:133 ABRT:134 BUS:135 \
                FPE:136 USR1:138 SEGV:139 USR2:140 ALRM:142 TERM:143 \
                STKFLT:144 XCPU:152 VTALRM:154 PROF:155 IO:157 \
                PWR:158 SYS:159 RTMIN:162 RTMAX:192; do
    run_case "sig${signal%:*}" "hello world" 4 "signal:${signal%:*}" "${signal#*:}"
  done
  # Ctrl-D at a terminal: the first hands on what is typed on the line, a
  # second on an empty line is the end of input, and the end is kept, so
  # that nothing typed after it is read. Each step must show what it
  # shows without more input.
  menu="Введите номер(1-3):"
  numbers_unread="Неправильно введенные данные: ожидались четыре целых числа"
  output_refused="Неверный номер: введите число от 4 до 6"
  run_steps ctrl_d_after_the_answer 0 "see:$menu" type:1 key:C-d key:C-d \
    "see:$numbers_unread"
  pause="Для продолжения нажмите любую клавишу . . ."
  run_steps ctrl_d_after_the_numbers 0 "see:$menu" type:1 key:Enter \
    "type:1 2 3 4" key:C-d key:C-d "see:$output_refused" "see:$pause" key:q
  run_steps ctrl_d_after_a_blank 0 "see:$menu" type:1 key:Enter \
    "type:1 2 3 4 " key:C-d key:C-d "see:$output_refused" "see:$pause" key:q
  run_case sigterm_dash "hello world" 4 signal:TERM 143 dash
  # The program ignores both throughout: a write they would end fails
  # instead, and is told.
  run_case sigpipe "hello world" 4 ignored:PIPE 0
  run_case sigxfsz "hello world" 4 ignored:XFSZ 0
  # Stopped and taken back to the foreground by a shell with job control;
  # without one, nobody could go on with it, so it is not stopped.
  for signal in TSTP TTIN TTOU; do
    run_case "sig$signal" "hello world" 4 "stopped:$signal" 0
  done
  run_case sigtstp_dash "hello world" 4 stopped:TSTP 0 dash
  run_case bg_at_the_wait "hello world" 4 backgrounded:TSTP 0
  run_case bg_at_the_wait_dash "hello world" 4 backgrounded:TSTP 0 dash
  run_case sigtstp_no_job_control "hello world" 4 ignored:TSTP 0
  run_case sigtstp_twice "hello world" 4 stopped_twice:TSTP 0
  run_case sigterm_then_sigtstp "hello world" 4 two_signals:TERM,TSTP 143 \
    bash "set -m"
  # An arrow key whose bytes arrive apart: all of them belong to the wait.
  run_case arrow_in_two_pieces "hello world" 4 "pieces:Escape|[A" 0
  run_case arrow_in_three_pieces "hello world" 4 "pieces:Escape|[|A" 0
  # A terminal whose reads return at once without a byte: the wait sets
  # its own, and still needs a key.
  run_case min_zero "hello world" 4 key:q 0 bash "stty min 0"
  # A terminal left non-blocking by whoever ran the program: the answers
  # and the wait wait for their keys all the same.
  run_case non_blocking "hello world" 4 key:q 0 bash \
    "perl -MFcntl -e 'fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK) or die'"
  # Run in a session of its own, the terminal is not its controlling one
  # and has no foreground for it: the wait is its own all the same.
  run_case own_session "hello world" 4 key:q 0 bash : "setsid -w"
  # An empty text: its line is one byte.
  run_case empty_text "" 4 key:q 0
  # The wait's read (the fifth on the terminal, after four answers) fails,
  # finds the end of input, or is interrupted, or the read after the key
  # fails: the wait ends, or goes on waiting for a key after the
  # interruption, and never spins. LeakSanitizer cannot work under a
  # tracer; the runs without one check for leaks.
  if command -v strace >/dev/null; then
    for fault in EIO:5:error=EIO:alone EOF:5:retval=0:alone \
                 EINTR:5:error=EINTR:key:q after_key_EIO:6:error=EIO:key:q \
                 'after_key_EINTR:6:error=EINTR:pieces:Escape|[A'; do
      IFS=: read -r fault_name when action ending <<< "$fault"
      run_case "wait_read_$fault_name" "hello world" 4 "$ending" 0 bash : \
        "strace -o /dev/null -E ASAN_OPTIONS=detect_leaks=0 -P \$(tty) -e trace=read -e inject=read:$action:when=$when"
    done
    # A stop that comes right after the wait's last restore, at the first
    # change of a handler after it, waits until the handlers are gone: the
    # terminal is as before once the program goes on and ends.
    run_case trace_of_the_wait "hello world" 4 key:q 0 bash : \
      "strace -o '$work/wait.trace' -E ASAN_OPTIONS=detect_leaks=0 -e trace=rt_sigaction,ioctl"
    after_restore=$(awk '/^ioctl\(0, .*TCSETSF/ { at = count } /^rt_sigaction/ { count++ } END { print at + 1 }' "$work/wait.trace")
    # Answers typed ahead on a non-blocking terminal leave the dialogue's
    # reads nothing to wait for, so the first poll is the wait's: failed,
    # it ends the wait rather than spinning; interrupted, the wait goes on.
    for fault in ENOMEM:alone EINTR:key; do
      name=wait_poll_${fault%:*}
      start_case watched "$name" bash \
        "strace -o /dev/null -E ASAN_OPTIONS=detect_leaks=0 -e trace=poll,ppoll -e inject=poll,ppoll:error=${fault%:*}:when=1 '$program'; echo \$? > status" \
        "perl -MFcntl -e 'fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK) or die' && sleep 1"
      for answer in 1 "1 2 3 4" "hello world" 4; do
        "${tmux_command[@]}" send-keys -t main -l "$answer"
        "${tmux_command[@]}" send-keys -t main Enter
      done
      if ! wait_for "Для продолжения нажмите любую клавишу . . ." ||
         ! screen | grep -qxF "Частное: 2/3"; then
        fail "$name" "no results and wait prompt on the screen"
      elif [ "${fault#*:}" = alone ]; then
        if timeout 10 "${tmux_command[@]}" wait-for done; then
          check_after "$name" "$folder" 0
        else
          fail "$name" "the wait did not end by itself"
        fi
      elif key_ends_the_wait "$name" "$folder"; then
        check_after "$name" "$folder" 0
      fi
      "${tmux_command[@]}" kill-server 2>/dev/null
    done
    run_case stop_after_the_last_restore "hello world" 4 stopped_after:q 0 \
      bash "set -m" "strace -o /dev/null -E ASAN_OPTIONS=detect_leaks=0 -e trace=rt_sigaction -e inject=rt_sigaction:signal=SIGTSTP:when=$after_restore"
    # The wait's settings refused or interrupted, each time the terminal is
    # set: made raw, set for the rest of a key, put back. Refused, a
    # terminal that stays in its lines is not waited on (a key would need
    # Enter), and the rest of a key is dropped with the put-back settings;
    # interrupted, the setting is made again.
    settings_at() {
      awk -v wanted="$1" -v nth="$2" '/^ioctl\(/ { count++ }
        /^ioctl\(0, / && $0 ~ (" " wanted ", ") && ++seen == nth {
          print count; exit
        }' \
        "$work/wait.trace"
    }
    for fault in raw:TCSETS:1:EIO:alone raw:TCSETS:1:EINTR:key:q \
                 key_rest:TCSETS:2:EIO:key:Up put_back:TCSETSF:1:EINTR:key:Up; do
      IFS=: read -r setting request nth error ending <<< "$fault"
      when=$(settings_at "$request" "$nth")
      run_case "wait_${setting}_$error" "hello world" 4 "$ending" 0 bash : \
        "strace -o /dev/null -E ASAN_OPTIONS=detect_leaks=0 -e trace=ioctl -e inject=ioctl:error=$error:when=${when:-0}"
    done
  else
    echo "skipped: the wait's read faults (no strace)"
  fi
else
  run_case results "$cyrillic" 4 key:q 0
  run_case text_file "$cyrillic" 5 key:Up 0
  run_case ctrl_c "hello world" 4 key:C-c 0
  run_case escape "hello world" 4 key:Escape 0
  run_case cyrillic_key "hello world" 4 key:ж 0
  # A text of two-byte characters longer than the console writer's
  # buffer, from an even and from an odd place, comes out whole. Typed,
  # such a line comes apart in wine's own reading of the terminal, so it
  # comes from input.txt.
  long_cyrillic=$(printf 'ж%.0s' $(seq 2100))
  for start in even odd; do
    text=$long_cyrillic
    [ "$start" = odd ] && text="a$text"
    mkdir -p "$work/long_text_$start"
    printf '1 2 3 4\n%s\n' "$text" >"$work/long_text_$start/input.txt"
    run_steps "long_text_$start" 0 "see:Введите номер(1-3):" type:2 key:Enter \
      "see:6: Вывод результатов в бинарный файл" type:4 key:Enter \
      "see:Частное: 2/3" "joined:1  $text" \
      "see:Для продолжения нажмите любую клавишу . . ." key:q
  done
  run_rejection_case rejected_own_window yes "$runner '$program'"
  run_rejection_case rejected_under_cmd no \
    "$runner cmd /c '$(winepath -w "$program" 2>/dev/null)'"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
