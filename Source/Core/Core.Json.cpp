/*
 * Writes the stored JSON texts. JsonQuote turns a string into a literal that holds only ASCII.
 * JsonLayout re-spaces compact JSON in one pass, tracking only whether it is inside a string and
 * the current indentation, so it never parses or validates the structure.
 */
#include "Core/Core.Json.h"

namespace {

const char kHex[] = "0123456789ABCDEF";

void AppendUnicodeEscape(QString& aOut, char16_t aUnit) {
    aOut += QLatin1String("\\u");
    for (int shift = 12; shift >= 0; shift -= 4)
        aOut += QLatin1Char(kHex[(aUnit >> shift) & 0xF]);
}

QString Spaces(int aCount) {
    // A negative count, which unbalanced closers in JsonLayout can produce, yields an empty
    // string.
    return QString(aCount > 0 ? aCount : 0, QLatin1Char(' '));
}

bool IsOpening(QChar c) {
    return c == QLatin1Char('[') || c == QLatin1Char('{');
}
bool IsClosing(QChar c) {
    return c == QLatin1Char(']') || c == QLatin1Char('}');
}

} // namespace

QString JsonQuote(const QString& aText) {
    QString out;
    out.reserve(aText.size() + 2);
    out += QLatin1Char('"');
    for (const QChar ch : aText) {
        const char16_t unit = ch.unicode();
        switch (unit) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'/':
            out += QLatin1String("\\/");
            break;
        case u'\b':
            out += QLatin1String("\\b");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\f':
            out += QLatin1String("\\f");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        default:
            if (unit < 0x20 || unit >= 0x80)
                AppendUnicodeEscape(out, unit);
            else
                out += ch;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString JsonLayout(const QString& aCompact) {
    static const QString kLineEnd = QStringLiteral("\r\n");
    QString out;
    out.reserve(aCompact.size() * 2);
    int indent = 0;
    bool inString = false;
    bool escaped = false;
    const qsizetype n = aCompact.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = aCompact[i];
        const QChar next = i + 1 < n ? aCompact[i + 1] : QChar();
        const QChar prev = i > 0 ? aCompact[i - 1] : QChar();
        if (inString) {
            out += c;
            // The character after a backslash is copied as it is, so an escaped quote does not end
            // the string.
            if (escaped)
                escaped = false;
            else if (c == QLatin1Char('\\'))
                escaped = true;
            else if (c == QLatin1Char('"'))
                inString = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            inString = true;
            out += c;
        } else if (c == QLatin1Char(':')) {
            out += QLatin1String(": ");
        } else if (IsOpening(c)) {
            indent += 4;
            out += c;
            // An opener directly followed by a closer gets no line break.
            if (!IsClosing(next)) out += kLineEnd + Spaces(indent);
        } else if (c == QLatin1Char(',')) {
            out += c + kLineEnd + Spaces(indent);
        } else if (IsClosing(c)) {
            indent -= 4;
            // A closer right after another closer needs no line break, since that closer already
            // ended its line or was followed by a comma that did; a closer right after an opener
            // gets none either.
            if (!IsOpening(prev) && !IsClosing(prev)) out += kLineEnd;
            // Before a comma the closer leaves the line open, because the comma branch adds the
            // line end and the next indentation.
            if (next == QLatin1Char(','))
                out += Spaces(indent) + c;
            else if (IsClosing(prev))
                out += c + kLineEnd;
            else
                out += Spaces(indent) + c + kLineEnd;
        } else {
            out += c;
        }
    }
    return out;
}
