/*
 * Keeps a whole table in memory as a dataset and stores it in a line-based text file closed by a
 * checksum. m_data holds the current rows and m_base the rows as last read from or written to the
 * file, which is the baseline for merging with other copies of the program. Opening reads the
 * file, or starts empty when creating or when there is no file name, and closing saves through
 * saveToFile when the table is dirty and saving on close is set. When key fields are set, a save
 * holds an flock on a ".lock" file beside the table, three-way merges with what the file holds now
 * and replaces it through QSaveFile. With an index field, rows stay sorted, and after a post the
 * dataset reopens in place with m_reordering set, so that the reopen neither reloads nor saves.
 */
#include "LocalTable.h"
#include "platform/PontosTeste.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <sys/file.h>

using db::DatabaseError;
using db::FieldDef;

namespace {

// File layout, one item per line, UTF-8:
//   CATALOGO-TABELA-LOCAL 2
//   CAMPOS <n>            then n lines: name TAB kind TAB size
//   LINHAS <m>            then m lines: values separated by TAB
//   FIM <sha-256 of every byte before this line, in hex>
// A value is \N for null; texts escape backslash, TAB, CR and LF; blobs are
// base64. The closing line tells a complete file from a truncated one and
// its checksum a changed byte anywhere. Version 1 files (a bare "FIM") are
// still read. Lines may end in CR LF, as an editor may have left them.
const QByteArray kAssinatura = "CATALOGO-TABELA-LOCAL";
// The version every save writes; the reader accepts this one and kVersaoSemSoma.
constexpr int kVersao = 2;
constexpr int kVersaoSemSoma = 1;
// Small files only: anything beyond a generous size is not one of ours.
constexpr qint64 kTamanhoMaximo = 64 * 1024 * 1024;

// Lowercase hex of SHA-256 is always 64 characters, so a closing line is "FIM " plus 64, 68 bytes,
// the length readableRows looks for.
QByteArray somaDe(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The file's lines, without their CR LF or LF ends.
QList<QByteArray> linhasDe(const QByteArray &bytes)
{
    // A file ending in a line break gives a last empty element: "A\nB\n" splits to "A", "B", "".
    // parse counts on that element when it checks for data after the end mark.
    QList<QByteArray> linhas = bytes.split('\n');
    for (QByteArray &l : linhas) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    return linhas;
}

// The names written in the CAMPOS lines; the final "TEXT" is reached only by a value outside the
// enum.
const char *nomeTipo(FieldDef::Kind kind)
{
    switch (kind) {
    case FieldDef::Kind::Text:
        return "TEXT";
    case FieldDef::Kind::Integer:
        return "INTEGER";
    case FieldDef::Kind::Float:
        return "FLOAT";
    case FieldDef::Kind::Date:
        return "DATE";
    case FieldDef::Kind::Time:
        return "TIME";
    case FieldDef::Kind::DateTime:
        return "DATETIME";
    case FieldDef::Kind::Boolean:
        return "BOOLEAN";
    case FieldDef::Kind::Blob:
        return "BLOB";
    case FieldDef::Kind::Memo:
        return "MEMO";
    }
    return "TEXT";
}

// Inverse of nomeTipo, found by trying each kind. The match is exact and case-sensitive, and on
// failure kind is left as it was.
bool tipoDeNome(const QByteArray &name, FieldDef::Kind &kind)
{
    for (auto k : {FieldDef::Kind::Text, FieldDef::Kind::Integer, FieldDef::Kind::Float, FieldDef::Kind::Date,
                   FieldDef::Kind::Time, FieldDef::Kind::DateTime, FieldDef::Kind::Boolean,
                   FieldDef::Kind::Blob, FieldDef::Kind::Memo}) {
        if (name == nomeTipo(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

// Works on the UTF-8 bytes; multibyte sequences never contain these ASCII bytes, so they pass
// unchanged. A text that is literally \N is written as three characters, \\N, so it is never read
// back as null.
QByteArray escapa(const QString &text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Fails on a lone backslash at the end or an unknown escape. \N would fail here, which is why
// leValor tests for the null marker before calling this.
bool desescapa(const QByteArray &in, QString &out)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            bytes += in[i];
            continue;
        }
        if (++i >= in.size())
            return false;
        switch (in[i]) {
        case '\\':
            bytes += '\\';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        default:
            return false;
        }
    }
    out = QString::fromUtf8(bytes);
    return true;
}

// Null is tested before the kind, so every kind can hold null. Floats keep 17 significant digits
// so that a double reads back bit for bit.
QByteArray gravaValor(const QVariant &v, FieldDef::Kind kind)
{
    if (v.isNull())
        return "\\N";
    switch (kind) {
    case FieldDef::Kind::Integer:
        return QByteArray::number(v.toLongLong());
    case FieldDef::Kind::Float:
        return QByteArray::number(v.toDouble(), 'g', 17);
    case FieldDef::Kind::Date:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case FieldDef::Kind::Time:
        return v.toTime().toString(Qt::ISODateWithMs).toLatin1();
    case FieldDef::Kind::DateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs).toLatin1();
    case FieldDef::Kind::Boolean:
        return v.toBool() ? "1" : "0";
    case FieldDef::Kind::Blob:
        return v.toByteArray().toBase64();
    case FieldDef::Kind::Text:
    case FieldDef::Kind::Memo:
        break;
    }
    return escapa(v.toString());
}

// Each kind must parse in full: an invalid date or time, a Boolean other than "0" or "1", or a
// number with trailing text all fail, and the caller then rejects the row.
bool leValor(const QByteArray &in, FieldDef::Kind kind, QVariant &out)
{
    if (in == "\\N") {
        out = QVariant();
        return true;
    }
    bool ok = true;
    switch (kind) {
    case FieldDef::Kind::Integer:
        out = in.toLongLong(&ok);
        return ok;
    case FieldDef::Kind::Float:
        out = in.toDouble(&ok);
        return ok;
    case FieldDef::Kind::Date:
        out = QDate::fromString(QString::fromLatin1(in), Qt::ISODate);
        return out.toDate().isValid();
    case FieldDef::Kind::Time:
        out = QTime::fromString(QString::fromLatin1(in), Qt::ISODateWithMs);
        return out.toTime().isValid();
    case FieldDef::Kind::DateTime:
        out = QDateTime::fromString(QString::fromLatin1(in), Qt::ISODateWithMs);
        return out.toDateTime().isValid();
    case FieldDef::Kind::Boolean:
        if (in != "0" && in != "1")
            return false;
        out = in == "1";
        return true;
    case FieldDef::Kind::Blob: {
        // Aborting on bad characters rejects a damaged blob instead of silently skipping the bytes
        // it cannot decode.
        const auto r = QByteArray::fromBase64Encoding(in, QByteArray::AbortOnBase64DecodingErrors);
        out = r.decoded;
        return bool(r);
    }
    case FieldDef::Kind::Text:
    case FieldDef::Kind::Memo:
        break;
    }
    QString text;
    if (!desescapa(in, text))
        return false;
    out = text;
    return true;
}

// Field order counts. Names are compared ignoring case, and kind and size must match exactly.
bool mesmasDefinicoes(const QVector<FieldDef> &a, const QVector<FieldDef> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].name.compare(b[i].name, Qt::CaseInsensitive) != 0 || a[i].kind != b[i].kind ||
            a[i].size != b[i].size)
            return false;
    }
    return true;
}

} // namespace

