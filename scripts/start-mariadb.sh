#!/bin/sh
# Sourced by test.sh: starts a MariaDB server on 127.0.0.1 for the database settings tests and exports
# where to find it. (Filled in with the server set-up of the database settings tests.)
:
