/*
 * Reserves a hidden temporary file next to the final path on construction. The caller fills it
 * through write or by writing to temporaryPath, and commit renames it over the final name. Until
 * commit succeeds, the destructor deletes the temporary file.
 */
#include "TemporaryTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

TemporaryTarget::TemporaryTarget(const QString &finalPath) : m_finalPath(finalPath)
{
    const QFileInfo info(finalPath);
    // Same folder, name prefixed by a dot, XXXXXX replaced by QTemporaryFile: "/out/report.pdf"
    // reserves something like "/out/.report.pdf.k3Fq9Z".
    QTemporaryFile reserved(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // The file outlives `reserved`; only its name is kept for later writes.
    reserved.setAutoRemove(false);
    if (reserved.open())
        m_temporaryPath = reserved.fileName();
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
    // Checked after closing, so bytes the disk could not take show up as a size that differs.
    return written && file.error() == QFileDevice::NoError && QFileInfo(m_temporaryPath).size() == bytes.size();
}

bool TemporaryTarget::commit()
{
    if (m_temporaryPath.isEmpty())
        return false;
    // rename() replaces an existing file in one step.
    m_committed =
        std::rename(QFile::encodeName(m_temporaryPath).constData(), QFile::encodeName(m_finalPath).constData()) == 0;
    return m_committed;
}
