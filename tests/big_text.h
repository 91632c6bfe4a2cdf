#pragma once

#include <QString>

// A piece of text repeated to `size` UTF-16 characters, never ending in half an emoji:
// that is not text a clipboard holds.
QString repeatedTo(const QString& piece, qsizetype size);

// Mixed text as a user might paste it, `size` characters of it: Latin, emoji (a family
// sequence among them), Hebrew and Arabic, combining accents, and an entry of the lists.
QString mixedText(qsizetype size);
