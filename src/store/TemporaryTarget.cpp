#include "TemporaryTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <sys/stat.h>

namespace {
// Names tried before giving up, when earlier names are taken.
constexpr int Attempts = 100;
} // namespace

TemporaryTarget::TemporaryTarget(const QString &finalPath) : m_finalPath(finalPath)
{
    // Made as any new file is (the system applies the umask), not as a QTemporaryFile, which only its owner
    // may read.
    const QFileInfo info(finalPath);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".");
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const QString candidate = stem + QString::number(QRandomGenerator::global()->bounded(1u << 30), 36);
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_temporaryPath = candidate;
            return;
        }
        m_error = file.errorString();
        const QFileInfo taken(candidate);
        if (!taken.exists() && !taken.isSymLink())
            return; // the folder refuses new files
    }
}

TemporaryTarget::~TemporaryTarget()
{
    if (!m_committed && !m_temporaryPath.isEmpty())
        QFile::remove(m_temporaryPath);
}

bool TemporaryTarget::write(const QByteArray &bytes)
{
    if (m_temporaryPath.isEmpty())
        return false;
    QFile file(m_temporaryPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError && QFileInfo(m_temporaryPath).size() == bytes.size();
}

bool TemporaryTarget::commit()
{
    if (m_temporaryPath.isEmpty())
        return false;
    const QByteArray temporary = QFile::encodeName(m_temporaryPath);
    const QByteArray target = QFile::encodeName(m_finalPath);
    struct stat replaced;
    if (::stat(target.constData(), &replaced) == 0 && S_ISREG(replaced.st_mode) &&
        ::chmod(temporary.constData(), replaced.st_mode & 07777) != 0)
        return false;
    // rename() replaces an existing file in one step.
    m_committed = std::rename(temporary.constData(), target.constData()) == 0;
    return m_committed;
}

bool TemporaryTarget::commitAsNew()
{
    // QFile::rename never replaces an existing file.
    m_committed = !m_temporaryPath.isEmpty() && QFile::rename(m_temporaryPath, m_finalPath);
    return m_committed;
}