LocalTable::LocalTable(QObject *parent) : db::AbstractDataset(parent)
{
    // Runs before each post. An empty string in a non-text field counts as null, a null in a
    // required field throws, and every other value is converted by checkValue.
    connect(this, &db::AbstractDataset::beforePost, this, [this] {
        // Values take the field's type; texts longer than the field are cut.
        const QVector<FieldDef> &defs = fieldDefs();
        for (int i = 0; i < defs.size(); ++i) {
            const QVariant v = currentValue(i);
            const bool obrigatorio = m_required.contains(defs[i].name, Qt::CaseInsensitive);
            if (v.isNull() ||
                (v.metaType().id() == QMetaType::QString && v.toString().isEmpty() &&
                 defs[i].kind != FieldDef::Kind::Text && defs[i].kind != FieldDef::Kind::Memo)) {
                if (obrigatorio)
                    throwError(QStringLiteral("Field '%1' must have a value").arg(defs[i].name));
                if (!v.isNull())
                    setCurrentValue(i, QVariant());
                continue;
            }
            QVariantList row{v};
            checkValue(i, row[0]);
            // The type is compared as well as the value, so a value that converts to an equal one
            // of another type is still stored in its converted form.
            if (row[0].metaType() != v.metaType() || row[0] != v)
                setCurrentValue(i, row[0]);
        }
    });
    connect(this, &db::AbstractDataset::afterPost, this, [this] { resortAfterPost(); });
}

