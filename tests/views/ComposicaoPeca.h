#pragma once

// The workspace and the part view composed on a plain window over a private
// copy of the fixture databases, as the main window composes them.

#include "support/DialogRecorder.h"
#include "support/ShellRecorder.h"
#include "support/TestDatabases.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

class AreaAbas;
class Estatisticas;
class HistoricoFavoritos;
class LocalTable;
class QTabWidget;
class QWidget;
class TPnlIndex;
class VistaPeca;

namespace db {
class Database;
class TDM;
} // namespace db

class ComposicaoPeca
{
public:
    // sufixo: the language ("", "_ESP", "_ING"). preparo runs statements on
    // the catalogue before the view is built.
    explicit ComposicaoPeca(const QString &sufixo = {});
    ~ComposicaoPeca();

    // Statements with :P1, :P2 ... on the catalogue or the picture database.
    void executa(const QString &sql, const QVariantList &valores = {});
    void executaImg(const QString &sql, const QVariantList &valores = {});
    // A PNG picture of that size.
    static QByteArray figura(int largura, int altura);

    // The callout of a MONTAGEM_FIGURA row.
    TPnlIndex *chamada(int chaveFigura) const;
    // The part numbers the component list shows, row by row.
    QStringList numerosComponentes() const;

    testsupport::TestDatabases dbs;
    QTemporaryDir temporaria;
    testsupport::DialogRecorder dialogos;
    testsupport::ShellRecorder shell;
    db::TDM *dm = nullptr;
    QWidget *janela = nullptr;
    QTabWidget *pagPrincipal = nullptr;
    Estatisticas *estatisticas = nullptr;
    AreaAbas *abas = nullptr;
    LocalTable *tHist = nullptr;
    LocalTable *tFav = nullptr;
    HistoricoFavoritos *listas = nullptr;
    VistaPeca *vista = nullptr;
};
