#pragma once
// The update checker in the scanner's language. Its texts (update/ScoutTexts.h) are English;
// the window and its boxes show them through ScoutText, which looks them up in the context
// "orvan::update::ScoutTexts" (update_nl.ts) with the patterns for the texts with a number or a
// server's words in them.

#include <memory>
#include <string>

#include <QString>
#include <QTranslator>

namespace orvan::update {

QString ScoutText(const std::string& text);

// Installs the translation of language ("nl"); nothing for English or an unknown language.
// The translator stays installed while the returned object lives.
std::unique_ptr<QTranslator> InstallScoutLanguage(const std::string& language);

} // namespace orvan::update