// Closing can save, and an exception must not leave a destructor, so a failure here is only
// logged.
LocalTable::~LocalTable()
{
    if (!isActive())
        return;
    try {
        close();
    } catch (const std::exception &e) {
        qWarning("%s: %s", qPrintable(objectName()), e.what());
    }
}

// Converts a value to the field's kind in place. Integer " 42 " becomes 42, Float "1,5" becomes
// 1.5, and a Text of size 11 cuts a 15-character value to 11; size 0 sets no limit. A text that
// does not convert throws.
void LocalTable::checkValue(int index, QVariant &value) const
{
    const FieldDef &def = fieldDefs().at(index);
    bool ok = true;
    switch (def.kind) {
    case FieldDef::Kind::Text:
    case FieldDef::Kind::Memo: {
        QString text = AbstractDataset::textOf(value);
        if (def.kind == FieldDef::Kind::Text && def.size > 0 && text.size() > def.size)
            text.truncate(def.size);
        value = text;
        break;
    }
    case FieldDef::Kind::Integer:
        if (value.metaType().id() == QMetaType::QString)
            value = value.toString().trimmed().toLongLong(&ok);
        else
            value = value.toLongLong(&ok);
        break;
    case FieldDef::Kind::Float:
        if (value.metaType().id() == QMetaType::QString)
            value = value.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        else
            value = value.toDouble(&ok);
        break;
    case FieldDef::Kind::Boolean:
        value = value.toBool();
        break;
    default:
        break;
    }
    if (!ok)
        throwError(QStringLiteral("'%1' is not a valid value for field '%2'")
                       .arg(AbstractDataset::textOf(value), def.name));
}

// m_creating makes doOpen start from empty rows instead of reading the file; it is cleared again
// if open throws. Setting m_dirty makes the close write the new file.
void LocalTable::createDataSet()
{
    if (isActive())
        close();
    if (m_defs.isEmpty())
        throwError(QStringLiteral("Missing field definitions"));
    m_creating = true;
    try {
        open();
    } catch (...) {
        m_creating = false;
        throw;
    }
    m_creating = false;
    m_dirty = true;
}

// Three paths: a reopen for reordering keeps memory as it is, creating or having no file uses the
// table's own definitions, and anything else loads the file.
void LocalTable::doOpen()
{
    if (m_reordering) {
        // Reopened in place to show the rows in index order: keep memory.
    } else if (m_creating || m_fileName.isEmpty()) {
        if (m_creating) {
            m_data.clear();
            m_base.clear();
        }
        if (m_defs.isEmpty())
            throwError(QStringLiteral("Missing field definitions"));
        m_fileDefs = m_defs;
        m_dirty = m_creating;
    } else {
        load();
        m_dirty = false;
    }
    // Rows are sorted before the dataset fetches them, so dataset positions follow index order.
    setFieldDefs(m_fileDefs);
    sortRows();
}

