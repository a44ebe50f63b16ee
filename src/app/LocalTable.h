#pragma once

#include "db/AbstractDataset.h"

#include <QStringList>

// A small table kept in a local file: field definitions and rows in a
// versioned text format, loaded on open and written back (replacing the
// file atomically) on close. Backs the history and favourites lists.
class LocalTable : public db::AbstractDataset
{
    Q_OBJECT
public:
    explicit LocalTable(QObject *parent = nullptr);
    ~LocalTable() override;

    // The file; an empty name keeps the table in memory only.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    // Field definitions of a new table (a loaded file must carry the same).
    void setFieldDefinitions(const QVector<db::FieldDef> &fields) { m_defs = fields; }
    const QVector<db::FieldDef> &fieldDefinitions() const { return m_defs; }
    // Fields a posted row must have a value in.
    void setRequiredFields(const QStringList &fields) { m_required = fields; }
    // Keeps the rows in ascending order of this integer field (empty: in the
    // order they were added).
    void setIndexFieldName(const QString &field) { m_indexField = field; }
    QString indexFieldName() const { return m_indexField; }
    // Fields that identify a row. With them, saving merges under a lock file
    // with what other copies of the program wrote since this one read the
    // file: their additions, changes and removals are kept unless this copy
    // changed the same row.
    void setKeyFields(const QStringList &fields) { m_keyFields = fields; }

    // Creates an empty table from the field definitions and opens it; with a
    // file name, closing writes it.
    void createDataSet();
    // Writes the rows to the file now (atomically). Throws on failure.
    void saveToFile();

    // Whether closing the table writes its changes (the default). A list
    // saved by its owner under a lock turns this off.
    void setSaveOnClose(bool save) { m_saveOnClose = save; }
    // Puts these rows in place of the table's, in index order, keeping the
    // table open.
    void replaceRows(const QVector<QVariantList> &rows);

    // For a file that does not read: the rows that still read in full
    // (either line end), in file order.
    QVector<QVariantList> readableRows() const;
    // Keeps the unreadable file as "<file>.bad" and writes the rows that
    // still read in its place, closing the table. Returns how many rows were
    // kept. Throws on failure.
    int repairFile();
    // Whether bytes hold a whole, valid table file (fuzzing and checks).
    bool parse(const QByteArray &bytes, QVector<db::FieldDef> &defs, QVector<QVariantList> &rows,
               QString *why = nullptr) const;

    // The fields of history and favourites rows.
    static QVector<db::FieldDef> camposHistoricoFavoritos();
    static QStringList camposObrigatoriosHistoricoFavoritos();

protected:
    void doOpen() override;
    bool doFetch(int count) override;
    void doClose() override;
    void doInsert(const QVariantList &row) override;
    void doUpdate(const QVariantList &oldRow, const QVariantList &newRow) override;
    void doDelete(const QVariantList &row) override;

private:
    void load();
    void readFile(QVector<db::FieldDef> &defs, QVector<QVariantList> &data) const;
    bool leLinha(const QByteArray &linha, const QVector<db::FieldDef> &defs, QVariantList &row) const;
    QVector<QVariantList> mergeWithFile(const QVector<db::FieldDef> &defs) const;
    static QString keyOf(const QVariantList &row, const QVector<int> &columns);
    void checkValue(int index, QVariant &value) const;
    void sortRows();
    void resortAfterPost();
    void reopenInPlace();

    QString m_fileName;
    QVector<db::FieldDef> m_defs;
    QVector<db::FieldDef> m_fileDefs;
    QStringList m_required;
    QString m_indexField;
    QStringList m_keyFields;
    QVector<QVariantList> m_base; // rows as last read from or written to the file
    QVector<QVariantList> m_data;
    bool m_creating = false;
    bool m_dirty = false;
    bool m_reordering = false;
    bool m_saveOnClose = true;
};
