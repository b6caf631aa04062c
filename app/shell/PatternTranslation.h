#pragma once
// Translation of texts that reach a window as English strings made at run time (status texts,
// box messages, the update checker's notices). A text is first looked up as it is; failing that,
// it is matched against patterns such as "File Format %1 Not Supported" whose fixed parts are
// translated and whose %1, %2 are filled with the parts of the text in their places (a file
// name, a number). Blanks around the text stay where they were. Without a translator every text
// comes back unchanged.
//
// Header only, on Qt Core alone, so that the scanner and the update checker share it.

#include <span>
#include <string>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>

namespace orvan {

inline QString TranslateWithPatterns(const char* context, const std::string& text,
                                     std::span<const char* const> patterns)
{
    const QString whole = QString::fromStdString(text);
    const QString core = whole.trimmed();
    if (core.isEmpty())
        return whole;
    const qsizetype lead = whole.indexOf(core);
    const QString before = whole.left(lead);
    const QString after = whole.mid(lead + core.size());
    const QByteArray key = core.toUtf8();
    const QString exact = QCoreApplication::translate(context, key.constData());
    if (exact != core)
        return before + exact + after;
    for (const char* pattern : patterns) {
        const QString source = QString::fromUtf8(pattern);
        // The fixed text before the first place holder must match before anything else is tried.
        const qsizetype firstPlace = source.indexOf(QLatin1Char('%'));
        if (firstPlace < 0 || !core.startsWith(source.left(firstPlace)))
            continue;
        static const QRegularExpression places(QStringLiteral("%[1-9]"));
        QString expression = QStringLiteral("^");
        qsizetype at = 0;
        for (auto match = places.globalMatch(source); match.hasNext();) {
            const QRegularExpressionMatch place = match.next();
            expression += QRegularExpression::escape(source.mid(at, place.capturedStart() - at)) +
                          QStringLiteral("(.*)");
            at = place.capturedEnd();
        }
        expression += QRegularExpression::escape(source.mid(at)) + QStringLiteral("$");
        const QRegularExpressionMatch found =
            QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption).match(core);
        if (!found.hasMatch())
            continue;
        const QString translated = QCoreApplication::translate(context, pattern);
        if (translated == source)
            return whole;
        // One pass fills every place, so a filling that holds "%1" stays as it is.
        switch (found.lastCapturedIndex()) {
        case 1:
            return before + translated.arg(found.captured(1)) + after;
        case 2:
            return before + translated.arg(found.captured(1), found.captured(2)) + after;
        default:
            return before + translated.arg(found.captured(1), found.captured(2), found.captured(3)) + after;
        }
    }
    return whole;
}

} // namespace orvan