// The rows just read become the baseline that mergeWithFile compares against.
void LocalTable::load()
{
    readFile(m_fileDefs, m_data);
    m_base = m_data;
}

// The size is checked before readAll, so an oversized file is never taken into memory.
void LocalTable::readFile(QVector<FieldDef> &defsOut, QVector<QVariantList> &dataOut) const
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throwError(QStringLiteral("Cannot open file \"%1\". %2").arg(m_fileName, file.errorString()));
    if (file.size() > kTamanhoMaximo)
        throwError(QStringLiteral("\"%1\" is not a valid table file (too large)").arg(m_fileName));
    QString porque;
    if (!parse(file.readAll(), defsOut, dataOut, &porque))
        throwError(QStringLiteral("\"%1\" is not a valid table file (%2)").arg(m_fileName, porque));
}

// Each failure throws the local Invalido, even from inside the nested lambdas, to the one catch.
// The outputs are assigned only once the whole file has passed, so a failed parse leaves them
// untouched.
bool LocalTable::parse(const QByteArray &bytes, QVector<FieldDef> &defsOut, QVector<QVariantList> &dataOut,
                       QString *why) const
{
    struct Invalido
    {
        QString porque;
    };
    auto invalido = [](const QString &porque) { throw Invalido{porque}; };
    try {
        const QList<QByteArray> lines = linhasDe(bytes);
        qsizetype at = 0;
        auto linha = [&]() -> QByteArray {
            if (at >= lines.size())
                invalido(QStringLiteral("truncated"));
            return lines[at++];
        };
        const QList<QByteArray> cabecalho = linha().split(' ');
        if (cabecalho.size() != 2 || cabecalho[0] != kAssinatura)
            invalido(QStringLiteral("no header"));
        bool ok = false;
        const int versao = cabecalho[1].toInt(&ok);
        if (!ok || (versao != kVersao && versao != kVersaoSemSoma))
            invalido(QStringLiteral("version %1").arg(QString::fromLatin1(cabecalho[1].left(20))));

        const QList<QByteArray> campos = linha().split(' ');
        // A line that is not "CAMPOS n" gives -1 and fails; more than 1000 fields also fails.
        const int nCampos = campos.size() == 2 && campos[0] == "CAMPOS" ? campos[1].toInt(&ok) : -1;
        if (!ok || nCampos <= 0 || nCampos > 1000)
            invalido(QStringLiteral("field count"));
        QVector<FieldDef> defs;
        for (int i = 0; i < nCampos; ++i) {
            const QList<QByteArray> partes = linha().split('\t');
            FieldDef def;
            if (partes.size() != 3 || partes[0].isEmpty() || !tipoDeNome(partes[1], def.kind))
                invalido(QStringLiteral("field %1").arg(i + 1));
            def.name = QString::fromUtf8(partes[0]);
            def.size = partes[2].toInt(&ok);
            if (!ok || def.size < 0)
                invalido(QStringLiteral("field %1").arg(i + 1));
            defs << def;
        }
        // With definitions set on the table, the file has to match them; with none, the file's own
        // definitions are taken.
        if (!m_defs.isEmpty() && !mesmasDefinicoes(defs, m_defs))
            invalido(QStringLiteral("fields differ from the table's"));

        const QList<QByteArray> linhasTit = linha().split(' ');
        const int nLinhas = linhasTit.size() == 2 && linhasTit[0] == "LINHAS" ? linhasTit[1].toInt(&ok) : -1;
        // The count must fit in the lines the file has, so that a changed
        // count cannot make the reader reserve room for billions of rows.
        if (!ok || nLinhas < 0 || nLinhas > lines.size() - at)
            invalido(QStringLiteral("row count"));
        QVector<QVariantList> data;
        // The reservation stays within the lines the file actually has, because of the check
        // above.
        data.reserve(nLinhas);
        for (int r = 0; r < nLinhas; ++r) {
            QVariantList row;
            if (!leLinha(linha(), defs, row))
                invalido(QStringLiteral("row %1").arg(r + 1));
            data << row;
        }
        // The end mark, its checksum, and nothing after it but the last
        // line break. The sum is taken over the lines with LF ends, so that
        // a file whose line ends were turned into CR LF still reads.
        QCryptographicHash soma(QCryptographicHash::Sha256);
        // These are the bytes saveToFile summed, since it wrote each line ending in "\n"; the sum
        // therefore matches even if an editor has turned the line ends into CR LF.
        for (qsizetype i = 0; i < at; ++i) {
            soma.addData(lines[i]);
            soma.addData("\n");
        }
        const QByteArray fim = linha();
        // A version 1 file must close with a bare "FIM"; a version 2 file needs "FIM " followed by
        // the exact hex sum.
        if (versao == kVersaoSemSoma ? fim != "FIM" : fim != "FIM " + soma.result().toHex())
            invalido(fim.startsWith("FIM") ? QStringLiteral("checksum") : QStringLiteral("no end mark"));
        // After the end mark, only the empty piece left by a final line break may follow. If the
        // file has no final break, at already equals lines.size().
        if (at < lines.size() - 1 || (at == lines.size() - 1 && !lines[at].isEmpty()))
            invalido(QStringLiteral("data after the end mark"));
        defsOut = defs;
        dataOut = data;
        return true;
    } catch (const Invalido &e) {
        if (why)
            *why = e.porque;
        return false;
    }
}

