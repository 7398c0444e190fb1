/*
 * Locale-aware number and date formatting plus two text clean-ups: trimming of blanks and control
 * characters, and a rewrite of FONT tags into styled SPAN tags. The functions are independent and
 * share nothing apart from compiled patterns.
 */
#include "Source/Views/View.Formats.h"

#include <QRegularExpression>

QLocale defaultFormatSettings() {
    QLocale fs;
    // Clearing one flag rather than replacing the option set keeps the locale's other number
    // options.
    fs.setNumberOptions(fs.numberOptions() & ~QLocale::OmitGroupSeparator);
    return fs;
}

QString formatWords(double value, const QLocale& fs) {
    // Fixed notation with precision 0 rounds: 1234.6 gives "1,235" in an English locale.
    return fs.toString(value, 'f', 0);
}

QString formatDateTime(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Compares UTF-16 code units, so only codes up to U+0020 are dropped and only at the two ends.
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

QString displayHtml(const QString& html) {
    static const QRegularExpression fontTag(QStringLiteral("<font([^>]*)>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(QStringLiteral("(size|color)\\s*=\\s*\"([^\"]*)\""),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fontEnd(QStringLiteral("</font>"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype done = 0;
    auto tags = fontTag.globalMatch(html);
    while (tags.hasNext()) {
        const auto tag = tags.next();
        QString size;
        QString color;
        auto attributes = attribute.globalMatch(tag.captured(1));
        while (attributes.hasNext()) {
            const auto a = attributes.next();
            (a.captured(1).compare(QLatin1String("size"), Qt::CaseInsensitive) == 0 ? size : color) =
                a.captured(2);
        }
        QString style;
        if (!size.isEmpty()) style += QStringLiteral("font-size:%1pt;").arg(size);
        if (!color.isEmpty()) style += QStringLiteral("color:%1;").arg(color);
        out += html.mid(done, tag.capturedStart() - done) + QStringLiteral("<span style=\"%1\">").arg(style);
        done = tag.capturedEnd();
    }
    out += html.mid(done);
    // Every closing FONT tag is replaced afterwards in one pass over the whole output.
    return out.replace(fontEnd, QStringLiteral("</span>"));
}
