#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Firebird {
class IAttachment;
}

namespace db {

class Transaction;

// Connection settings. The catalogue always connects with the same user,
// password and character set; only the file name changes.
struct ConnectParams
{
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("quartzpin");
    QString charset = QStringLiteral("WIN1253");
    // Bounds how long a server connection may take before it fails.
    int connectTimeoutSeconds = 10;
};

struct CreateOptions
{
    int pageSize = 8192;
    QString defaultCharset = QStringLiteral("WIN1253");
    // Off while bulk-building a file; the tools switch it on when done.
    bool forcedWrites = true;
};

// One attachment to a database file, given as a local path (embedded engine)
// or as host:path / host/port:path (server). Owns its default transaction.
class Database : public QObject
{
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    QString databaseName() const { return m_name; }
    void setDatabaseName(const QString &name) { m_name = name; }
    const ConnectParams &params() const { return m_params; }
    void setParams(const ConnectParams &params) { m_params = params; }

    void open();
    void close();
    bool isConnected() const { return m_attachment != nullptr; }
    // VCL-style switch, so call sites read like the property they stand for.
    void setConnected(bool on) { on ? open() : close(); }

    Transaction *defaultTransaction() const { return m_transaction; }

    // Runs right after each connect, before afterConnect is emitted; when it
    // throws, the connection is closed again and open() throws that error.
    void setAfterConnectStep(std::function<void()> step) { m_afterConnectStep = std::move(step); }

    // Runs one statement without parameters or results in the default
    // transaction (DDL, simple updates).
    void executeImmediate(const QString &sql);

    // Asks the engine to abort whatever this attachment is running now; safe
    // to call from another thread.
    void cancelOperation();

    Firebird::IAttachment *attachment() const { return m_attachment; }

    static void createDatabase(const QString &name, const CreateOptions &options = {},
                               const ConnectParams &params = {});
    // Removes a database file through the engine (it refuses while attached).
    static void dropDatabase(const QString &name, const ConnectParams &params = {});

signals:
    void afterConnect();
    void beforeDisconnect();
    void afterDisconnect();

private:
    QString m_name;
    ConnectParams m_params;
    Firebird::IAttachment *m_attachment = nullptr;
    Transaction *m_transaction = nullptr;
    std::function<void()> m_afterConnectStep;
};

} // namespace db