// A row fails if it has the wrong number of TAB-separated values, if any value does not parse, or
// if a required field is null.
bool LocalTable::leLinha(const QByteArray &linha, const QVector<FieldDef> &defs, QVariantList &row) const
{
    const QList<QByteArray> valores = linha.split('\t');
    if (valores.size() != defs.size())
        return false;
    row.clear();
    for (int c = 0; c < defs.size(); ++c) {
        QVariant v;
        if (!leValor(valores[c], defs[c].kind, v))
            return false;
        if (v.isNull() && m_required.contains(defs[c].name, Qt::CaseInsensitive))
            return false;
        row << v;
    }
    return true;
}

// Salvages what can be read from a damaged file. It never throws, checks rows against the table's
// definitions rather than the file's, and returns nothing when there are no definitions or the
// file cannot be opened.
QVector<QVariantList> LocalTable::readableRows() const
{
    QFile file(m_fileName);
    if (m_defs.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // Read as long as the file is: a read of the cap would take its whole
    // size in memory first, for every small list.
    const QList<QByteArray> lines = linhasDe(file.read(qMin(file.size(), kTamanhoMaximo)));
    // Rows follow the "LINHAS" line; without one (a damaged head) every line
    // is tried, and only the lines that read in full as a row are kept.
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith("LINHAS ")) {
            inicio = i + 1;
            break;
        }
    }
    QVector<QVariantList> rows;
    for (qsizetype i = inicio; i < lines.size(); ++i) {
        QVariantList row;
        // Only the end mark itself is passed over: a row's text may begin
        // with the same letters.
        const bool marcaFim = lines[i] == "FIM" || (lines[i].startsWith("FIM ") && lines[i].size() == 68);
        if (!marcaFim && leLinha(lines[i], m_defs, row))
            rows << row;
    }
    return rows;
}

