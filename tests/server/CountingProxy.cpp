#include "CountingProxy.h"

#include <QByteArray>
#include <arpa/inet.h>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The commands of the MySQL protocol that the server does not answer.
constexpr unsigned char Quit = 0x01;
constexpr unsigned char SendLongData = 0x18;
constexpr unsigned char CloseStatement = 0x19;

QString commandText(const QByteArray &packet)
{
    const auto command = static_cast<unsigned char>(packet[0]);
    switch (command) {
    case 0x03:
        return QString::fromUtf8(packet.mid(1));
    case 0x16:
        return QStringLiteral("prepare ") + QString::fromUtf8(packet.mid(1));
    case 0x17:
        return QStringLiteral("execute");
    case 0x1a:
        return QStringLiteral("reset");
    case 0x0e:
        return QStringLiteral("ping");
    default:
        return QStringLiteral("command %1").arg(command);
    }
}

int connectTo(const QString &host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return -1;
    int descriptor = -1;
    for (addrinfo *address = found; address && descriptor < 0; address = address->ai_next) {
        descriptor = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (descriptor >= 0 && ::connect(descriptor, address->ai_addr, address->ai_addrlen) != 0) {
            ::close(descriptor);
            descriptor = -1;
        }
    }
    ::freeaddrinfo(found);
    if (descriptor >= 0) {
        const int on = 1;
        ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return descriptor;
}

bool writeAll(int descriptor, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t step =
            ::send(descriptor, bytes.constData() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

// Bytes on their way in one direction, each chunk sent once its moment has come.
struct Pending
{
    Clock::time_point due;
    QByteArray bytes;
};

// The capability the server's greeting offers TLS with, in the lower two bytes of its capabilities.
constexpr unsigned char TlsCapability = 0x08; // 0x0800, in the second byte

// Clears the TLS capability in `greeting`, a server's first packet: four bytes of header, the protocol version,
// the server's version ending in a zero byte, the connection's number (4 bytes), the first part of the
// challenge (8 bytes) and a filler byte come before the capabilities.
void hideTlsIn(QByteArray &greeting)
{
    const qsizetype versionEnd = greeting.indexOf('\0', 5);
    const qsizetype capabilities = versionEnd + 1 + 4 + 8 + 1;
    if (versionEnd > 0 && capabilities + 1 < greeting.size())
        greeting[capabilities + 1] = char(greeting[capabilities + 1] & ~TlsCapability);
}

} // namespace

// One connection of the program, and the proxy's own connection to the server for it.
struct CountingProxy::Link
{
    int client = -1;
    int server = -1;
    std::deque<Pending> toServer;
    std::deque<Pending> toClient;
    QByteArray unparsed; // what the client sent, not yet split into whole packets
    bool answerLost = false;
    bool greeted = false; // the server's first packet, its greeting, has passed

    ~Link()
    {
        if (client >= 0)
            ::close(client);
        if (server >= 0)
            ::close(server);
    }
};

CountingProxy::CountingProxy(const QString &host, int port, std::chrono::milliseconds delayEachWay,
                             const QString &listenOn)
    : m_host(host), m_upstreamPort(port), m_delay(delayEachWay)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::inet_pton(AF_INET, listenOn.toLatin1().constData(), &address.sin_addr) != 1 ||
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0 ||
        ::pipe2(m_wakeUp, O_CLOEXEC) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

CountingProxy::~CountingProxy()
{
    m_stopping = true;
    if (m_wakeUp[1] >= 0)
        (void)!::write(m_wakeUp[1], "x", 1);
    if (m_thread.joinable())
        m_thread.join();
    for (int descriptor : {m_listener, m_wakeUp[0], m_wakeUp[1]})
        if (descriptor >= 0)
            ::close(descriptor);
}

QStringList CountingProxy::requests() const
{
    const std::lock_guard<std::mutex> locked(m_lock);
    return m_requests;
}

int CountingProxy::requestCount() const
{
    const std::lock_guard<std::mutex> locked(m_lock);
    return int(m_requests.size());
}

void CountingProxy::reset()
{
    const std::lock_guard<std::mutex> locked(m_lock);
    m_requests.clear();
}

void CountingProxy::cutConnections()
{
    m_cutting = true;
    (void)!::write(m_wakeUp[1], "x", 1);
    while (m_cutting)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool CountingProxy::count(const QByteArray &packet)
{
    const auto command = static_cast<unsigned char>(packet[0]);
    if (command == Quit || command == SendLongData || command == CloseStatement)
        return false;
    const std::lock_guard<std::mutex> locked(m_lock);
    m_requests.append(commandText(packet));
    return true;
}

void CountingProxy::run()
{
    std::vector<std::unique_ptr<Link>> links;
    char buffer[65536];
    while (!m_stopping) {
        if (m_cutting) {
            links.clear();
            m_cutting = false;
        }
        // Sends what is due, and waits no longer than until the next chunk is.
        const Clock::time_point now = Clock::now();
        int timeout = -1;
        for (auto &link : links) {
            for (auto [queue, to] :
                 {std::pair{&link->toServer, link->server}, std::pair{&link->toClient, link->client}}) {
                while (!queue->empty() && queue->front().due <= now) {
                    writeAll(to, queue->front().bytes);
                    queue->pop_front();
                }
                if (!queue->empty()) {
                    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(queue->front().due - now);
                    const int waitMs = int(wait.count()) + 1;
                    timeout = timeout < 0 ? waitMs : std::min(timeout, waitMs);
                }
            }
        }
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}, {m_wakeUp[0], POLLIN, 0}};
        for (auto &link : links) {
            watched.push_back({link->client, POLLIN, 0});
            watched.push_back({link->server, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), timeout) < 0)
            continue;
        if (watched[1].revents & POLLIN)
            (void)!::read(m_wakeUp[0], buffer, sizeof buffer);
        if (watched[0].revents & POLLIN) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0 && m_refusing) {
                ::close(client);
            } else if (client >= 0) {
                auto link = std::make_unique<Link>();
                link->client = client;
                link->server = connectTo(m_host, m_upstreamPort);
                const int on = 1;
                ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                // Without the server the program's connection goes down at once (the link closes both).
                if (link->server >= 0)
                    links.push_back(std::move(link));
            }
        }
        // Only the links that were polled: one accepted just now waits for the next round.
        const size_t polled = (watched.size() - 2) / 2;
        std::vector<bool> closed(links.size(), false);
        for (size_t i = 0; i < polled; ++i) {
            Link &link = *links[i];
            for (const bool fromClient : {true, false}) {
                const pollfd &polled = watched[2 + 2 * i + (fromClient ? 0 : 1)];
                if (!(polled.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t got = ::recv(polled.fd, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    closed[i] = true;
                    continue;
                }
                QByteArray bytes(buffer, got);
                if (!fromClient && !std::exchange(link.greeted, true) && m_hidingTls)
                    hideTlsIn(bytes);
                if (!fromClient && link.answerLost) {
                    // The server has done the request; its answer goes down with the line.
                    link.toClient.clear();
                    closed[i] = true;
                    continue;
                }
                (fromClient ? link.toServer : link.toClient).push_back({Clock::now() + m_delay, bytes});
                if (!fromClient)
                    continue;
                // A packet is three bytes of length, a sequence number and the payload; a command is the
                // first packet (number 0) of an exchange the client begins.
                link.unparsed += bytes;
                while (link.unparsed.size() >= 4) {
                    const auto *header = reinterpret_cast<const unsigned char *>(link.unparsed.constData());
                    const int length = header[0] | header[1] << 8 | header[2] << 16;
                    if (link.unparsed.size() < 4 + length)
                        break;
                    if (header[3] == 0 && length > 0 && count(link.unparsed.mid(4, length)))
                        link.answerLost = link.answerLost || m_loseNextAnswer.exchange(false);
                    link.unparsed.remove(0, 4 + length);
                }
            }
        }
        for (size_t i = links.size(); i-- > 0;)
            if (closed[i]) {
                // What is still on its way arrives before the line goes down.
                for (const Pending &pending : links[i]->toServer)
                    writeAll(links[i]->server, pending.bytes);
                for (const Pending &pending : links[i]->toClient)
                    writeAll(links[i]->client, pending.bytes);
                links.erase(links.begin() + long(i));
            }
    }
}
