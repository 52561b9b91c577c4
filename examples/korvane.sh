#!/bin/sh
# Stands in for the main program that the updater restarts after the update.
echo "example main program: restarted in $(pwd) with: $*" > "${KORVANE_EXAMPLE_OUTPUT:-/dev/stdout}"
