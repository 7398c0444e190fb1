#include "Source/Views/View.Formats.h"

QLocale defaultFormatSettings()
{
    QLocale fs;
    fs.setNumberOptions(fs.numberOptions() & ~QLocale::OmitGroupSeparator);
    return fs;
}

QString formatWords(double value, const QLocale& fs)
{
    return fs.toString(value, 'f', 0);
}

QString formatDateTime(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}