// Rewrites the file from its readable rows and returns how many were kept. The rows and the copy
// are taken before close, since closing a dirty table can write the file.
int LocalTable::repairFile()
{
    if (m_fileName.isEmpty() || m_defs.isEmpty())
        throwError(QStringLiteral("Missing file name or field definitions"));
    const QVector<QVariantList> rows = readableRows();
    // The damaged file stays beside the new one, for whoever wants to look
    // at what it held.
    const QString copia = m_fileName + QStringLiteral(".bad");
    // QFile::copy never overwrites an existing file, so an earlier ".bad" copy has to be removed
    // first.
    QFile::remove(copia);
    if (!QFile::copy(m_fileName, copia))
        throwError(QStringLiteral("Cannot keep a copy of \"%1\" as \"%2\"").arg(m_fileName, copia));
    if (isActive())
        close();
    m_fileDefs = m_defs;
    m_data = rows;
    m_base.clear();
    saveToFile();
    return int(rows.size());
}

// Parts are joined with the 0x1f unit separator, so keys ("a","bc") and ("ab","c") stay distinct.
// With ORDEM 3 and CHAVE 7 the key is "3", 0x1f, "7".
QString LocalTable::keyOf(const QVariantList &row, const QVector<int> &columns)
{
    QStringList parts;
    for (int c : columns)
        parts << (row.value(c).isNull() ? QStringLiteral("\\N") : AbstractDataset::textOf(row.value(c)));
    return parts.join(QChar(0x1f));
}

// Returns this copy's rows unchanged when a key field is missing from defs, when there is no file,
// when the file cannot be read or has other definitions, and when the file still equals the
// baseline, meaning no other copy wrote since.
QVector<QVariantList> LocalTable::mergeWithFile(const QVector<FieldDef> &defs) const
{
    QVector<int> columns;
    for (const QString &k : m_keyFields) {
        for (int i = 0; i < defs.size(); ++i) {
            if (defs[i].name.compare(k, Qt::CaseInsensitive) == 0)
                columns << i;
        }
    }
    if (columns.size() != m_keyFields.size() || !QFileInfo::exists(m_fileName))
        return m_data;
    QVector<FieldDef> theirDefs;
    QVector<QVariantList> theirs;
    try {
        readFile(theirDefs, theirs);
    } catch (const DatabaseError &) {
        return m_data; // nothing readable to keep
    }
    if (!mesmasDefinicoes(theirDefs, defs) || theirs == m_base)
        return m_data;

    // Three-way merge by key: what this copy changed wins; what another copy
    // added, changed or removed since this one read the file is kept.
    QHash<QString, QVariantList> base, ours;
    for (const QVariantList &row : m_base)
        base.insert(keyOf(row, columns), row);
    for (const QVariantList &row : m_data)
        ours.insert(keyOf(row, columns), row);
    QHash<QString, QVariantList> theirsByKey;
    for (const QVariantList &row : std::as_const(theirs))
        theirsByKey.insert(keyOf(row, columns), row);

    QVector<QVariantList> out;
    for (const QVariantList &row : m_data) {
        const QString key = keyOf(row, columns);
        const auto inBase = base.constFind(key);
        // Unchanged here means the baseline holds the same key with an equal row. Such a row takes
        // the file's version, or is dropped if the file no longer has it.
        const bool unchangedHere = inBase != base.constEnd() && inBase.value() == row;
        if (unchangedHere) {
            const auto there = theirsByKey.constFind(key);
            if (there == theirsByKey.constEnd())
                continue; // removed by the other copy
            out << there.value();
        } else {
            out << row;
        }
    }
    for (const QVariantList &row : std::as_const(theirs)) {
        const QString key = keyOf(row, columns);
        // A key in neither the baseline nor this copy's rows was added elsewhere. A row deleted
        // here stays deleted even if another copy changed it, because its key is in the baseline.
        if (!base.contains(key) && !ours.contains(key))
            out << row; // added by the other copy
    }
    return out;
}

