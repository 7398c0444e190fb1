/*
 * Gives the three entity classes their table descriptions and their column access. Each
 * ClassMapping builds its TEntityMapping once in a function-local static, so all instances of a
 * class share one mapping, and its address can identify the class. Value and SetValue convert
 * between typed fields and QVariant by column position, so each switch's case numbers must follow
 * the order of its mapping's column list. Property and SetProperty turn a name into a position
 * through the mapping and then use the same switches. RegisteredEntities lists the three mappings.
 */
#include "Core/Core.Database.Entities.h"

#include "Core/Core.Errors.h"

namespace {

// An empty optional becomes an invalid QVariant, which the entity interface treats as NULL.
QVariant Nullable(const std::optional<qint64>& aValue) {
    return aValue ? QVariant(*aValue) : QVariant();
}

QVariant Nullable(const std::optional<QString>& aValue) {
    return aValue ? QVariant(*aValue) : QVariant();
}

// Both an invalid QVariant and a typed null map to an empty optional, so NULL arrives the same way
// from either form.
std::optional<qint64> ToNullableInt(const QVariant& aValue) {
    if (!aValue.isValid() || aValue.isNull()) return std::nullopt;
    return aValue.toLongLong();
}

std::optional<QString> ToNullableText(const QVariant& aValue) {
    if (!aValue.isValid() || aValue.isNull()) return std::nullopt;
    return aValue.toString();
}

// Being noreturn lets Value and SetValue end after their switch without a return.
[[noreturn]] void NoColumn(const TEntityMapping& aMapping, int aColumn) {
    throw EAssertionFailed(QStringLiteral("Table \"%1\" has no column %2").arg(aMapping.Table).arg(aColumn));
}

// Shared columns. The key goes first in every mapping, and the two stamps are not required because
// their fields are optional.
const TColumnMapping kID{QStringLiteral("ID"), TColumnType::ctGuid, 0, true};
const TColumnMapping kCreateTS{QStringLiteral("CreateTS"), TColumnType::ctInt64, 0, false};
const TColumnMapping kModifyTS{QStringLiteral("ModifyTS"), TColumnType::ctInt64, 0, false};

} // namespace

bool TEntity::HasProperty(const QString& aName) const {
    return Mapping().IndexOf(aName) >= 0;
}

// The name must match exactly, case included. An unknown name throws rather than giving an invalid
// QVariant, which would read as NULL.
QVariant TEntity::Property(const QString& aName) const {
    const int column = Mapping().IndexOf(aName);
    if (column < 0)
        throw EAssertionFailed(
            QStringLiteral("Table \"%1\" has no property \"%2\"").arg(Mapping().Table, aName));
    return Value(column);
}

void TEntity::SetProperty(const QString& aName, const QVariant& aValue) {
    const int column = Mapping().IndexOf(aName);
    if (column < 0)
        throw EAssertionFailed(
            QStringLiteral("Table \"%1\" has no property \"%2\"").arg(Mapping().Table, aName));
    SetValue(column, aValue);
}

// Document

const TEntityMapping& TDocument::ClassMapping() {
    // The text sizes here are the limits that refuse longer texts before a save.
    static const TEntityMapping mapping{QStringLiteral("Document"),
                                        {kID,
                                         {QStringLiteral("ProfileID"), TColumnType::ctGuid, 0, true},
                                         {QStringLiteral("Folder"), TColumnType::ctText, 1000, true},
                                         {QStringLiteral("Filename"), TColumnType::ctText, 500, true},
                                         {QStringLiteral("Created"), TColumnType::ctInt64, 0, true},
                                         {QStringLiteral("Description"), TColumnType::ctText, 125, false},
                                         {QStringLiteral("Style"), TColumnType::ctText, 500, true},
                                         kCreateTS,
                                         kModifyTS},
                                        {}};
    return mapping;
}

// The case numbers are positions in the column list above; for example, Value(5) gives
// Description, or NULL when it is empty.
QVariant TDocument::Value(int aColumn) const {
    switch (aColumn) {
    case 0:
        return FID;
    case 1:
        return FProfileID;
    case 2:
        return FFolder;
    case 3:
        return FFilename;
    case 4:
        return FCreated;
    case 5:
        return Nullable(FDescription);
    case 6:
        return FStyle;
    case 7:
        return Nullable(FCreateTS);
    case 8:
        return Nullable(FModifyTS);
    }
    NoColumn(Mapping(), aColumn);
}

