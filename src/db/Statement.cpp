/*
 * Wraps one prepared engine statement. prepare turns :NAME parameters into positional markers and
 * records the type and buffer offsets of each output column. Each execute or open rebuilds the
 * input message layout from the values set with setParam, binds them, and runs. fetch decodes each
 * row from the shared output buffer into QVariants. The engine handles live in Impl, which prepare
 * replaces wholesale. Every engine call goes through fb::call, so failures reach callers as
 * DatabaseError.
 */
#include "Statement.h"
#include "Database.h"
#include "FirebirdApi.h"
#include "TextCodec.h"
#include "Transaction.h"

#include <QDateTime>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Firebird;

namespace db {

namespace {

// The engine counts dates from 17 November 1858.
constexpr qint64 kDateBase = 2400001;

// Example: 17 Nov 1858 has Julian day 2400001 and encodes to 0; 1 Jan 1859 encodes to 45.
ISC_DATE encodeDate(const QDate &d)
{
    return ISC_DATE(d.toJulianDay() - kDateBase);
}
QDate decodeDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kDateBase);
}
ISC_TIME encodeTime(const QTime &t)
{
    // The engine stores time in tenths of a millisecond: 00:00:01.5 is 1500 ms, stored as 15000.
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}
QTime decodeTime(ISC_TIME t)
{
    // Integer division drops the sub-millisecond digit, so 15007 decodes to 1500 ms.
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

bool isTextType(unsigned t)
{
    return t == SQL_TEXT || t == SQL_VARYING;
}
bool isIntType(unsigned t)
{
    return t == SQL_SHORT || t == SQL_LONG || t == SQL_INT64;
}

// A negative scale divides by a power of ten: 12345 at scale -2 becomes 12345 / 100 = 123.45 as a
// double. At scale 0, INT64 stays qlonglong and the smaller types become int.
QVariant scaled(qint64 v, int scale, unsigned type)
{
    if (scale == 0)
        return type == SQL_INT64 ? QVariant(qlonglong(v)) : QVariant(int(v));
    return QVariant(double(v) / std::pow(10.0, -scale));
}

// Releases the described input metadata and its builder when the bind lambda leaves, on success or
// by exception. The metadata used for the run comes from the builder and is held separately in
// Impl::inMeta.
struct Guard
{
    IMessageMetadata *meta = nullptr;
    IMetadataBuilder *builder = nullptr;
    ~Guard()
    {
        if (meta)
            meta->release();
        if (builder)
            builder->release();
    }
};

} // namespace

// Owns the engine handles of one prepared statement. The destructor releases the cursor first,
// then the statement, the output metadata and the input metadata.
struct Statement::Impl
{
    IStatement *stmt = nullptr;
    IResultSet *cursor = nullptr;
    IMessageMetadata *outMeta = nullptr;
    IMessageMetadata *inMeta = nullptr; // as bound for the last run
    // Both buffers follow the offsets of their metadata. outBuffer is sized at prepare and reused
    // by every run and fetch; inBuffer is rebuilt by each bind.
    std::vector<unsigned char> inBuffer;
    std::vector<unsigned char> outBuffer;
    // Statement type reported by the engine at prepare; isSelect reads it.
    unsigned type = 0;

    void releaseInput()
    {
        if (inMeta)
            inMeta->release();
        inMeta = nullptr;
    }
    ~Impl()
    {
        if (cursor)
            cursor->release();
        if (stmt)
            stmt->release();
        if (outMeta)
            outMeta->release();
        releaseInput();
    }
};

// Neither database nor transaction is owned. Both must outlive the Statement, because close and
// the destructor dereference them.
Statement::Statement(Database *database, Transaction *transaction)
    : m_database(database), m_transaction(transaction), d(std::make_unique<Impl>())
{
}

