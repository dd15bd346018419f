#!/bin/sh
# Sourced by test.sh (it can also be run on its own): starts a MariaDB server of its own on 127.0.0.1 for the
# database settings tests and exports where to find it. The server has its own data folder, port and socket,
# so it never touches a system server; running this again while it is up only checks the test data.
#
# Exports for the tests:
#   VEK_MARIADB_HOST, VEK_MARIADB_PORT    where the server listens
#   VEK_MARIADB_USER, VEK_MARIADB_PASSWORD a user with a password
#   VEK_MARIADB_DATABASE                   a database holding a table gebruikers
#   VEK_MARIADB_EMPTY_DATABASE             a database without that table
#   VEK_MARIADB_ADMIN_USER, VEK_MARIADB_ADMIN_PASSWORD
#                                          a server administrator (every right, and the right to grant them)
#   VEK_MARIADB_TLS_CA                     the certificate authority that signed the server's TLS certificate,
#                                          which names 127.0.0.1 and localhost
#   VEK_MARIADB_OTHER_CA                   an authority that signed nothing of this server
#   The test user may also make and drop databases whose names begin with "vek_t".
# Set VEK_MARIADB_DIR or VEK_MARIADB_PORT beforehand to use another folder or port. Run as root, the server runs as
# the account mysql: a folder above VEK_MARIADB_DIR that it cannot pass through gets the execute bit for others when
# it belongs to root; one of another owner stops the start with a message naming it.

