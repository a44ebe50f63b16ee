// The reader of the local tables (history, favourites) on any bytes a
// damaged or crafted file may hold: the full check, the recovery of rows
// that still read, and a valid file read back the same after a save.

#include "PastaTemporaria.h"
#include "app/LocalTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
QString g_arquivo;

LocalTable *tabela()
{
    static LocalTable t;
    static bool pronta = false;
    if (!pronta) {
        t.setFieldDefinitions(LocalTable::camposHistoricoFavoritos());
        t.setRequiredFields(LocalTable::camposObrigatoriosHistoricoFavoritos());
        t.setIndexFieldName(QStringLiteral("IND_FAV_HIST"));
        pronta = true;
    }
    return &t;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    g_arquivo = PastaTemporariaFuzz("tabela") + QStringLiteral("tFav.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    LocalTable *t = tabela();
    QVector<db::FieldDef> campos;
    QVector<QVariantList> linhas;
    const bool valido = t->parse(bytes, campos, linhas);

    QFile f(g_arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(bytes);
    f.close();
    t->setFileName(g_arquivo);
    const QVector<QVariantList> legiveis = t->readableRows();
    if (valido && legiveis.size() < linhas.size())
        __builtin_trap(); // the recovery never keeps fewer rows than a valid file holds
    if (valido) {
        t->open();
        t->saveToFile();
        t->setSaveOnClose(false);
        t->close();
        QFile de_novo(g_arquivo);
        de_novo.open(QIODevice::ReadOnly);
        QVector<db::FieldDef> c2;
        QVector<QVariantList> l2;
        if (!t->parse(de_novo.readAll(), c2, l2) || l2.size() != linhas.size())
            __builtin_trap(); // what was read is written back whole
    }
    return 0;
}
