#pragma once
// The session and the core report in English (status texts, box messages). The window shows
// them in its language: each text is looked up in the context "orvan::ReportTexts"
// (reports_nl.ts), and texts with a variable part through the patterns of ReportTexts.cpp.

#include <span>
#include <string>

#include <QString>

namespace orvan {

QString ReportText(const std::string& text);

// The patterns with their place holders ("Frame %1 of %2"), for tests and translators.
std::span<const char* const> ReportTextPatterns();

} // namespace orvan
