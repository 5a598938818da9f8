#!/usr/bin/env bash
# with_xvfb.sh WIDTHxHEIGHT COMMAND...: COMMAND on a fresh Xvfb screen of that size. The search
# for a free display starts at a random number, so that runs started together (ctest -j, several
# checkouts on one machine) do not end up on one server that the first to finish takes away. The
# server does not reset when its last client goes, which would refuse the next program's
# connection for a moment (between setup ending and Uninstall starting).
size=$1
shift
exec xvfb-run -a -n $((200 + RANDOM % 700)) -s "-screen 0 ${size}x24 -noreset" "$@"