Statement::~Statement()
{
    // DatabaseError is swallowed so that destruction does not throw. free is skipped when the
    // connection is gone.
    try {
        close();
        if (d->stmt && m_database->isConnected())
            fb::call([&](fb::Status *st) { d->stmt->free(st); });
        // A successful free also disposes of the handle, so the pointer is cleared to keep Impl's
        // destructor from releasing it a second time.
        d->stmt = nullptr;
    } catch (const DatabaseError &) {
    }
}

bool Statement::isPrepared() const
{
    return d->stmt != nullptr;
}

bool Statement::isSelect() const
{
    // SELECT ... FOR UPDATE counts as a select. Statements with outputs that are not selects get
    // their single row decoded by execute instead.
    return d->type == isc_info_sql_stmt_select || d->type == isc_info_sql_stmt_select_for_upd;
}

QString Statement::plan() const
{
    // Returns empty text when nothing is prepared. The false argument asks the engine for the
    // brief plan, not the detailed one.
    if (!d || !d->stmt)
        return {};
    QString texto;
    fb::call([&](fb::Status *st) {
        const char *p = d->stmt->getPlan(st, false);
        texto = p ? decodeText(QByteArray(p)).trimmed() : QString();
    });
    return texto;
}

bool Statement::hasParam(const QString &name) const
{
    // Names are compared in upper case, so :chave and :CHAVE are the same parameter.
    return m_parsed.names.contains(name.toUpper());
}

void Statement::setParam(const QString &name, const QVariant &value)
{
    // Values survive re-prepare and later runs until overwritten. A value for a name the SQL does
    // not use is stored but never bound.
    m_values.insert(name.toUpper(), value);
}

