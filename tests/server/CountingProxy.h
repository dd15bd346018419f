#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// A TCP proxy on this computer between the program and a MariaDB server, as a network between them would be. It
// counts the requests that wait for an answer: the MySQL protocol's commands (a query, a prepare, an execute,
// a reset, a ping, ...), not the commands that get none (quit, closing a prepared statement, sending long data),
// nor the packets of the connection's handshake. It may hold every packet back for a while each way, as a
// slow line does. It runs on a thread of its own, so that the program may wait on it from the test's thread.
class CountingProxy
{
public:
    // Forwards to the server at `host`:`port`, delaying each packet by `delayEachWay` in each direction. It listens
    // on `listenOn`, an IPv4 address of this computer.
    CountingProxy(const QString &host, int port, std::chrono::milliseconds delayEachWay = {},
                  const QString &listenOn = QStringLiteral("127.0.0.1"));
    ~CountingProxy();
    CountingProxy(const CountingProxy &) = delete;
    CountingProxy &operator=(const CountingProxy &) = delete;

    // The port the proxy listens on; 0 when it could not start.
    int port() const { return m_port; }

    // The requests counted since the last reset(), as a short text each: the query's text, or the command.
    QStringList requests() const;
    int requestCount() const;
    void reset();

    // Cuts every connection open now, as a lost line does; later connections are forwarded again.
    void cutConnections();
    // The next request reaches the server and is done there, but its answer is lost with the line, which goes
    // down then.
    void loseNextAnswer() { m_loseNextAnswer = true; }
    // Refuses (closes at once) every new connection while `refused`, as a server that is away.
    void setRefusing(bool refused) { m_refusing = refused; }
    // Hides from the program of every new connection that the server offers TLS, as a machine in between that
    // wants to read along does.
    void hideTls() { m_hidingTls = true; }

private:
    struct Link;
    void run();
    // Counts the command `packet` when it waits for an answer; true when it does.
    bool count(const QByteArray &packet);

    QString m_host;
    int m_upstreamPort;
    std::chrono::milliseconds m_delay;
    int m_listener = -1;
    int m_wakeUp[2] = {-1, -1};
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_cutting{false};
    std::atomic<bool> m_refusing{false};
    std::atomic<bool> m_loseNextAnswer{false};
    std::atomic<bool> m_hidingTls{false};
    mutable std::mutex m_lock;
    QStringList m_requests;
    std::thread m_thread;
};