// Writes the whole file again, never appending to it.
void LocalTable::saveToFile()
{
    if (m_fileName.isEmpty())
        throwError(QStringLiteral("No file name"));
    // While the table is open, the dataset's definitions are the ones in use; when it is closed,
    // those last read or created are used.
    const QVector<FieldDef> &defs = isActive() ? fieldDefs() : m_fileDefs;

    // Copies of the program that share the folder take turns: the lock file
    // is held from reading the other copies' rows to replacing the file.
    QFile lockFile(m_fileName + QStringLiteral(".lock"));
    // Without key fields there is no lock and no merge: the file is simply overwritten with
    // memory.
    const bool locked = !m_keyFields.isEmpty() && lockFile.open(QIODevice::ReadWrite) &&
                        ::flock(lockFile.handle(), LOCK_EX) == 0;
    // Never merge, or overwrite what other copies wrote, without the lock.
    if (!m_keyFields.isEmpty() && !locked)
        throwError(QStringLiteral("Cannot lock \"%1\". %2").arg(lockFile.fileName(), lockFile.errorString()));
    // sortRows works only on m_data, so the merged rows are swapped in, sorted and swapped back
    // out, leaving m_data as it was.
    QVector<QVariantList> rows = locked ? mergeWithFile(defs) : m_data;
    if (rows != m_data) {
        std::swap(rows, m_data);
        sortRows();
        std::swap(rows, m_data);
    }

    QByteArray out = kAssinatura + ' ' + QByteArray::number(kVersao) + '\n';
    out += "CAMPOS " + QByteArray::number(defs.size()) + '\n';
    for (const FieldDef &def : defs)
        out += def.name.toUtf8() + '\t' + nomeTipo(def.kind) + '\t' + QByteArray::number(def.size) + '\n';
    out += "LINHAS " + QByteArray::number(rows.size()) + '\n';
    for (const QVariantList &row : std::as_const(rows)) {
        QByteArrayList valores;
        for (int c = 0; c < defs.size(); ++c)
            valores << gravaValor(row.value(c), defs[c].kind);
        out += valores.join('\t') + '\n';
    }
    // The sum covers every byte written so far, the same bytes parse sums before checking the FIM
    // line.
    out += "FIM " + somaDe(out) + '\n';
    // Unbuffered, so a short write (a full disk) is seen here instead of
    // being lost in a flush that commit does not report.
    QSaveFile file(m_fileName);
    // Comparing the byte count catches a short write, which an unbuffered QSaveFile reports here.
    bool escrito = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(out) == out.size();
    if (escrito) {
        // Marks the point where the temporary file is complete but has not yet replaced the table
        // file.
        pontosteste::Gravacao("temporario");
        escrito = file.commit();
    }
    // cancelWriting leaves the old file in place. On this path the lock is released when lockFile
    // is destroyed and its handle closed.
    if (!escrito) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throwError(QStringLiteral("Cannot write file \"%1\". %2").arg(m_fileName, reason));
    }
    pontosteste::Gravacao("renomeado");
    if (locked)
        ::flock(lockFile.handle(), LOCK_UN);
    // The written rows become the new baseline. When the table is closed, memory takes them too;
    // while open, m_data keeps the dataset's rows.
    m_base = rows;
    if (!isActive())
        m_data = rows;
    m_dirty = false;
}

bool LocalTable::doFetch(int count)
{
    Q_UNUSED(count);
    // The whole table is in memory: hand it over at once, so that row
    // positions here and in the dataset always agree.
    for (const QVariantList &row : std::as_const(m_data))
        appendRow(row);
    return false;
}

// A reopen for reordering must not save, and neither must a clean table.
void LocalTable::doClose()
{
    if (!m_reordering && m_saveOnClose && m_dirty && !m_fileName.isEmpty())
        saveToFile();
}

// Edits are mirrored at currentRow, which relies on dataset positions matching m_data, as doFetch
// ensures.
void LocalTable::doInsert(const QVariantList &row)
{
    m_data.insert(currentRow(), row);
    m_dirty = true;
}

