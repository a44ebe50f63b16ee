#pragma once

#include <QObject>

namespace Firebird {
class ITransaction;
}

namespace db {

class Database;

// A transaction of one Database with the catalogue's fixed parameters:
// read committed, record version, wait. It starts on first use, like the
// transactions of the datasets bound to it expect.
class Transaction : public QObject
{
    Q_OBJECT
public:
    explicit Transaction(Database *database, QObject *parent = nullptr);
    ~Transaction() override;

    Database *database() const { return m_database; }
    bool inTransaction() const { return m_handle != nullptr; }

    void start();
    // Starts the transaction when needed and returns its handle.
    Firebird::ITransaction *handle();

    void commit();
    // Commits and keeps the transaction context: open cursors stay usable.
    void commitRetaining();
    void rollback();
    void rollbackRetaining();

    // Drops the handle without talking to the engine, after the attachment
    // is already gone.
    void forget();

signals:
    // Before a hard commit or rollback: cursors of this transaction are about
    // to become invalid, so datasets close themselves.
    void aboutToEnd();

private:
    Database *m_database;
    Firebird::ITransaction *m_handle = nullptr;
};

} // namespace db
