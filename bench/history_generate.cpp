// Writes a long word-count history into a fresh data folder, exactly as the program stores it: a document
// "manuscript.txt" with N entries of 300 parts (about 57 KB of JSON each, ten entries a day going back in
// time, or more a day so that the history spans at most five years: 50,000 entries over 1,786 days), and
// a second document "target.txt" with ten entries of its own (the target of a transfer).
//
//   history_generate N DIR    (DIR becomes the roaming folder: DIR/Quillstat/Data/quillstat.db)
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Core/Core.Database.ObjectManager.h"
#include "Core/Core.Utilities.h"
#include "DataModules/DM.Connection.Base.h"
#include "Models/Model.Main.h"

namespace {

constexpr int kParts = 300;
constexpr int kEntriesPerDay = 10; // at least
constexpr int kMaxDays = 1826;     // five years
constexpr int kBatch = 500;        // entries per transaction, so memory stays flat

const char* const kTitles[] = {"Harbour", "Lantern", "Letters", "Morning", "Storm",
                               "Keeper",  "River",   "Silver",  "Window",  "Garden"};

// The parts of entry i: 290 selected chapters that grow slowly and 10 unselected notes.
TInternalSections PartsOf(int aEntry) {
    TInternalSections parts;
    parts.reserve(kParts);
    for (int p = 0; p < kParts; ++p) {
        const bool chapter = p < kParts - 10;
        const QString name = chapter ? QStringLiteral("Chapter %1: %2").arg(p + 1).arg(kTitles[p % 10])
                                     : QStringLiteral("Notes %1").arg(p + 1);
        const uint64_t count = 1500 + uint64_t(p * 7 % 900) + uint64_t(aEntry / 40) + uint64_t(aEntry % 7);
        parts.emplace_back(chapter, count, name);
    }
    return parts;
}

void AddEntries(TObjectManager& aManager, const QUuid& aDocument, int aCount, int aPerDay,
                const QDateTime& aFirst) {
    for (int i = 0; i < aCount; ++i) {
        const TInternalSections parts = PartsOf(i);
        uint32_t total = 0;
        for (const TInternalSection& part : parts)
            total += static_cast<uint32_t>(part.Count());
        const QDateTime at = aFirst.addDays(i / aPerDay).addSecs(80000 / aPerDay * (i % aPerDay));
        TSections entry;
        entry.SetFileID(aDocument);
        entry.SetDateTimeTS(static_cast<int32_t>(DateTimeToUnix(at)));
        entry.SetSections(SectionsToStored(parts));
        entry.SetTotalWords(static_cast<int32_t>(total));
        aManager.Save(entry);
        if ((i + 1) % kBatch == 0) aManager.Flush();
    }
    aManager.Flush();
}

QString WriteDocument(const QString& aFolder, const QString& aName) {
    const QString path = QDir(aFolder).filePath(aName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    file.write("Once upon a time the harbour lantern wrote letters before morning.\n");
    return path;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: history_generate N DIR\n");
        return 2;
    }
    const int n = std::atoi(argv[1]);
    const QString root = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    const QString docs = QDir(root).filePath(QStringLiteral("docs"));
    QDir().mkpath(docs);
    qputenv("XDG_DATA_HOME", root.toUtf8());
    try {
        TModelMain model;
        model.initialiseDatabase();
        model.loadDocumentFromFile(WriteDocument(docs, QStringLiteral("target.txt")));
        const QUuid target = model.Document()->ID();
        model.loadDocumentFromFile(WriteDocument(docs, QStringLiteral("manuscript.txt")));
        const QUuid manuscript = model.Document()->ID();
        const QDateTime now = QDateTime::currentDateTime();
        IDatabaseSessionRef session = dmConnection()->OpenSession();
        session->objectManager().SetOwnsObjects(false);
        const int perDay = std::max(kEntriesPerDay, (n + kMaxDays - 1) / kMaxDays);
        AddEntries(session->objectManager(), manuscript, n, perDay, now.addDays(-(n / perDay) - 1));
        AddEntries(session->objectManager(), target, 10, kEntriesPerDay, now.addDays(-2));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "history_generate: %s\n", error.what());
        return 1;
    }
    std::printf("wrote %d entries into %s\n", n, qPrintable(root));
    return 0;
}
