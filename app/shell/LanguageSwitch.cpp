/*
 * Installs or removes Qt translators for the interface language and owns the installed ones, so
 * they can be removed and freed when the language switches or the object is destroyed.
 */
#include "app/shell/LanguageSwitch.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace orvan {

LanguageSwitch::LanguageSwitch() = default;

LanguageSwitch::~LanguageSwitch()
{
    // Removing the translators before the unique_ptrs free them keeps the application from holding
    // pointers to deleted translators.
    RemoveTranslators();
}

QStringList LanguageSwitch::TranslationFiles(const QString& languageCode)
{
    const QDir folder(QStringLiteral(":/i18n"));
    QStringList files;
    // Files are listed sorted by name, so the translators are always installed in the same order.
    for (const QString& name : folder.entryList({QStringLiteral("*_") + languageCode + QStringLiteral(".qm")},
                                                QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

void LanguageSwitch::RemoveTranslators()
{
    for (const auto& translator : translators_)
        QCoreApplication::removeTranslator(translator.get());
    translators_.clear();
}

void LanguageSwitch::Apply(InterfaceLanguage language)
{
    // Applying the current language again does nothing and sends no LanguageChange.
    if (language == current_)
        return;
    RemoveTranslators();
    current_ = language;
    if (language != InterfaceLanguage::Dutch) {
        // Removing the last translator sends no event of its own when none was installed.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        return;
    }
    for (const QString& file : TranslationFiles(QStringLiteral("nl"))) {
        auto translator = std::make_unique<QTranslator>();
        // A file that fails to load or install is freed when its unique_ptr goes out of scope, and
        // the other files are still installed.
        if (translator->load(file) && QCoreApplication::installTranslator(translator.get()))
            translators_.push_back(std::move(translator));
    }
}

} // namespace orvan
