/*
 * Switches the default locale and Qt's own translations together. One translator is kept in a
 * function-local static, so each call removes the previous one before it installs the next.
 */
#include "InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <memory>

namespace InterfaceLanguage {

namespace {

// Qt's translations in use, replaced at every change of language.
std::unique_ptr<QTranslator> &installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

void apply(const QString &localeName, QWidget *top)
{
    const QLocale locale(localeName);
    QLocale::setDefault(locale);
    if (top)
        top->setLocale(locale);

    // It is removed from the application before reset() deletes it, so Qt keeps no pointer to a
    // deleted translator.
    if (installed())
        QCoreApplication::removeTranslator(installed().get());
    installed().reset();
    auto translator = std::make_unique<QTranslator>();
    // When there is no qtbase file for the locale, or installing fails, no translator stays and Qt
    // shows its built-in texts.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        installed() = std::move(translator);
}

} // namespace InterfaceLanguage
