#pragma once
// The interface language. Every area of the window keeps its Dutch texts in its own
// "<area>_nl.ts"; the build compiles each into "<area>_nl.qm" under the resource folder
// ":/i18n". Switching to Dutch installs every "*_nl.qm" found there, so a new area needs no code
// here; switching to English removes them. Qt then sends QEvent::LanguageChange to every
// widget, which sets its texts again.

#include <memory>
#include <vector>

#include <QString>

#include "session/LanguageChoice.h"

class QTranslator;

namespace orvan {

class LanguageSwitch {
public:
    LanguageSwitch();
    ~LanguageSwitch();
    LanguageSwitch(const LanguageSwitch&) = delete;
    LanguageSwitch& operator=(const LanguageSwitch&) = delete;

    void Apply(InterfaceLanguage language);
    InterfaceLanguage Current() const { return current_; }
    // The translation files of a language ("nl"), as resource paths.
    static QStringList TranslationFiles(const QString& languageCode);

private:
    void RemoveTranslators();

    InterfaceLanguage current_ = InterfaceLanguage::English;
    std::vector<std::unique_ptr<QTranslator>> translators_;
};

} // namespace orvan
