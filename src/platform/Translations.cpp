#include "Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

const QString CATALOGUES = QStringLiteral(":/i18n/");

QString CataloguePath(const QString& name, const QString& language) {
    return CATALOGUES + name + QLatin1Char('_') + language + QStringLiteral(".qm");
}

// The catalogue's language for one of the user's: "de-AT" finds "de".
QString CatalogueLanguage(const QString& uiLanguage) {
    const QString language = uiLanguage.section(QLatin1Char('-'), 0, 0).toLower();
    return QFile::exists(CataloguePath(QStringLiteral("veltrane"), language)) ? language
                                                                              : QString();
}

// Owned by the application object, so that it lives as long as the texts.
void Install(const QString& path) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(path))
        return;
    QCoreApplication::installTranslator(translator.get());
    translator.release()->setParent(QCoreApplication::instance());
}

} // namespace

QString ChosenLanguage(const QStringList& uiLanguages) {
    for (const QString& uiLanguage : uiLanguages) {
        if (uiLanguage.section(QLatin1Char('-'), 0, 0)
                    .compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ||
            uiLanguage == QLatin1String("C"))
            return {};
        if (const QString language = CatalogueLanguage(uiLanguage); !language.isEmpty())
            return language;
    }
    return {};
}

QString InstallTranslations() {
    const QString language = ChosenLanguage(QLocale::system().uiLanguages());
    if (language.isEmpty())
        return {};
    Install(CataloguePath(QStringLiteral("qtbase"), language));
    Install(CataloguePath(QStringLiteral("veltrane"), language));
    return language;
}

} // namespace platform