void Statement::prepare(const QString &sql)
{
    // The cursor is closed before Impl is replaced; the old Impl's destructor then releases the
    // old statement handle.
    close();
    d = std::make_unique<Impl>();
    m_columns.clear();
    m_parsed = parseNamedParams(sql);
    IAttachment *att = m_database->attachment();
    // The check runs before any engine call and throws DatasetError rather than DatabaseError.
    if (!att)
        throw DatasetError(QStringLiteral("Banco de dados não conectado."));
    ITransaction *tra = m_transaction->handle();
    const QByteArray text = encodeText(m_parsed.text);
    fb::call([&](fb::Status *st) {
        // Dialect 3. PREPARE_PREFETCH_METADATA brings back the descriptions that the loop below
        // reads.
        d->stmt = att->prepare(st, tra, 0, text.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        d->type = d->stmt->getType(st);
        d->outMeta = d->stmt->getOutputMetadata(st);
        const unsigned n = d->outMeta->getCount(st);
        m_columns.reserve(int(n));
        for (unsigned i = 0; i < n; ++i) {
            Column c;
            // The alias, not the field name, becomes the column name, so an AS in the SQL renames
            // the column.
            c.name = decodeText(QByteArray(d->outMeta->getAlias(st, i)));
            c.relation = decodeText(QByteArray(d->outMeta->getRelation(st, i)));
            c.type = d->outMeta->getType(st, i);
            c.subType = d->outMeta->getSubType(st, i);
            c.scale = d->outMeta->getScale(st, i);
            c.length = d->outMeta->getLength(st, i);
            c.charset = d->outMeta->getCharSet(st, i);
            c.nullable = d->outMeta->isNullable(st, i);
            // These offsets locate each value and its null flag inside outBuffer; decodeRow reads
            // them directly.
            c.offset = d->outMeta->getOffset(st, i);
            c.nullOffset = d->outMeta->getNullOffset(st, i);
            m_columns << c;
        }
        // Zero-filled buffer of the full output message length.
        d->outBuffer.assign(d->outMeta->getMessageLength(st), 0);
    });
}

void Statement::bindInput()
{
    d->releaseInput();
    d->inBuffer.clear();
    // With no parameters, the run passes null input metadata and no buffer.
    if (m_parsed.names.isEmpty())
        return;
    IAttachment *att = m_database->attachment();
    ITransaction *tra = m_transaction->handle();
    fb::call([&](fb::Status *st) {
        Guard g;
        // The described metadata is only a template. The builder overrides each marker's type to
        // suit its value, and the engine converts to the column's type on its side.
        g.meta = d->stmt->getInputMetadata(st);
        const unsigned n = g.meta->getCount(st);
        g.builder = g.meta->getBuilder(st);

        // First pass: choose the wire type of every marker from its value.
        std::vector<QByteArray> bytes(n);
        for (unsigned i = 0; i < n; ++i) {
            // Marker i maps to the i-th parsed name, so a repeated name is read again for each
            // marker. A name never set yields a null QVariant and is bound as NULL.
            const QVariant v = m_values.value(m_parsed.names.value(int(i)));
            const unsigned described = g.meta->getType(st, i);
            const int scale = g.meta->getScale(st, i);
            // Nulls and blob markers keep their described type. A null only needs its flag set in
            // the second pass, and a blob gets its id there.
            if (v.isNull() || described == SQL_BLOB) {
                // A marker described as SQL_NULL but given a value is sent as text in character
                // set 0 (NONE).
                if (described == SQL_NULL && !v.isNull()) {
                    bytes[i] = encodeText(v.toString());
                    g.builder->setType(st, i, SQL_VARYING);
                    // The length is the byte count of the encoded text, never less than 1.
                    g.builder->setLength(st, i, unsigned(std::max<qsizetype>(1, bytes[i].size())));
                    g.builder->setCharSet(st, i, 0);
                }
                continue;
            }
            const int mt = v.metaType().id();
            const bool isNumber = mt == QMetaType::Int || mt == QMetaType::LongLong ||
                                  mt == QMetaType::UInt || mt == QMetaType::ULongLong ||
                                  mt == QMetaType::Short || mt == QMetaType::Double || mt == QMetaType::Float;
            // Dates, times and timestamps go in native form unless the marker is text. In that
            // case they fall through to the last branch and are sent as their string form.
            if (mt == QMetaType::QDate && !isTextType(described)) {
                g.builder->setType(st, i, SQL_TYPE_DATE);
                g.builder->setLength(st, i, sizeof(ISC_DATE));
            } else if (mt == QMetaType::QTime && !isTextType(described)) {
                g.builder->setType(st, i, SQL_TYPE_TIME);
                g.builder->setLength(st, i, sizeof(ISC_TIME));
            } else if (mt == QMetaType::QDateTime && !isTextType(described)) {
                g.builder->setType(st, i, SQL_TIMESTAMP);
                g.builder->setLength(st, i, sizeof(ISC_TIMESTAMP));
            } else if (mt == QMetaType::Bool && described == SQL_BOOLEAN) {
                // keep
            } else if (isNumber && !isTextType(described)) {
                const bool isFloat = mt == QMetaType::Double || mt == QMetaType::Float;
                // Example: the integer 5 into NUMERIC(9,2) (described as an integer type with
                // scale -2) goes as INT64 with scale -2. A double into a scale-0 INTEGER goes as
                // DOUBLE. An integer into a floating column goes as INT64 with scale 0.
                if (isIntType(described) && (!isFloat || scale < 0)) {
                    // Exact integers, or a fraction into a scaled NUMERIC column.
                    g.builder->setType(st, i, SQL_INT64);
                    g.builder->setLength(st, i, sizeof(ISC_INT64));
                    g.builder->setScale(st, i, scale);
                } else {
                    g.builder->setType(st, i, isFloat ? SQL_DOUBLE : SQL_INT64);
                    g.builder->setLength(st, i, 8);
                    g.builder->setScale(st, i, 0);
                }
            } else {
                // Text (or anything else): sent as text, the engine converts.
                if (mt == QMetaType::QByteArray)
                    bytes[i] = v.toByteArray();
                else if (mt == QMetaType::Double)
                    bytes[i] = QByteArray::number(v.toDouble(), 'g', 17);
                else
                    bytes[i] = encodeText(v.toString());
                // bytes[i] now holds the exact bytes to send. A Double reaching here is bound for
                // a text column and was written with 17 significant digits, enough to read back
                // the same double.
                g.builder->setType(st, i, SQL_VARYING);
                g.builder->setLength(st, i, unsigned(std::max<qsizetype>(1, bytes[i].size())));
                // Text markers keep their own character set so the engine can transliterate; any
                // other type gets character set 0.
                if (!isTextType(described))
                    g.builder->setCharSet(st, i, 0);
            }
        }
        // The builder's metadata sets the offsets and null-flag positions of the rebuilt message.
        // It is held in Impl, past the Guard's lifetime.
        d->inMeta = g.builder->getMetadata(st);
        // Zero-filled so that padding and unused bytes are defined.
        d->inBuffer.assign(d->inMeta->getMessageLength(st), 0);
        unsigned char *buf = d->inBuffer.data();

        // Second pass: fill the message.
        for (unsigned i = 0; i < n; ++i) {
            const QVariant v = m_values.value(m_parsed.names.value(int(i)));
            const unsigned off = d->inMeta->getOffset(st, i);
            // The null flag is a short at its own offset; -1 marks NULL, and 0 marks a value.
            auto *nullFlag = reinterpret_cast<short *>(buf + d->inMeta->getNullOffset(st, i));
            if (v.isNull()) {
                *nullFlag = -1;
                continue;
            }
            *nullFlag = 0;
            const unsigned t = d->inMeta->getType(st, i);
            unsigned char *p = buf + off;
            switch (t) {
            case SQL_VARYING: {
                const QByteArray &b = bytes[i];
                // VARCHAR layout: a 2-byte length, then the bytes. The field length was set from
                // this same byte array in the first pass, so the copy fits.
                const auto len = static_cast<unsigned short>(b.size());
                std::memcpy(p, &len, sizeof len);
                std::memcpy(p + 2, b.constData(), size_t(b.size()));
                break;
            }
            case SQL_INT64: {
                const int sc = d->inMeta->getScale(st, i);
                const bool isFloat =
                    v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
                // Whole numbers at scale 0 are copied exactly. Fractional or scaled values are
                // multiplied by 10^-scale and rounded: 12.34 at scale -2 gives llround(1233.9999…)
                // = 1234, and 5 at scale -2 gives 500.
                const ISC_INT64 val = (sc == 0 && !isFloat)
                                          ? ISC_INT64(v.toLongLong())
                                          : ISC_INT64(std::llround(v.toDouble() * std::pow(10.0, -sc)));
                std::memcpy(p, &val, sizeof val);
                break;
            }
            case SQL_DOUBLE: {
                const double val = v.toDouble();
                std::memcpy(p, &val, sizeof val);
                break;
            }
            case SQL_TYPE_DATE: {
                const ISC_DATE val = encodeDate(v.toDate());
                std::memcpy(p, &val, sizeof val);
                break;
            }
            case SQL_TYPE_TIME: {
                const ISC_TIME val = encodeTime(v.toTime());
                std::memcpy(p, &val, sizeof val);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP val{encodeDate(dt.date()), encodeTime(dt.time())};
                std::memcpy(p, &val, sizeof val);
                break;
            }
            case SQL_BOOLEAN: {
                const FB_BOOLEAN val = v.toBool() ? FB_TRUE : FB_FALSE;
                std::memcpy(p, &val, sizeof val);
                break;
            }
            case SQL_BLOB: {
                const QByteArray data =
                    v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : encodeText(v.toString());
                ISC_QUAD id{};
                // The blob is written now, inside the run's transaction, in segments of at most 32
                // KB; only its id goes into the message.
                IBlob *blob = att->createBlob(st, tra, &id, 0, nullptr);
                try {
                    constexpr qsizetype kChunk = 32 * 1024;
                    for (qsizetype pos = 0; pos < data.size(); pos += kChunk) {
                        const auto len = unsigned(std::min(kChunk, data.size() - pos));
                        blob->putSegment(st, len, data.constData() + pos);
                    }
                    blob->close(st);
                } catch (...) {
                    // On failure the blob is released without being closed, and the error goes on
                    // to fb::call.
                    blob->release();
                    throw;
                }
                std::memcpy(p, &id, sizeof id);
                break;
            }
            default: {
                // Types kept as described (e.g. integer given as QString is
                // sent as text above); anything else goes as text.
                const QByteArray b = encodeText(v.toString());
                // At most the described length is copied; a shorter text leaves the rest of the
                // zero-filled field as zero bytes.
                const unsigned len = std::min<unsigned>(unsigned(b.size()), d->inMeta->getLength(st, i));
                std::memcpy(p, b.constData(), len);
                break;
            }
            }
        }
    });
}

// Builds one QVariant per column from a message in the prepare-time layout. A nonzero null flag
// gives an invalid QVariant.
QVariantList Statement::decodeRow(const unsigned char *buffer)
{
    QVariantList row;
    row.reserve(m_columns.size());
    for (const Column &c : std::as_const(m_columns)) {
        const unsigned char *p = buffer + c.offset;
        if (*reinterpret_cast<const short *>(buffer + c.nullOffset) != 0) {
            row << QVariant();
            continue;
        }
        switch (c.type) {
        case SQL_TEXT:
            // Character set 1 (OCTETS) is binary and stays a QByteArray. Other CHAR data is
            // decoded with its trailing pad spaces kept.
            if (c.charset == 1) // OCTETS
                row << QByteArray(reinterpret_cast<const char *>(p), c.length);
            else
                row << decodeText(reinterpret_cast<const char *>(p), c.length);
            break;
        case SQL_VARYING: {
            unsigned short len;
            // The first 2 bytes of a VARCHAR give the used length; the text follows.
            std::memcpy(&len, p, sizeof len);
            if (c.charset == 1)
                row << QByteArray(reinterpret_cast<const char *>(p + 2), len);
            else
                row << decodeText(reinterpret_cast<const char *>(p + 2), len);
            break;
        }
        case SQL_SHORT: {
            short v;
            std::memcpy(&v, p, sizeof v);
            row << scaled(v, c.scale, c.type);
            break;
        }
        case SQL_LONG: {
            ISC_LONG v;
            std::memcpy(&v, p, sizeof v);
            row << scaled(v, c.scale, c.type);
            break;
        }
        case SQL_INT64: {
            ISC_INT64 v;
            std::memcpy(&v, p, sizeof v);
            row << scaled(v, c.scale, c.type);
            break;
        }
        case SQL_FLOAT: {
            float v;
            std::memcpy(&v, p, sizeof v);
            // FLOAT is widened to double, so callers see a single floating type.
            row << double(v);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double v;
            std::memcpy(&v, p, sizeof v);
            row << v;
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE v;
            std::memcpy(&v, p, sizeof v);
            row << decodeDate(v);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME v;
            std::memcpy(&v, p, sizeof v);
            row << decodeTime(v);
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP v;
            std::memcpy(&v, p, sizeof v);
            // QDateTime(date, time) uses local time; no time-zone conversion is applied.
            row << QDateTime(decodeDate(v.timestamp_date), decodeTime(v.timestamp_time));
            break;
        }
        case SQL_BOOLEAN:
            // Any nonzero byte reads as true.
            row << bool(*p);
            break;
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            QByteArray data;
            // The whole blob is read during decoding, one engine call per segment, so fetching a
            // row costs the full size of its blobs.
            IAttachment *att = m_database->attachment();
            ITransaction *tra = m_transaction->handle();
            fb::call([&](fb::Status *st) {
                IBlob *blob = att->openBlob(st, tra, &id, 0, nullptr);
                try {
                    char chunk[32768];
                    for (;;) {
                        unsigned got = 0;
                        const int rc = blob->getSegment(st, sizeof chunk, chunk, &got);
                        // RESULT_SEGMENT means the chunk was filled and more of the same segment
                        // remains. Any other code, including the end of data, stops the loop.
                        if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                            data.append(chunk, got);
                        else
                            break;
                    }
                    blob->close(st);
                } catch (...) {
                    blob->release();
                    throw;
                }
            });
            // Sub-type 1 is text and is decoded; every other sub-type is returned as raw bytes.
            if (c.subType == 1)
                row << decodeText(data);
            else
                row << data;
            break;
        }
        default:
            // Types not listed above are read as null.
            row << QVariant();
            break;
        }
    }
    return row;
}

