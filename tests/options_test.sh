#!/usr/bin/env bash
# The command line of the real program: each form of argument with the exact
# bytes on standard output and standard error and the exit status.  Standard
# input holds a whole session, so a dialog started by mistake would show on
# standard output (and on a terminal, as a clear).
# Usage: options_test.sh PROGRAM VERSION TRANSCRIPTS_DIR
set -uo pipefail
program=${1:?usage: options_test.sh PROGRAM VERSION TRANSCRIPTS_DIR}
version=${2:?usage: options_test.sh PROGRAM VERSION TRANSCRIPTS_DIR}
transcripts=${3:?usage: options_test.sh PROGRAM VERSION TRANSCRIPTS_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

printf '3\n1\n8\n0\n1\n3\ny\n' >"$work/session"

help='Usage: zervalon [OPTION]
Compute every value of powers of complex numbers, on every branch of
the logarithm, in a dialog on standard input and standard output.

The menu offers four operations:
  1  z^c for complex z and c, as one formula in an integer k
  2  the solutions of z^c = w for complex c and w
  3  the d values of z^(n/d) for complex z and integers n and d
  4  the solutions of z^(n/d) = w for complex w and integers n and d

Options:
      --digits=N   compute exactly and write every number with N
                   significant digits, each of them right (N from 1 to
                   100000); the operands are the decimals typed, up to
                   1e+100000 in magnitude and 100000 digits each
      --plot=FILE  after each result, draw its values in FILE, an SVG
                   picture (an Argand diagram) replaced each time
      --plot-style=STYLE
                   the colours of the pictures: light (the default),
                   dark, or auto (dark where the viewer prefers it)
  -h, --help       display this help and exit
  -V, --version    output version information and exit

Exit status:
  0  the dialog was left with y, or its input ended at the menu or at
     the exit question
  1  an answer was not the number asked for, the input ended in the
     middle of an entry, the input or the output failed, or a picture
     could not be written
  2  an unrecognized option, an option without its argument, a bad N,
     a bad STYLE, or an unexpected argument

Example: zervalon --digits 30 computes the cube roots of 8 (choice 3,
z = 8, n = 1, d = 3) as 2+0i, -1+1.73205080756887729352744634151i
and -1+-1.73205080756887729352744634151i.

See zervalon(1).
'
version_text="zervalon $version
Copyright (C) 2026 the Zervalon developers
License MIT: <https://opensource.org/license/mit>
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
"
# Reads a file whole, a final line end included.
slurp() { cat "$1"; echo .; }

# check NAME STATUS WANTED_STATUS WANTED_STDOUT WANTED_STDERR
check() {
  local out err
  out=$(slurp "$work/out")
  err=$(slurp "$work/err")
  out=${out%.}
  err=${err%.}
  if [ "$2" != "$3" ] || [ "$out" != "$4" ] || [ "$err" != "$5" ]; then
    printf 'FAIL %s: status %s (wanted %s)\n' "$1" "$2" "$3"
    printf '  stdout %q\n  wanted %q\n' "$out" "$4"
    printf '  stderr %q\n  wanted %q\n' "$err" "$5"
    failures=$((failures + 1))
  else
    printf 'ok   %s\n' "$1"
  fi
}

# run WANTED_STATUS WANTED_STDOUT WANTED_STDERR ARGUMENT...
run() {
  local status=$1 out=$2 err=$3
  shift 3
  "$program" "$@" <"$work/session" >"$work/out" 2>"$work/err"
  local got=$?
  check "zervalon$(printf ' %q' "$@")" $got "$status" "$out" "$err"
}

# usage WANTED_FIRST_LINE ARGUMENT...: a usage error, status 2.
usage() {
  local line=$1
  shift
  run 2 "" "$line"$'\nTry \'zervalon --help\' for more information.\n' "$@"
}

# The options, alone and among other arguments: the first option decides,
# wherever it stands, and once help or version is asked for nothing else
# counts.  No abbreviations and no bundling: three options need neither.
run 0 "$help" "" --help
run 0 "$help" "" -h
run 0 "$version_text" "" --version
run 0 "$version_text" "" -V
run 0 "$help" "" --help junk
run 0 "$help" "" junk -h
run 0 "$version_text" "" --version --help
run 0 "$version_text" "" --version --bogus
usage "zervalon: unrecognized option '--bogus'" --bogus --help
usage "zervalon: unrecognized option '--bogus'" --bogus
usage "zervalon: unrecognized option '-x'" -x
usage "zervalon: unrecognized option '-hV'" -hV
usage "zervalon: unrecognized option '--hel'" --hel
usage "zervalon: unrecognized option '--help=1'" --help=1
usage "zervalon: unrecognized option '---help'" ---help
usage "zervalon: unexpected argument 'junk'" junk
usage "zervalon: unexpected argument 'first'" first second
usage "zervalon: unexpected argument '-'" -
usage "zervalon: unexpected argument ''" ''
usage "zervalon: unexpected argument 'two words'" 'two words'
# An argument is named with its control characters escaped, so that none
# can forge a line of its own on standard error.
usage "zervalon: unexpected argument 'junk\nzervalon: all is fine'" \
  $'junk\nzervalon: all is fine'
usage "zervalon: unexpected argument 'a\tb\rc\x1b[2J\x7f\x01'" \
  $'a\tb\rc\e[2J\x7f\x01'
usage "zervalon: unrecognized option '--x\nzervalon: ok'" $'--x\nzervalon: ok'
usage "zervalon: invalid number of digits '3\n0': a whole number from 1 to 100000 is expected" \
  --digits $'3\n0'
# After "--" every argument is an operand, "--" and "--help" too.
usage "zervalon: unexpected argument '--help'" -- --help
usage "zervalon: unexpected argument '--'" -- -- --help

# --plot takes the next argument as its file, whatever it is, and decides
# nothing: a later option still does.  Without a file, or with an empty
# one, it is a usage error.
usage "zervalon: option '--plot' requires an argument" --plot
usage "zervalon: option '--plot' requires an argument" --plot=
usage "zervalon: option '--plot' requires an argument" --plot ''
usage "zervalon: option '--plot' requires an argument" junk --plot
usage "zervalon: unrecognized option '--bogus'" --plot "$work/p.svg" --bogus
usage "zervalon: unexpected argument 'junk'" --plot "$work/p.svg" junk
usage "zervalon: unrecognized option '--plot-file=x'" --plot-file=x
run 0 "$help" "" --plot "$work/p.svg" --help
run 0 "$version_text" "" --plot=--help --version
if [ -e "$work/p.svg" ] || [ -e "$work/--help" ]; then
  echo "FAIL a picture was written without the dialog"
  failures=$((failures + 1))
fi
# --plot FILE and --plot=FILE run the dialog, the same bytes as without,
# and the last --plot names the file.
for form in "--plot|$work/p.svg" "--plot=$work/first.svg|--plot=$work/p.svg"; do
  IFS='|' read -r -a arguments <<<"$form"
  "$program" "${arguments[@]}" <"$transcripts/choice3_cube_roots.in" \
    >"$work/out" 2>"$work/err"
  status=$?
  if [ $status != 0 ] || [ -s "$work/err" ] ||
    ! cmp -s "$work/out" "$transcripts/choice3_cube_roots.out" ||
    ! grep -q '<title>k = 1: -1+1.73205i</title>' "$work/p.svg" ||
    [ -e "$work/first.svg" ]; then
    echo "FAIL zervalon ${arguments[*]}: status $status, not the transcript and its picture"
    failures=$((failures + 1))
  else
    echo "ok   zervalon ${arguments[*]}"
  fi
  rm -f "$work/p.svg"
done

# --digits N and --digits=N: N a whole number from 1 to 100000, else a
# usage error before anything is read; like --plot it decides nothing.
bad_digits() {
  usage "zervalon: invalid number of digits '$1': a whole number from 1 to 100000 is expected" "${@:2}"
}
usage "zervalon: option '--digits' requires an argument" --digits
usage "zervalon: option '--digits' requires an argument" --digits=
usage "zervalon: option '--digits' requires an argument" --digits ''
bad_digits 0 --digits 0
bad_digits 000 --digits=000
bad_digits -3 --digits -3
bad_digits 1.5 --digits 1.5
bad_digits 30x --digits=30x
bad_digits ' 30' --digits ' 30'
bad_digits 100001 --digits 100001
bad_digits 99999999999999999999 --digits 99999999999999999999
bad_digits --help --digits --help
usage "zervalon: unrecognized option '--digit'" --digit 30
run 0 "$help" "" --digits 30 --help
# The cube roots of 8 with every digit right: the dialog's bytes, only the
# numbers changed; the last --digits counts.
cube_roots=$(slurp "$transcripts/choice3_cube_roots.out")
cube_roots=${cube_roots%.}
cube_roots=${cube_roots/-1+1.73205i/-1+1.73205080756887729352744634151i}
cube_roots=${cube_roots/-1+-1.73205i/-1+-1.73205080756887729352744634151i}
run 0 "$cube_roots" "" --digits 5 --digits 30
run 0 "$cube_roots" "" --digits=030 --plot "$work/p.svg"
# The picture's titles carry the 30 digits.
if ! grep -q '<title>k = 1: -1+1.73205080756887729352744634151i</title>' \
  "$work/p.svg"; then
  echo "FAIL zervalon --digits=030 --plot: the picture lacks the 30 digits"
  failures=$((failures + 1))
fi
rm -f "$work/p.svg"
cube_roots=${cube_roots//1.73205080756887729352744634151/1.7}
run 0 "$cube_roots" "" --digits=2

# --plot-style STYLE: light, dark or auto exactly, else a usage error
# before anything is read; like --plot it decides nothing, the last counts.
bad_style() {
  usage "zervalon: invalid plot style '$1': light, dark or auto is expected" "${@:2}"
}
usage "zervalon: option '--plot-style' requires an argument" --plot-style
usage "zervalon: option '--plot-style' requires an argument" --plot-style=
bad_style Dark --plot-style Dark
bad_style 'light ' --plot-style='light '
bad_style automatic --plot-style automatic
bad_style --help --plot-style --help
bad_style 'dark\nzervalon: fine' --plot-style $'dark\nzervalon: fine'
usage "zervalon: unrecognized option '--plot-styles=dark'" --plot-styles=dark
run 0 "$help" "" --plot-style dark --help
# plot_style NAME WANT_DARK WANT_MEDIA ARGUMENT...: the picture of the cube
# roots of 8, drawn with ARGUMENTs, has the dark colours (#121212) or not,
# and the media query of the viewer's preference or not.
plot_style() {
  local name=$1 dark=$2 media=$3
  shift 3
  run 0 "$cube_roots" "" --plot "$work/p.svg" "$@"
  local has_dark=no has_media=no
  grep -q '121212' "$work/p.svg" && has_dark=yes
  grep -q 'prefers-color-scheme' "$work/p.svg" && has_media=yes
  if [ "$has_dark" != "$dark" ] || [ "$has_media" != "$media" ]; then
    echo "FAIL $name: dark colours $has_dark, media query $has_media"
    failures=$((failures + 1))
  fi
  rm -f "$work/p.svg"
}
cube_roots=$(slurp "$transcripts/choice3_cube_roots.out")
cube_roots=${cube_roots%.}
plot_style "the default style" no no
plot_style "--plot-style light" no no --plot-style light
plot_style "--plot-style=dark" yes no --plot-style=dark
plot_style "--plot-style auto" yes yes --plot-style auto
plot_style "the last --plot-style" no no --plot-style dark --plot-style=light

# "--" alone ends the options and leaves none: the dialog, as with no
# arguments at all.
"$program" -- <"$transcripts/input_ends_at_the_menu.in" >"$work/out" \
  2>"$work/err"
status=$?
if [ $status != 0 ] || [ -s "$work/err" ] ||
  ! cmp -s "$work/out" "$transcripts/input_ends_at_the_menu.out"; then
  echo "FAIL zervalon --: status $status, not the dialog's transcript"
  failures=$((failures + 1))
else
  echo "ok   zervalon -- (the dialog)"
fi

# The help and the version fail to be written the dialog's way: status 1
# and one line, or no line for a reader that went away (with SIGPIPE
# ignored; at its default the signal ends the program).  A usage error that
# cannot even be told keeps its status.
full=$'zervalon: cannot write the output: No space left on device\n'
closed=$'zervalon: cannot write the output: Bad file descriptor\n'
"$program" --help <"$work/session" >/dev/full 2>"$work/err"
status=$?
: >"$work/out"
check "zervalon --help >/dev/full" $status 1 "" "$full"
"$program" --version <"$work/session" 2>"$work/err" >&-
status=$?
check "zervalon --version >&-" $status 1 "" "$closed"
# without_reader SIGNAL_SETTING ARGUMENT...: the pipe on standard output
# has lost its reader before the program starts.
without_reader() {
  local signal=$1
  shift
  env "$signal" perl -e 'pipe(my $r, my $w) or die; close $r;
    open(STDOUT, ">&", $w) or die; close $w; exec @ARGV or die' \
    "$program" "$@" <"$work/session" 2>"$work/err"
}
without_reader --ignore-signal=PIPE --help
check "zervalon --help, reader gone, SIGPIPE ignored" $? 1 "" ""
without_reader --default-signal=PIPE --version
check "zervalon --version, reader gone" $? 141 "" ""
"$program" junk <"$work/session" >"$work/out" 2>&-
status=$?
: >"$work/err"
check "zervalon junk 2>&-" $status 2 "" ""

# On a terminal too nothing but the text is written: no clear, no menu.
if command -v script >/dev/null 2>&1; then
  for row in "--help 0" "junk 2"; do
    read -r args wanted <<<"$row"
    script -qec "$(printf '%q' "$program") $args" /dev/null \
      <"$work/session" >"$work/tty" 2>&1
    status=$?
    if [ "$status" != "$wanted" ]; then
      echo "FAIL zervalon $args on a terminal: status $status (wanted $wanted)"
      failures=$((failures + 1))
    elif grep -qE $'\e|\f|Welcome' "$work/tty"; then
      echo "FAIL zervalon $args on a terminal: a clear or the menu was written"
      failures=$((failures + 1))
    elif ! grep -q 'zervalon' "$work/tty"; then
      echo "FAIL zervalon $args on a terminal: nothing was written"
      failures=$((failures + 1))
    else
      echo "ok   zervalon $args on a terminal"
    fi
  done
else
  echo "script (util-linux) not found: the terminal rows are left out"
fi

exit $((failures > 0))
