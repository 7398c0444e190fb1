/*
 * Keeps the application's single connection module and implements what the base module does for
 * every database: opening sessions, the start-up check and the stamps on each insert and update.
 * initialiseConnection checks the storage first, then checks and updates the database through a
 * session's manager. A stamp is written only when the entity has a property of that name.
 */
#include "DataModules/DM.Connection.Base.h"

#include "Core/Core.Database.Session.h"
#include "Core/Core.Utilities.h"

namespace {

// A function-local static is made on first use, so the module's slot exists before any caller
// reaches it, whatever order static objects start in.
std::unique_ptr<TdmConnectionBase>& GlobalModule() {
    static std::unique_ptr<TdmConnectionBase> module;
    return module;
}

// Entities lacking the property are left as they are, so one stamping routine serves every entity
// type.
void SetIfPresent(TEntity& aEntity, const QString& aProperty, const QVariant& aValue) {
    if (aEntity.HasProperty(aProperty)) aEntity.SetProperty(aProperty, aValue);
}

} // namespace

TdmConnectionBase::TdmConnectionBase() = default;
TdmConnectionBase::~TdmConnectionBase() = default;

IDatabaseSessionRef TdmConnectionBase::OpenSession() {
    return std::make_shared<TDatabaseSession>(GetConnection(), this);
}

// The storage check comes first, so a folder that cannot be written is reported before the
// database is opened, checked or changed.
void TdmConnectionBase::initialiseConnection() {
    checkStorage();
    IDatabaseSessionRef session = OpenSession();
    session->databaseManager().CheckDatabase();
    session->databaseManager().UpdateDatabase();
}

void TdmConnectionBase::EventsInserting(TEntity& aEntity) {
    if (!fUsername.isEmpty()) SetIfPresent(aEntity, QStringLiteral("CreateUser"), fUsername);
    SetIfPresent(aEntity, QStringLiteral("CreateTS"), static_cast<qint64>(NowUnix()));
    if (!fProfileID.isNull()) SetIfPresent(aEntity, QStringLiteral("ProfileID"), fProfileID);
}

void TdmConnectionBase::EventsUpdating(TEntity& aEntity) {
    if (!fUsername.isEmpty()) SetIfPresent(aEntity, QStringLiteral("ModifyUser"), fUsername);
    SetIfPresent(aEntity, QStringLiteral("ModifyTS"), static_cast<qint64>(NowUnix()));
}

TdmConnectionBase* dmConnection() {
    return GlobalModule().get();
}

// Assigning to the unique_ptr destroys the module held before.
void SetDmConnection(std::unique_ptr<TdmConnectionBase> aModule) {
    GlobalModule() = std::move(aModule);
}