// Runs without a cursor: binds, executes and records the affected-row count. For a statement with
// outputs that is not a select, the single output row is kept in m_singleton.
void Statement::execute()
{
    if (!d->stmt)
        throw DatasetError(QStringLiteral("Comando não preparado."));
    // Any open cursor is closed first so the statement can run again.
    close();
    bindInput();
    ITransaction *tra = m_transaction->handle();
    // Cleared before the run, so a failed execute leaves no row from an earlier one.
    m_singleton.clear();
    fb::call([&](fb::Status *st) {
        const bool hasOutput = !m_columns.isEmpty();
        // inMeta is null when there are no parameters, and so is the buffer passed with it.
        d->stmt->execute(st, tra, d->inMeta, d->inBuffer.empty() ? nullptr : d->inBuffer.data(),
                         hasOutput ? d->outMeta : nullptr, hasOutput ? d->outBuffer.data() : nullptr);
        // The count covers this run only and is narrowed to int.
        m_affected = int(d->stmt->getAffectedRecords(st));
    });
    if (!m_columns.isEmpty() && !isSelect())
        m_singleton = decodeRow(d->outBuffer.data());
}

// Opens a cursor for a select; rows then come from fetch until it returns false.
void Statement::open()
{
    if (!d->stmt)
        throw DatasetError(QStringLiteral("Comando não preparado."));
    close();
    bindInput();
    ITransaction *tra = m_transaction->handle();
    fb::call([&](fb::Status *st) {
        // Flags 0 open a forward-only cursor.
        d->cursor = d->stmt->openCursor(st, tra, d->inMeta,
                                        d->inBuffer.empty() ? nullptr : d->inBuffer.data(), d->outMeta, 0);
    });
}

