#!/bin/sh
# Stands in for a downloaded setup program: called as
#   setup.sh /SILENT /LOG=<path of its own log file>
# it writes its log there and succeeds.
log=
for argument in "$@"; do
  case "$argument" in
    /LOG=*) log=${argument#/LOG=} ;;
  esac
done
[ -n "$log" ] || exit 2
{
  echo "example setup: started with: $*"
  echo "example setup: installing into $(pwd)"
  echo "example setup: done"
} >> "$log"
exit 0
