#!/bin/bash
# What Windows reads from each .scr through its own functions: no version information (the file's
# Properties show no Details; GetFileVersionInfoSize finds no version resource, error 1812 or
# 1813), and string 1, the edition's name, which the Screen Saver Settings list the saver by.
. "$(dirname "$0")/lib.sh"

for b in 1 2; do
    got=$(probe file-info "$SCR_DIR/Glacimo$b.scr") || fail "build $b: $got"
    case $got in
    "0 1812|Glacimo$b" | "0 1813|Glacimo$b") ;;
    *) fail "build $b: '$got', expected no version information (0 1812 or 0 1813) and Glacimo$b" ;;
    esac
done
