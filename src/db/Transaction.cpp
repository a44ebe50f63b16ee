/*
 * Wraps one engine transaction handle that is created lazily. start builds a parameter block
 * asking for read committed, record version and wait, and begins the transaction on the database's
 * attachment; handle calls start first. commit, rollback and forget emit aboutToEnd and then clear
 * the handle, so the next use starts a fresh transaction. The retaining variants keep the same
 * handle. Each engine call goes through fb::call.
 */
#include "Transaction.h"
#include "Database.h"
#include "FirebirdApi.h"

using namespace Firebird;

namespace db {

Transaction::Transaction(Database *database, QObject *parent) : QObject(parent), m_database(database) {}

Transaction::~Transaction()
{
    // Destruction only releases the handle; nothing is committed or rolled back here.
    if (m_handle)
        m_handle->release();
}

void Transaction::start()
{
    if (m_handle)
        return;
    IAttachment *att = m_database->attachment();
    // Without a live attachment this throws DatasetError instead of starting anything.
    if (!att)
        throw DatasetError(QStringLiteral("Banco de dados não conectado."));
    m_handle = fb::call([&](fb::Status *st) {
        IXpbBuilder *tpb = fb::util()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(st, isc_tpb_read_committed);
        tpb->insertTag(st, isc_tpb_rec_version);
        tpb->insertTag(st, isc_tpb_wait);
        ITransaction *t = nullptr;
        // The parameter block is disposed on both paths, and a failed start rethrows, leaving
        // m_handle null.
        try {
            t = att->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
        return t;
    });
}

ITransaction *Transaction::handle()
{
    start();
    return m_handle;
}

void Transaction::commit()
{
    if (!m_handle)
        return;
    // Emitted before the engine call so datasets close their cursors while the handle is still
    // valid.
    emit aboutToEnd();
    fb::call([&](fb::Status *st) { m_handle->commit(st); });
    // Cleared only after commit returns; if commit throws, the handle stays and the transaction
    // remains active.
    m_handle = nullptr;
}

void Transaction::commitRetaining()
{
    if (!m_handle)
        return;
    fb::call([&](fb::Status *st) { m_handle->commitRetaining(st); });
}

void Transaction::rollback()
{
    if (!m_handle)
        return;
    emit aboutToEnd();
    // Cleared before the rollback, so the object has no handle afterwards even on failure; on
    // DatabaseError the handle is released before rethrowing.
    ITransaction *t = m_handle;
    m_handle = nullptr;
    try {
        fb::call([&](fb::Status *st) { t->rollback(st); });
    } catch (const DatabaseError &) {
        t->release();
        throw;
    }
}

void Transaction::rollbackRetaining()
{
    if (!m_handle)
        return;
    fb::call([&](fb::Status *st) { m_handle->rollbackRetaining(st); });
}

void Transaction::forget()
{
    if (!m_handle)
        return;
    emit aboutToEnd();
    // Only release, with no commit or rollback, since there is no attachment left to talk to.
    m_handle->release();
    m_handle = nullptr;
}

} // namespace db
