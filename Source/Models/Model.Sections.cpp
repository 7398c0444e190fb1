/*
 * Converts a history entry's parts to and from their stored form, JSON text held as UTF-16
 * little-endian bytes. Writing builds compact JSON with Checked, Count and Name per part, passes
 * it through JsonLayout and encodes each code unit. Reading decodes the bytes, parses them with
 * Qt's JSON reader and maps each array element back to a part; text that is not a JSON array
 * raises EUnreadableData.
 */
#include "Models/Model.Sections.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QtEndian>

#include "Core/Core.Errors.h"
#include "Core/Core.Json.h"

namespace {

// The value of a key matched without regard to case; undefined when absent.
QJsonValue ValueOf(const QJsonObject& aObject, const QString& aKey) {
    // The first key in iteration order that matches, ignoring case, wins.
    for (auto it = aObject.begin(); it != aObject.end(); ++it)
        if (it.key().compare(aKey, Qt::CaseInsensitive) == 0) return it.value();
    return QJsonValue(QJsonValue::Undefined);
}

TInternalSection SectionFromJson(const QJsonObject& aObject) {
    TInternalSection section;
    section.SetChecked(ValueOf(aObject, QStringLiteral("Checked")).toBool());
    const double count = ValueOf(aObject, QStringLiteral("Count")).toDouble();
    // A missing, non-numeric or negative Count gives 0, and a fraction is truncated: 3.7 becomes
    // 3.
    section.SetCount(count > 0 ? static_cast<uint64_t>(count) : 0);
    section.SetName(ValueOf(aObject, QStringLiteral("Name")).toString());
    return section;
}

QString Utf16LeToString(const QByteArray& aBytes) {
    // An odd trailing byte is dropped: 7 bytes give 3 characters.
    QString text(aBytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(aBytes.constData() + 2 * i));
    return text;
}

} // namespace

QString SectionsToJson(const TInternalSections& aList) {
    QString compact = QStringLiteral("[");
    for (size_t i = 0; i < aList.size(); ++i) {
        const TInternalSection& section = aList[i];
        if (i > 0) compact += QLatin1Char(',');
        // The name is substituted last, so a '%1'-style sequence inside it is never taken for a
        // placeholder.
        compact += QStringLiteral("{\"Checked\":%1,\"Count\":%2,\"Name\":%3}")
                       .arg(section.Checked() ? QStringLiteral("true") : QStringLiteral("false"))
                       .arg(section.Count())
                       .arg(JsonQuote(section.Name()));
    }
    compact += QLatin1Char(']');
    return JsonLayout(compact);
}

QByteArray SectionsToStored(const TInternalSections& aList) {
    return TextToStored(SectionsToJson(aList));
}

QByteArray TextToStored(const QString& aText) {
    QByteArray bytes(aText.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < aText.size(); ++i)
        qToLittleEndian<quint16>(aText[i].unicode(), bytes.data() + 2 * i);
    return bytes;
}

TInternalSections SectionsFromStored(const QByteArray& aStored) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(Utf16LeToString(aStored).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw EUnreadableData(QStringLiteral("The parts of a history entry are not a JSON array (%1)")
                                  .arg(error.error != QJsonParseError::NoError
                                           ? error.errorString()
                                           : QStringLiteral("another JSON value")));
    TInternalSections sections;
    for (const QJsonValue& value : document.array())
        sections.push_back(SectionFromJson(value.toObject()));
    return sections;
}