vek_mariadb_start() {
    vek_mdb_dir=${VEK_MARIADB_DIR:-/tmp/vek-mariadb-$(id -u)}
    case "$vek_mdb_dir" in
    /*) ;;
    *) vek_mdb_dir=$PWD/$vek_mdb_dir ;;
    esac
    vek_mdb_port=${VEK_MARIADB_PORT:-33061}
    vek_mdb_socket=$vek_mdb_dir/mysqld.sock
    vek_mdb_os_user=$(id -un)

    for vek_mdb_tool in mariadbd mariadb-install-db mariadb mariadb-admin; do
        if ! command -v "$vek_mdb_tool" >/dev/null 2>&1 && [ ! -x "/usr/sbin/$vek_mdb_tool" ]; then
            echo "start-mariadb: $vek_mdb_tool is missing (install mariadb-server and mariadb-client)" >&2
            return 1
        fi
    done
    vek_mdb_server=$(command -v mariadbd || echo /usr/sbin/mariadbd)

    # The server refuses to run as root unless told which account to use; the mysql account of the package
    # is preferred.
    vek_mdb_run_as=""
    if [ "$(id -u)" -eq 0 ]; then
        if id mysql >/dev/null 2>&1; then
            vek_mdb_run_as=mysql
        else
            vek_mdb_run_as=root
        fi
    fi

    # The server's account must pass through every folder above its own. A private folder (one made by mktemp -d,
    # say) lets only its owner in: such a folder of this account gets the one bit that lets others pass through
    # it, without reading it; a folder of another owner is named and left as it is.
    vek_mdb_let_server_pass() {
        [ -n "$vek_mdb_run_as" ] && [ "$vek_mdb_run_as" != root ] || return 0
        vek_mdb_folder=$vek_mdb_dir
        while [ "$vek_mdb_folder" != / ]; do
            vek_mdb_folder=$(dirname "$vek_mdb_folder")
            runuser -u "$vek_mdb_run_as" -- test -x "$vek_mdb_folder" 2>/dev/null && continue
            if [ "$(stat -c %u "$vek_mdb_folder")" = "$(id -u)" ] && chmod o+x "$vek_mdb_folder" &&
                runuser -u "$vek_mdb_run_as" -- test -x "$vek_mdb_folder" 2>/dev/null; then
                echo "start-mariadb: $vek_mdb_folder now lets $vek_mdb_run_as pass through (chmod o+x)"
                continue
            fi
            echo "start-mariadb: the server runs as $vek_mdb_run_as, which cannot pass through $vek_mdb_folder;" \
                "set VEK_MARIADB_DIR to a folder it can reach, or let it pass (chmod o+x $vek_mdb_folder)" >&2
            return 1
        done
    }

    vek_mdb_admin() {
        mariadb --no-defaults --socket="$vek_mdb_socket" --user="$vek_mdb_os_user" "$@"
    }

    # The test authorities and the server's certificate, made once: an authority, a second one that signed
    # nothing here, and the server's key and certificate for 127.0.0.1 and localhost, signed by the first.
    vek_mdb_tls=$vek_mdb_dir/tls
    vek_mdb_certificates() {
        [ -s "$vek_mdb_tls/server-cert.pem" ] && return 0
        rm -rf "$vek_mdb_tls" && mkdir -p "$vek_mdb_tls" || return 1
        (
            cd "$vek_mdb_tls" &&
                openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=VEK test authority" \
                    -keyout ca-key.pem -out ca.pem &&
                openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=VEK other authority" \
                    -keyout other-ca-key.pem -out other-ca.pem &&
                openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout server-key.pem -out server.csr &&
                printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n' >server.ext &&
                openssl x509 -req -days 3650 -in server.csr -CA ca.pem -CAkey ca-key.pem -CAcreateserial \
                    -extfile server.ext -out server-cert.pem
        ) >"$vek_mdb_dir/tls.log" 2>&1 && return 0
        echo "start-mariadb: could not make the test certificates:" >&2
        cat "$vek_mdb_dir/tls.log" >&2
        return 1
    }

    vek_mdb_ping() {
        mariadb-admin --no-defaults --socket="$vek_mdb_socket" --user="$vek_mdb_os_user" ping >/dev/null 2>&1
    }
    # A server of an earlier version of this script runs without TLS: it is stopped and started again with it.
    if vek_mdb_ping && [ "$(vek_mdb_admin -N -e "select @@have_ssl" 2>/dev/null)" != YES ]; then
        echo "start-mariadb: restarting the server with TLS"
        mariadb-admin --no-defaults --socket="$vek_mdb_socket" --user="$vek_mdb_os_user" shutdown || return 1
    fi
    if vek_mdb_ping; then
        echo "start-mariadb: server already running on 127.0.0.1:$vek_mdb_port"
    else
        mkdir -p "$vek_mdb_dir" && vek_mdb_let_server_pass && vek_mdb_certificates || return 1
        if [ ! -d "$vek_mdb_dir/data/mysql" ]; then
            rm -rf "$vek_mdb_dir/data"
            if [ -n "$vek_mdb_run_as" ]; then
                mkdir -p "$vek_mdb_dir/data" && chown "$vek_mdb_run_as" "$vek_mdb_dir" "$vek_mdb_dir/data" || return 1
            fi
            # The account running this script logs in as administrator through the socket, without a password.
            # The server only ever listens on 127.0.0.1 and resolves no names, so the installer's check that the
            # machine's host name resolves is skipped (--force): a machine without /etc/hosts passes too.
            if ! mariadb-install-db --no-defaults --force --datadir="$vek_mdb_dir/data" \
                ${vek_mdb_run_as:+--user="$vek_mdb_run_as"} \
                --auth-root-authentication-method=socket --auth-root-socket-user="$vek_mdb_os_user" \
                --skip-test-db --skip-name-resolve >"$vek_mdb_dir/install.log" 2>&1; then
                echo "start-mariadb: mariadb-install-db failed:" >&2
                cat "$vek_mdb_dir/install.log" >&2
                return 1
            fi
        fi
        if [ -n "$vek_mdb_run_as" ]; then
            chown -R "$vek_mdb_run_as" "$vek_mdb_dir" || return 1
        fi
        rm -f "$vek_mdb_socket" "$vek_mdb_dir/mysqld.pid"
        # Detached from the caller's terminal and output, so that it keeps running after the test script.
        nohup "$vek_mdb_server" --no-defaults --datadir="$vek_mdb_dir/data" --socket="$vek_mdb_socket" \
            --pid-file="$vek_mdb_dir/mysqld.pid" --log-error="$vek_mdb_dir/error.log" \
            --bind-address=127.0.0.1 --port="$vek_mdb_port" --skip-name-resolve --skip-log-bin \
            --innodb-use-native-aio=0 --innodb-buffer-pool-size=32M \
            --ssl-ca="$vek_mdb_tls/ca.pem" --ssl-cert="$vek_mdb_tls/server-cert.pem" \
            --ssl-key="$vek_mdb_tls/server-key.pem" \
            ${vek_mdb_run_as:+--user="$vek_mdb_run_as"} </dev/null >/dev/null 2>&1 &
        vek_mdb_pid=$!
        vek_mdb_waited=0
        until vek_mdb_ping; do
            vek_mdb_waited=$((vek_mdb_waited + 1))
            if [ "$vek_mdb_waited" -gt 60 ] || ! kill -0 "$vek_mdb_pid" 2>/dev/null; then
                echo "start-mariadb: the server did not start; its log:" >&2
                cat "$vek_mdb_dir/error.log" >&2
                return 1
            fi
            sleep 1
        done
        echo "start-mariadb: server started on 127.0.0.1:$vek_mdb_port (data in $vek_mdb_dir)"
    fi

    VEK_MARIADB_HOST=127.0.0.1
    VEK_MARIADB_PORT=$vek_mdb_port
    VEK_MARIADB_USER=vektest
    VEK_MARIADB_PASSWORD='Test#Wachtwoord-2026'
    VEK_MARIADB_DATABASE=vek_extern
    VEK_MARIADB_EMPTY_DATABASE=vek_leeg
    VEK_MARIADB_ADMIN_USER=vekbeheer
    VEK_MARIADB_ADMIN_PASSWORD='Beheer#Wachtwoord-2026'
    VEK_MARIADB_TLS_CA=$vek_mdb_tls/ca.pem
    VEK_MARIADB_OTHER_CA=$vek_mdb_tls/other-ca.pem
    # Anonymous accounts would take precedence over the test user for local connections.
    if ! vek_mdb_admin <<EOF; then
DELETE FROM mysql.global_priv WHERE User = '';
FLUSH PRIVILEGES;
CREATE DATABASE IF NOT EXISTS $VEK_MARIADB_DATABASE;
CREATE TABLE IF NOT EXISTS $VEK_MARIADB_DATABASE.gebruikers (
    Gebr_seqnr INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Gebr_naam VARCHAR(50) NOT NULL
);
CREATE DATABASE IF NOT EXISTS $VEK_MARIADB_EMPTY_DATABASE;
DROP TABLE IF EXISTS $VEK_MARIADB_EMPTY_DATABASE.gebruikers;
CREATE USER IF NOT EXISTS '$VEK_MARIADB_USER'@'127.0.0.1';
CREATE USER IF NOT EXISTS '$VEK_MARIADB_USER'@'localhost';
ALTER USER '$VEK_MARIADB_USER'@'127.0.0.1' IDENTIFIED BY '$VEK_MARIADB_PASSWORD';
ALTER USER '$VEK_MARIADB_USER'@'localhost' IDENTIFIED BY '$VEK_MARIADB_PASSWORD';
GRANT ALL ON $VEK_MARIADB_DATABASE.* TO '$VEK_MARIADB_USER'@'127.0.0.1', '$VEK_MARIADB_USER'@'localhost';
GRANT ALL ON $VEK_MARIADB_EMPTY_DATABASE.* TO '$VEK_MARIADB_USER'@'127.0.0.1', '$VEK_MARIADB_USER'@'localhost';
GRANT ALL ON \`vek\\_t%\`.* TO '$VEK_MARIADB_USER'@'127.0.0.1', '$VEK_MARIADB_USER'@'localhost';
CREATE USER IF NOT EXISTS '$VEK_MARIADB_ADMIN_USER'@'127.0.0.1';
CREATE USER IF NOT EXISTS '$VEK_MARIADB_ADMIN_USER'@'localhost';
ALTER USER '$VEK_MARIADB_ADMIN_USER'@'127.0.0.1' IDENTIFIED BY '$VEK_MARIADB_ADMIN_PASSWORD';
ALTER USER '$VEK_MARIADB_ADMIN_USER'@'localhost' IDENTIFIED BY '$VEK_MARIADB_ADMIN_PASSWORD';
GRANT ALL PRIVILEGES ON *.* TO '$VEK_MARIADB_ADMIN_USER'@'127.0.0.1', '$VEK_MARIADB_ADMIN_USER'@'localhost'
    WITH GRANT OPTION;
EOF
        echo "start-mariadb: could not prepare the test databases" >&2
        return 1
    fi
    export VEK_MARIADB_HOST VEK_MARIADB_PORT VEK_MARIADB_USER VEK_MARIADB_PASSWORD VEK_MARIADB_DATABASE \
        VEK_MARIADB_EMPTY_DATABASE VEK_MARIADB_ADMIN_USER VEK_MARIADB_ADMIN_PASSWORD VEK_MARIADB_TLS_CA \
        VEK_MARIADB_OTHER_CA
}

vek_mariadb_start
