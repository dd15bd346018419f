#!/bin/sh
# Sourced by test.sh (it can also be run on its own): starts a three-node MariaDB Galera cluster of its own on
# 127.0.0.1 for the cluster tests and exports where to find it. Each node has its own data folder, ports and
# socket, and a small buffer pool and write-set cache. Running this again while the cluster is up only starts the
# nodes that are down (a test that killed one uses it to bring the node back); when no node is up, the cluster is
# made anew from an empty folder.
#
# Exports for the tests:
#   VEK_GALERA_NODES     the nodes' addresses, 127.0.0.1:PORT separated by commas, as the settings take them
#   VEK_GALERA_DIR       the cluster's folder: node1/, node2/, node3/, each with its mysqld.pid
#   VEK_GALERA_START     this script, to start a node a test has killed
#   The test user and its password are those of start-mariadb.sh (VEK_MARIADB_USER, VEK_MARIADB_PASSWORD): it may
#   make and drop databases whose names begin with "vek_t".
# Set VEK_GALERA_DIR or VEK_GALERA_PORT (the first node's; the others follow) beforehand to use other ones.

vek_galera_start() {
    vek_gal_dir=${VEK_GALERA_DIR:-/tmp/vek-galera-$(id -u)}
    case "$vek_gal_dir" in
    /*) ;;
    *) vek_gal_dir=$PWD/$vek_gal_dir ;;
    esac
    vek_gal_port=${VEK_GALERA_PORT:-33071}
    vek_gal_provider=/usr/lib/galera/libgalera_smm.so
    vek_gal_os_user=$(id -un)
    vek_gal_script=$(cd "$(dirname "${VEK_GALERA_START:-scripts/start-galera.sh}")" && pwd)/start-galera.sh
    if [ ! -f "$vek_gal_provider" ]; then
        echo "start-galera: $vek_gal_provider is missing (install galera-4)" >&2
        return 1
    fi
    vek_gal_run_as=""
    if [ "$(id -u)" -eq 0 ]; then
        if id mysql >/dev/null 2>&1; then vek_gal_run_as=mysql; else vek_gal_run_as=root; fi
    fi

    # Node N listens for clients on PORT+N-1, for the cluster on 4567+10N (its state transfers on the next two).
    vek_gal_client_port() { echo $((vek_gal_port + $1 - 1)); }
    vek_gal_base_port() { echo $((4567 + 10 * $1)); }
    vek_gal_members="gcomm://127.0.0.1:$(vek_gal_base_port 1),127.0.0.1:$(vek_gal_base_port 2),127.0.0.1:$(vek_gal_base_port 3)"
    vek_gal_socket() { echo "$vek_gal_dir/node$1/mysqld.sock"; }
    vek_gal_up() {
        mariadb-admin --no-defaults --socket="$(vek_gal_socket "$1")" --user="$vek_gal_os_user" ping >/dev/null 2>&1
    }
    # Whether node N is up and a synced member of the cluster.
    vek_gal_synced() {
        [ "$(mariadb --no-defaults --socket="$(vek_gal_socket "$1")" --user="$vek_gal_os_user" -N -B \
            -e "show status like 'wsrep_local_state_comment'" 2>/dev/null | cut -f2)" = Synced ]
    }

    # Starts node N; "new" as the second argument begins a new cluster with it.
    vek_gal_start_node() {
        vek_gal_node_dir=$vek_gal_dir/node$1
        vek_gal_base=$(vek_gal_base_port "$1")
        mkdir -p "$vek_gal_node_dir/data" || return 1
        [ -z "$vek_gal_run_as" ] || chown -R "$vek_gal_run_as" "$vek_gal_node_dir" || return 1
        rm -f "$(vek_gal_socket "$1")" "$vek_gal_node_dir/mysqld.pid"
        # Each statement of the program commits on its own and reads right after a write on another node:
        # wsrep_sync_wait=1 makes a reading wait until the node has applied what the cluster committed before it.
        nohup /usr/sbin/mariadbd --no-defaults --datadir="$vek_gal_node_dir/data" --socket="$(vek_gal_socket "$1")" \
            --pid-file="$vek_gal_node_dir/mysqld.pid" --log-error="$vek_gal_node_dir/error.log" \
            --bind-address=127.0.0.1 --port="$(vek_gal_client_port "$1")" --skip-name-resolve --skip-log-bin \
            --innodb-use-native-aio=0 --innodb-buffer-pool-size=24M --innodb-log-file-size=16M \
            --binlog-format=ROW --innodb-autoinc-lock-mode=2 --default-storage-engine=InnoDB \
            --wsrep-on=ON --wsrep-provider="$vek_gal_provider" --wsrep-cluster-name=vek-test \
            --wsrep-cluster-address="$vek_gal_members" --wsrep-node-name="node$1" \
            --wsrep-node-address="127.0.0.1:$vek_gal_base" \
            --wsrep-provider-options="base_port=$vek_gal_base;gcache.size=16M;ist.recv_addr=127.0.0.1:$((vek_gal_base + 1))" \
            --wsrep-sst-method=rsync --wsrep-sst-receive-address="127.0.0.1:$((vek_gal_base + 2))" \
            --wsrep-sync-wait=1 \
            ${2:+--wsrep-new-cluster} \
            ${vek_gal_run_as:+--user="$vek_gal_run_as"} </dev/null >/dev/null 2>&1 &
        echo $! >"$vek_gal_node_dir/starter.pid"
    }
    vek_gal_wait_synced() {
        vek_gal_waited=0
        until vek_gal_synced "$1"; do
            vek_gal_waited=$((vek_gal_waited + 1))
            if [ "$vek_gal_waited" -gt 120 ] || ! kill -0 "$(cat "$vek_gal_dir/node$1/starter.pid")" 2>/dev/null; then
                echo "start-galera: node $1 did not join the cluster; its log:" >&2
                tail -n 40 "$vek_gal_dir/node$1/error.log" >&2
                return 1
            fi
            sleep 1
        done
    }

    if ! vek_gal_up 1 && ! vek_gal_up 2 && ! vek_gal_up 3; then
        # No node is up: a new cluster, from the first node's fresh data; the others receive theirs from it.
        rm -rf "$vek_gal_dir"
        mkdir -p "$vek_gal_dir/node1/data" || return 1
        if [ -n "$vek_gal_run_as" ]; then
            chown -R "$vek_gal_run_as" "$vek_gal_dir" || return 1
        fi
        if ! mariadb-install-db --no-defaults --force --datadir="$vek_gal_dir/node1/data" \
            ${vek_gal_run_as:+--user="$vek_gal_run_as"} \
            --auth-root-authentication-method=socket --auth-root-socket-user="$vek_gal_os_user" \
            --skip-test-db --skip-name-resolve >"$vek_gal_dir/install.log" 2>&1; then
            echo "start-galera: mariadb-install-db failed:" >&2
            cat "$vek_gal_dir/install.log" >&2
            return 1
        fi
        vek_gal_start_node 1 new
        vek_gal_wait_synced 1 || return 1
        VEK_GALERA_USER=${VEK_MARIADB_USER:-vektest}
        VEK_GALERA_PASSWORD=${VEK_MARIADB_PASSWORD:-'Test#Wachtwoord-2026'}
        if ! mariadb --no-defaults --socket="$(vek_gal_socket 1)" --user="$vek_gal_os_user" <<EOF; then
DELETE FROM mysql.global_priv WHERE User = '';
FLUSH PRIVILEGES;
CREATE USER '$VEK_GALERA_USER'@'127.0.0.1' IDENTIFIED BY '$VEK_GALERA_PASSWORD';
GRANT ALL ON \`vek\\_t%\`.* TO '$VEK_GALERA_USER'@'127.0.0.1';
EOF
            echo "start-galera: could not make the test user" >&2
            return 1
        fi
        echo "start-galera: a new cluster begun on node 1 (data in $vek_gal_dir)"
    fi
    for vek_gal_node in 1 2 3; do
        if ! vek_gal_up "$vek_gal_node"; then
            vek_gal_start_node "$vek_gal_node"
            vek_gal_wait_synced "$vek_gal_node" || return 1
            echo "start-galera: node $vek_gal_node joined the cluster"
        fi
    done

    VEK_GALERA_NODES="127.0.0.1:$(vek_gal_client_port 1),127.0.0.1:$(vek_gal_client_port 2),127.0.0.1:$(vek_gal_client_port 3)"
    VEK_GALERA_DIR=$vek_gal_dir
    VEK_GALERA_START=$vek_gal_script
    export VEK_GALERA_NODES VEK_GALERA_DIR VEK_GALERA_START
    echo "start-galera: cluster of three nodes on $VEK_GALERA_NODES"
}

vek_galera_start
