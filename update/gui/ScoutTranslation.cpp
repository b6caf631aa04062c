#include "update/gui/ScoutTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

#include "app/shell/PatternTranslation.h"

namespace orvan::update {
namespace {

const char* const kPatterns[] = {
    QT_TRANSLATE_NOOP("orvan::update::ScoutTexts", "Progress %1 kb of %2 kb"),
    QT_TRANSLATE_NOOP("orvan::update::ScoutTexts", "Progress %1 kb"),
    QT_TRANSLATE_NOOP("orvan::update::ScoutTexts", "Applications Package Update Release %1 (ALPHA)"),
    QT_TRANSLATE_NOOP("orvan::update::ScoutTexts", "Notices: %1"),
    QT_TRANSLATE_NOOP("orvan::update::ScoutTexts", "Update Failed. Error Code %1"),
};

} // namespace

QString ScoutText(const std::string& text)
{
    return TranslateWithPatterns("orvan::update::ScoutTexts", text, kPatterns);
}

std::unique_ptr<QTranslator> InstallScoutLanguage(const std::string& language)
{
    if (language != "nl")
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/update_nl.qm")) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace orvan::update
