// The mapped entities: one table each, GUID key "ID" generated on insert, nullable insert and update stamps.
// Values are reached by column (the object manager) or by property name (the stamping events).
#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "Core/Core.Database.Mapping.h"

class TEntity {
public:
    virtual ~TEntity() = default;
    virtual const TEntityMapping& Mapping() const = 0;
    virtual std::unique_ptr<TEntity> Clone() const = 0;

    // Column values in mapping order; an invalid QVariant is NULL. GUIDs are QUuid, texts QString,
    // integers qint64 / int, blobs QByteArray.
    virtual QVariant Value(int aColumn) const = 0;
    virtual void SetValue(int aColumn, const QVariant& aValue) = 0;

    // By property name (= column name); HasProperty tells whether the class has it.
    bool HasProperty(const QString& aName) const;
    QVariant Property(const QString& aName) const;
    void SetProperty(const QString& aName, const QVariant& aValue);

    const QUuid& ID() const { return FID; }
    void SetID(const QUuid& aValue) { FID = aValue; }

protected:
    QUuid FID;
};

// Table "Document": a document file the program has opened.
class TDocument : public TEntity {
public:
    static const TEntityMapping& ClassMapping();
    const TEntityMapping& Mapping() const override { return ClassMapping(); }
    std::unique_ptr<TEntity> Clone() const override { return std::make_unique<TDocument>(*this); }
    QVariant Value(int aColumn) const override;
    void SetValue(int aColumn, const QVariant& aValue) override;

    const QUuid& ProfileID() const { return FProfileID; }
    void SetProfileID(const QUuid& aValue) { FProfileID = aValue; }
    const QString& Folder() const { return FFolder; } // 1000
    void SetFolder(const QString& aValue) { FFolder = aValue; }
    const QString& Filename() const { return FFilename; } // 500
    void SetFilename(const QString& aValue) { FFilename = aValue; }
    qint64 Created() const { return FCreated; } // stored time form
    void SetCreated(qint64 aValue) { FCreated = aValue; }
    const std::optional<QString>& Description() const { return FDescription; } // 125
    void SetDescription(const std::optional<QString>& aValue) { FDescription = aValue; }
    const QString& Style() const { return FStyle; } // 500
    void SetStyle(const QString& aValue) { FStyle = aValue; }
    const std::optional<qint64>& CreateTS() const { return FCreateTS; }
    void SetCreateTS(const std::optional<qint64>& aValue) { FCreateTS = aValue; }
    const std::optional<qint64>& ModifyTS() const { return FModifyTS; }
    void SetModifyTS(const std::optional<qint64>& aValue) { FModifyTS = aValue; }

private:
    QUuid FProfileID;
    QString FFolder;
    QString FFilename;
    qint64 FCreated = 0;
    std::optional<QString> FDescription;
    QString FStyle;
    std::optional<qint64> FCreateTS;
    std::optional<qint64> FModifyTS;
};

// Table "Sections": one history entry (a saved count of one document).
class TSections : public TEntity {
public:
    static const TEntityMapping& ClassMapping();
    const TEntityMapping& Mapping() const override { return ClassMapping(); }
    std::unique_ptr<TEntity> Clone() const override { return std::make_unique<TSections>(*this); }
    QVariant Value(int aColumn) const override;
    void SetValue(int aColumn, const QVariant& aValue) override;

    const QUuid& FileID() const { return FFileID; }
    void SetFileID(const QUuid& aValue) { FFileID = aValue; }
    // Stored time form; the 32 bits read back as unsigned.
    int32_t DateTimeTS() const { return FDateTimeTS; }
    void SetDateTimeTS(int32_t aValue) { FDateTimeTS = aValue; }
    // The parts as JSON, UTF-16 little-endian without byte-order mark; a null QByteArray is NULL.
    const QByteArray& Sections() const { return FSections; }
    void SetSections(const QByteArray& aValue) { FSections = aValue; }
    int32_t TotalWords() const { return FTotalWords; }
    void SetTotalWords(int32_t aValue) { FTotalWords = aValue; }
    const std::optional<qint64>& CreateTS() const { return FCreateTS; }
    void SetCreateTS(const std::optional<qint64>& aValue) { FCreateTS = aValue; }
    const std::optional<qint64>& ModifyTS() const { return FModifyTS; }
    void SetModifyTS(const std::optional<qint64>& aValue) { FModifyTS = aValue; }

private:
    QUuid FFileID;
    int32_t FDateTimeTS = 0;
    QByteArray FSections;
    int32_t FTotalWords = 0;
    std::optional<qint64> FCreateTS;
    std::optional<qint64> FModifyTS;
};

// Table "Settings": key and value pairs; created with the schema, used by no operation.
class TSettings : public TEntity {
public:
    static const TEntityMapping& ClassMapping();
    const TEntityMapping& Mapping() const override { return ClassMapping(); }
    std::unique_ptr<TEntity> Clone() const override { return std::make_unique<TSettings>(*this); }
    QVariant Value(int aColumn) const override;
    void SetValue(int aColumn, const QVariant& aValue) override;

    const QString& Key() const { return FKey; } // 1000
    void SetKey(const QString& aValue) { FKey = aValue; }
    const std::optional<QString>& Value() const { return FValue; } // 1000
    void SetValue(const std::optional<QString>& aValue) { FValue = aValue; }
    const std::optional<qint64>& CreateTS() const { return FCreateTS; }
    void SetCreateTS(const std::optional<qint64>& aValue) { FCreateTS = aValue; }
    const std::optional<qint64>& ModifyTS() const { return FModifyTS; }
    void SetModifyTS(const std::optional<qint64>& aValue) { FModifyTS = aValue; }

private:
    QString FKey;
    std::optional<QString> FValue;
    std::optional<qint64> FCreateTS;
    std::optional<qint64> FModifyTS;
};

using TDocumentList = std::vector<std::unique_ptr<TDocument>>;
using TSectionsList = std::vector<std::unique_ptr<TSections>>;
