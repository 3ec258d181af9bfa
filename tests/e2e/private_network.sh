#!/bin/sh
# private_network.sh HOSTS COMMAND...: runs COMMAND in a network and mount namespace of its
# own: loopback only (brought up), and HOSTS bound over /etc/hosts, so that the program's
# built-in probe host is answered by a test server on 127.0.0.1 and nothing else is
# reachable. The installed program reads no test setting for this: it resolves its host.
set -e
hosts=$1
shift
exec unshare --map-root-user --net --mount sh -c \
  'ip link set lo up && mount --bind "$0" /etc/hosts && exec "$@"' "$hosts" "$@"
