/*
 * Builds long test strings by repeating a piece whole and then cutting the result to the asked
 * length.
 */
#include "big_text.h"

#include "panel_strings.h"

QString repeatedTo(const QString& piece, qsizetype size) {
    QString text;
    text.reserve(size + piece.size());
    // A positive size needs a non-empty piece, or this loop never ends.
    while (text.size() < size)
        text += piece;
    text.truncate(size);
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

QString mixedText(qsizetype size) {
    static const QString piece =
        QStringLiteral(
            "Cheers \U0001F37A and \u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 "
            "e\u0301a\u0308 \U0001F468\u200D\U0001F469\u200D\U0001F467 ") +
        QString(panel_strings::QUANTITY_ENTRY).arg(8) + ' ';
    return repeatedTo(piece, size);
}