void LocalTable::doUpdate(const QVariantList &oldRow, const QVariantList &newRow)
{
    Q_UNUSED(oldRow);
    m_data[currentRow()] = newRow;
    m_dirty = true;
}

void LocalTable::doDelete(const QVariantList &row)
{
    Q_UNUSED(row);
    m_data.removeAt(currentRow());
    m_dirty = true;
}

// Nulls come first, values compare as 64-bit integers, and the stable sort keeps rows with equal
// indexes in their current order. It throws if the index field is not among the file definitions.
void LocalTable::sortRows()
{
    if (m_indexField.isEmpty())
        return;
    int col = -1;
    for (int i = 0; i < m_fileDefs.size(); ++i) {
        if (m_fileDefs[i].name.compare(m_indexField, Qt::CaseInsensitive) == 0)
            col = i;
    }
    if (col < 0)
        throwError(QStringLiteral("Field '%1' not found").arg(m_indexField));
    // Example: index values 3, null, 1 sort to null, 1, 3.
    std::stable_sort(m_data.begin(), m_data.end(), [col](const QVariantList &a, const QVariantList &b) {
        const QVariant &x = a.value(col);
        const QVariant &y = b.value(col);
        if (x.isNull() || y.isNull())
            return x.isNull() && !y.isNull();
        return x.toLongLong() < y.toLongLong();
    });
}

// A copy of the posted row is kept so the cursor can return to it after the reopen; indexOf finds
// the first equal row.
void LocalTable::resortAfterPost()
{
    if (m_indexField.isEmpty() || m_reordering)
        return;
    const int at = currentRow();
    if (at < 0 || at >= m_data.size())
        return;
    const QVariantList posted = m_data[at];
    QVector<QVariantList> sorted = m_data;
    // Sorts a copy by swapping it into m_data, so the order changes only if the reopen below
    // happens.
    std::swap(sorted, m_data);
    sortRows();
    std::swap(sorted, m_data);
    if (sorted == m_data)
        return;
    // Reopen in place so the grid shows the new order, on the posted row.
    reopenInPlace();
    const qsizetype novo = m_data.indexOf(posted);
    if (novo >= 0)
        moveTo(int(novo));
}

// m_reordering stops doOpen from reloading the file and doClose from saving it; it is cleared
// again on failure before rethrowing.
void LocalTable::reopenInPlace()
{
    m_reordering = true;
    try {
        close();
        open();
    } catch (...) {
        m_reordering = false;
        throw;
    }
    m_reordering = false;
}

// Sets the rows wholesale and marks the table dirty; an open table reopens in place so the dataset
// shows them.
void LocalTable::replaceRows(const QVector<QVariantList> &rows)
{
    m_data = rows;
    sortRows();
    m_dirty = true;
    if (isActive())
        reopenInPlace();
}

// Text sizes cap values in checkValue; for example TIPO holds at most 11 characters. The integer
// fields' size of 0 is not used.
QVector<FieldDef> LocalTable::camposHistoricoFavoritos()
{
    using K = FieldDef::Kind;
    return {
        {QStringLiteral("TEXTO"), K::Text, 391},
        {QStringLiteral("TIPO"), K::Text, 11},
        {QStringLiteral("INFO1"), K::Text, 255},
        {QStringLiteral("INFO2"), K::Text, 255},
        {QStringLiteral("CHAVE"), K::Integer, 0},
        {QStringLiteral("ORDEM"), K::Integer, 0},
        {QStringLiteral("INFO_COLUNA_GRID_BUSCA"), K::Text, 2},
        {QStringLiteral("IND_FAV_HIST"), K::Integer, 0},
    };
}

// A null in INFO2 or CHAVE makes a post throw and makes leLinha reject the row. A whole file with
// such a row fails to parse, while readableRows skips just that row.
QStringList LocalTable::camposObrigatoriosHistoricoFavoritos()
{
    return {QStringLiteral("INFO2"), QStringLiteral("CHAVE")};
}
