#pragma once

#include <QNetworkReply>
#include <QString>

class QFileDevice;

// A failure of the update, as the user reads it: "The update check failed: <reason>." (aStage "check",
// "download" or "installation").
QString updateFailure(const char* aStage, const QString& aReason);

// Why a file call failed, as the end of a message (", as the disk is full"), for the causes a user can act
// on; empty for any other aErrno.
QString causeInWords(int aErrno);

// Why a request to aServer ("the update server") for aWhat ("the update control file") failed, in words
// a user can act on rather than the network layer's ("Connection refused"). aTimeoutMs is the time without
// a byte after which a request is given up.
QString requestFailureInWords(const QNetworkReply& aReply, const QString& aServer, const QString& aWhat,
                              int aTimeoutMs);

// Why writing a file failed, in words ("the disk is full").
QString writeFailureInWords(const QFileDevice& aFile);
