#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class CountingProxy;

// The line from home to the office's server: a proxy in this process between the program and the server that a
// settings file names, holding every packet back half a round trip each way (40 ms a round trip, as over a VPN),
// and counting the requests that wait for an answer.
class RemoteLine
{
public:
    static constexpr int RoundTripMs = 40;

    // Starts the proxy to the server of the settings file `settings`.
    explicit RemoteLine(const QString &settings);
    ~RemoteLine();

    // When the last of `arguments` is "remote", takes it off and starts the line to the server of the settings file
    // that is the first argument, which then names the line's own settings; otherwise nothing.
    static std::unique_ptr<RemoteLine> fromArguments(QStringList &arguments);

    // Starts counting anew; requests() then counts the requests of what comes after.
    void mark();
    int requests() const;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<CountingProxy> m_proxy;
    QString m_settings;
};