bool Statement::fetch(QVariantList &row)
{
    // Returns false when no cursor is open. On end of data, or any non-OK code, the cursor is
    // closed here, so a close afterwards is a no-op.
    if (!d->cursor)
        return false;
    const int rc = fb::call([&](fb::Status *st) { return d->cursor->fetchNext(st, d->outBuffer.data()); });
    if (rc != IStatus::RESULT_OK) {
        close();
        return false;
    }
    // row is replaced, not appended to.
    row = decodeRow(d->outBuffer.data());
    return true;
}

bool Statement::isOpen() const
{
    return d->cursor != nullptr;
}

void Statement::close()
{
    // The pointer is cleared before any engine call, so a second close is a no-op even when the
    // first one fails.
    if (!d || !d->cursor)
        return;
    IResultSet *c = d->cursor;
    d->cursor = nullptr;
    // Without a connection or an active transaction, the handle is only released, with no engine
    // call.
    if (!m_database->isConnected() || !m_transaction->inTransaction()) {
        c->release();
        return;
    }
    try {
        // A successful close also disposes of the handle. On DatabaseError it is released
        // explicitly and the error is swallowed.
        fb::call([&](fb::Status *st) { c->close(st); });
    } catch (const DatabaseError &) {
        c->release();
    }
}

} // namespace db
