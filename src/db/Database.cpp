/*
 * Opens, closes and administers one engine attachment, with connectBlock building the connection
 * parameter block used by attach, create and drop. open attaches with m_name and m_params, runs
 * the optional after-connect step and emits afterConnect. close emits beforeDisconnect, commits
 * the default transaction if one is active, clears m_attachment and then detaches, emitting
 * afterDisconnect on success and on failure. Engine calls go through fb::call with a status
 * object, and the code catches their failures as DatabaseError.
 */
#include "Database.h"
#include "FirebirdApi.h"
#include "TextCodec.h"
#include "Transaction.h"

using namespace Firebird;

namespace db {

namespace {

// Builds the parameter block shared by attach and create.
IXpbBuilder *connectBlock(fb::Status *st, const ConnectParams &params)
{
    IXpbBuilder *dpb = fb::util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(st, isc_dpb_user_name, encodeText(params.user).constData());
    dpb->insertString(st, isc_dpb_password, encodeText(params.password).constData());
    dpb->insertString(st, isc_dpb_lc_ctype, encodeText(params.charset).constData());
    // The dialect is fixed at 3, the same value executeImmediate passes to execute.
    dpb->insertInt(st, isc_dpb_sql_dialect, 3);
    // File names are the file system's (UTF-8), not the connection's text.
    dpb->insertTag(st, isc_dpb_utf8_filename);
    // A zero or negative timeout adds no entry, so the engine keeps its own default.
    if (params.connectTimeoutSeconds > 0)
        dpb->insertInt(st, isc_dpb_connect_timeout, params.connectTimeoutSeconds);
    // The caller must dispose the returned builder; every caller here wraps it in XpbGuard.
    return dpb;
}

// Disposes the builder when the fb::call lambda ends, including when a later insert or the attach
// itself throws.
struct XpbGuard
{
    IXpbBuilder *b = nullptr;
    ~XpbGuard()
    {
        if (b)
            b->dispose();
    }
};

} // namespace

Database::Database(QObject *parent) : QObject(parent), m_transaction(new Transaction(this, this)) {}

Database::~Database()
{
    // A destructor must not throw, so a DatabaseError from close is swallowed here.
    try {
        close();
    } catch (const DatabaseError &) {
        // The attachment is gone either way; nothing useful to report here.
    }
}

void Database::open()
{
    // Opening an attached database does nothing, so setConnected(true) can be repeated.
    if (m_attachment)
        return;
    if (m_name.isEmpty())
        throw DatasetError(QStringLiteral("Nenhum arquivo de banco de dados foi informado."));
    // The path goes as UTF-8, matching the isc_dpb_utf8_filename tag in the block.
    const QByteArray path = m_name.toUtf8();
    m_attachment = fb::call([&](fb::Status *st) {
        XpbGuard dpb{connectBlock(st, m_params)};
        return fb::dispatcher()->attachDatabase(st, path.constData(), dpb.b->getBufferLength(st),
                                                dpb.b->getBuffer(st));
    });
    if (m_afterConnectStep) {
        try {
            m_afterConnectStep();
        } catch (...) {
            try {
                close();
            } catch (const DatabaseError &) {
            }
            throw;
        }
    }
    emit afterConnect();
}

void Database::close()
{
    if (!m_attachment)
        return;
    // Emitted while the attachment is still valid, so datasets close their cursors before the
    // commit and detach below.
    emit beforeDisconnect();
    IAttachment *att = m_attachment;
    try {
        if (m_transaction->inTransaction())
            m_transaction->commit();
    } catch (const DatabaseError &) {
        // When the commit fails, forget() is called and closing goes on rather than stopping with
        // the attachment open.
        m_transaction->forget();
    }
    // Cleared before detaching, so isConnected() is false even when detach throws and a second
    // close() returns at once.
    m_attachment = nullptr;
    try {
        fb::call([&](fb::Status *st) { att->detach(st); });
    } catch (const DatabaseError &) {
        // A lost server connection cannot be detached cleanly; release it.
        att->release();
        emit afterDisconnect();
        throw;
    }
    emit afterDisconnect();
}

void Database::executeImmediate(const QString &sql)
{
    if (!m_attachment)
        throw DatasetError(QStringLiteral("Banco de dados não conectado."));
    const QByteArray text = encodeText(sql);
    ITransaction *tra = m_transaction->handle();
    fb::call([&](fb::Status *st) {
        m_attachment->execute(st, tra, 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
    });
}

void Database::cancelOperation()
{
    // The pointer is read once, so a close() on another thread that clears m_attachment does not
    // change the attachment used here.
    IAttachment *att = m_attachment;
    if (!att)
        return;
    try {
        fb::call([&](fb::Status *st) { att->cancelOperation(st, fb_cancel_raise); });
    } catch (const DatabaseError &) {
        // Nothing was running: that is fine.
    }
}

// Static: creates the file with the given page size, default character set and forced-writes
// setting, then detaches at once, so afterwards only the file exists.
void Database::createDatabase(const QString &name, const CreateOptions &options, const ConnectParams &params)
{
    const QByteArray path = name.toUtf8();
    IAttachment *att = fb::call([&](fb::Status *st) {
        XpbGuard dpb{connectBlock(st, params)};
        dpb.b->insertInt(st, isc_dpb_page_size, options.pageSize);
        dpb.b->insertString(st, isc_dpb_set_db_charset, encodeText(options.defaultCharset).constData());
        dpb.b->insertInt(st, isc_dpb_force_write, options.forcedWrites ? 1 : 0);
        return fb::dispatcher()->createDatabase(st, path.constData(), dpb.b->getBufferLength(st),
                                                dpb.b->getBuffer(st));
    });
    fb::call([&](fb::Status *st) { att->detach(st); });
}

void Database::dropDatabase(const QString &name, const ConnectParams &params)
{
    const QByteArray path = name.toUtf8();
    fb::call([&](fb::Status *st) {
        XpbGuard dpb{connectBlock(st, params)};
        IAttachment *att = fb::dispatcher()->attachDatabase(st, path.constData(), dpb.b->getBufferLength(st),
                                                            dpb.b->getBuffer(st));
        // Attaches and drops inside one lambda; the drop needs its own attachment to the file.
        att->dropDatabase(st);
    });
}

} // namespace db
