/*
 * Starts a CountingProxy between the program and the server that a settings file names, and saves
 * a copy of those settings in the line's temporary folder pointing at the proxy instead.
 * fromArguments puts that copy in place of the settings argument, so the child's connection goes
 * through the proxy; mark() and requests() reset and read the proxy's count.
 */
#include "RemoteLine.h"

#include "Configuration.h"
#include "ConfigurationFile.h"
#include "CountingProxy.h"
#include "ExternalServer.h"

RemoteLine::RemoteLine(const QString &settings)
{
    Configuration configuration;
    if (!ConfigurationFile(settings).load(configuration) || !configuration.ExternalDatabase)
        qFatal("%s names no server", qPrintable(settings));
    const auto server = ExternalServer::split(configuration.Hostname);
    if (!server || server->port == 0)
        qFatal("%s names no server port", qPrintable(settings));
    // Each direction is held back half the round trip, here 40 / 2 = 20 ms.
    m_proxy = std::make_unique<CountingProxy>(server->host, server->port, std::chrono::milliseconds(RoundTripMs / 2));
    if (m_proxy->port() == 0)
        qFatal("the proxy could not start");
    // Only the host changes; every other setting of the copy stays as loaded.
    configuration.Hostname = QStringLiteral("127.0.0.1:%1").arg(m_proxy->port());
    m_settings = m_folder.filePath(QStringLiteral("remote.ini"));
    if (!ConfigurationFile(m_settings).save(configuration))
        qFatal("cannot write %s", qPrintable(m_settings));
}

RemoteLine::~RemoteLine() = default;

std::unique_ptr<RemoteLine> RemoteLine::fromArguments(QStringList &arguments)
{
    if (arguments.isEmpty() || arguments.constLast() != QLatin1String("remote"))
        return nullptr;
    arguments.removeLast();
    auto line = std::make_unique<RemoteLine>(arguments.value(0));
    arguments[0] = line->m_settings;
    return line;
}

void RemoteLine::mark()
{
    m_proxy->reset();
}

int RemoteLine::requests() const
{
    return m_proxy->requestCount();
}