// A NULL in a required column arrives as the empty value of its type: a null QUuid, an empty
// QString or 0.
void TDocument::SetValue(int aColumn, const QVariant& aValue) {
    switch (aColumn) {
    case 0:
        FID = aValue.toUuid();
        return;
    case 1:
        FProfileID = aValue.toUuid();
        return;
    case 2:
        FFolder = aValue.toString();
        return;
    case 3:
        FFilename = aValue.toString();
        return;
    case 4:
        FCreated = aValue.toLongLong();
        return;
    case 5:
        FDescription = ToNullableText(aValue);
        return;
    case 6:
        FStyle = aValue.toString();
        return;
    case 7:
        FCreateTS = ToNullableInt(aValue);
        return;
    case 8:
        FModifyTS = ToNullableInt(aValue);
        return;
    }
    NoColumn(Mapping(), aColumn);
}

// Sections

const TEntityMapping& TSections::ClassMapping() {
    // CreateIndex skips a name that already exists, so changing these columns under the same index
    // name leaves existing databases with the old index.
    static const TEntityMapping mapping{QStringLiteral("Sections"),
                                        {kID,
                                         {QStringLiteral("FileID"), TColumnType::ctGuid, 0, true},
                                         {QStringLiteral("DateTimeTS"), TColumnType::ctInt32, 0, true},
                                         {QStringLiteral("Sections"), TColumnType::ctBlob, 0, true},
                                         {QStringLiteral("TotalWords"), TColumnType::ctInt32, 0, true},
                                         kCreateTS,
                                         kModifyTS},
                                        // A document's history in time order. It also holds what the entry
                                        // list shows, which the table keeps behind the parts.
                                        {{QStringLiteral("IX_Sections_FileID_DateTimeTS"),
                                          {QStringLiteral("FileID"), QStringLiteral("DateTimeTS"),
                                           QStringLiteral("TotalWords"), QStringLiteral("ID")}}}};
    return mapping;
}

QVariant TSections::Value(int aColumn) const {
    switch (aColumn) {
    case 0:
        return FID;
    case 1:
        return FFileID;
    case 2:
        return FDateTimeTS;
    case 3:
        // Only a null array becomes NULL; an empty but non-null array is stored as a value.
        return FSections.isNull() ? QVariant() : QVariant(FSections);
    case 4:
        return FTotalWords;
    case 5:
        return Nullable(FCreateTS);
    case 6:
        return Nullable(FModifyTS);
    }
    NoColumn(Mapping(), aColumn);
}

void TSections::SetValue(int aColumn, const QVariant& aValue) {
    switch (aColumn) {
    case 0:
        FID = aValue.toUuid();
        return;
    case 1:
        FFileID = aValue.toUuid();
        return;
    case 2:
        // Only the low 32 bits are kept; for example, a stored 3000000000 becomes -1294967296 here
        // with the same bits.
        FDateTimeTS = static_cast<int32_t>(aValue.toLongLong());
        return;
    case 3:
        // Mirrors Value: NULL becomes a null array, so a blob round-trips as NULL.
        FSections = aValue.isNull() ? QByteArray() : aValue.toByteArray();
        return;
    case 4:
        FTotalWords = static_cast<int32_t>(aValue.toLongLong());
        return;
    case 5:
        FCreateTS = ToNullableInt(aValue);
        return;
    case 6:
        FModifyTS = ToNullableInt(aValue);
        return;
    }
    NoColumn(Mapping(), aColumn);
}

// Settings

const TEntityMapping& TSettings::ClassMapping() {
    static const TEntityMapping mapping{QStringLiteral("Settings"),
                                        {kID,
                                         {QStringLiteral("Key"), TColumnType::ctText, 1000, true},
                                         {QStringLiteral("Value"), TColumnType::ctText, 1000, false},
                                         kCreateTS,
                                         kModifyTS},
                                        {}};
    return mapping;
}

QVariant TSettings::Value(int aColumn) const {
    switch (aColumn) {
    case 0:
        return FID;
    case 1:
        return FKey;
    case 2:
        return Nullable(FValue);
    case 3:
        return Nullable(FCreateTS);
    case 4:
        return Nullable(FModifyTS);
    }
    NoColumn(Mapping(), aColumn);
}

void TSettings::SetValue(int aColumn, const QVariant& aValue) {
    switch (aColumn) {
    case 0:
        FID = aValue.toUuid();
        return;
    case 1:
        FKey = aValue.toString();
        return;
    case 2:
        FValue = ToNullableText(aValue);
        return;
    case 3:
        FCreateTS = ToNullableInt(aValue);
        return;
    case 4:
        FModifyTS = ToNullableInt(aValue);
        return;
    }
    NoColumn(Mapping(), aColumn);
}

// The order here is the registration order. Each mapping is built the first time its ClassMapping
// is called.
const std::vector<const TEntityMapping*>& RegisteredEntities() {
    static const std::vector<const TEntityMapping*> entities{
        &TDocument::ClassMapping(), &TSections::ClassMapping(), &TSettings::ClassMapping()};
    return entities;
}
