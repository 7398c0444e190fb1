#pragma once

#include "Source/Models/Model.Sections.h"
#include "Source/Views/View.Main.h"
#include "ViewTestSupport.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A main window on a fresh profile, with scripted dialogs and the update addresses pointing at a local
// server (or nowhere), trusting a key made for the test. The start-up update check is stopped unless a
// test starts it.
class MainWindowFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts (or restarts, as a second program start) the window.
    TFormMain& startWindow();
    // Writes the sample document to a new file under the profile and gives its full path.
    QString writeSample(const QString& relativePath);
    // Opens a file through the home page's "Select a file" button.
    void openThroughDialog(const QString& path);
    // Picks a style in the word-count frame by its text.
    void pickStyle(const QString& style);
    // Writes aCount history entries of the open document straight into the database, as saves leave
    // them: entry i at aTime(i) with the parts aParts(i); the document's creation moves back to the
    // first entry.
    void saveHistory(int aCount, const std::function<QDateTime(int)>& aTime,
                     const std::function<TInternalSections(int)>& aParts);
    // Texts of a grid column.
    static QStringList column(const class QAbstractItemView* grid, int column);

    TTempProfile profile;
    TScriptedDialogs dialogs;
    TUpdateKeys updateKeys; // the window's update component trusts this key
    std::unique_ptr<TLocalHttpServer> server;
    std::unique_ptr<TFormMain> window;
};
